// Item and skill icons: a disc in the colour of the icon's family with the first character of the
// item's name brushed on it in paper white (ink on gold). Skills sit on an ink disc ringed in their colour, so a
// skill never looks like an item.

#include <set>

#include "tools/artgen/ArtContext.h"
#include "tools/artgen/Brush.h"
#include "tools/artgen/Catalogue.h"
#include "tools/artgen/Rng.h"

namespace qf::artgen {

namespace {
constexpr int kIconSize = 256;

// Books of one series share their first character ("青锋剑谱·初篇", "青锋剑谱·中篇"): the character
// after the "·" goes on a small seal, on a paper square so it shows on a red disc too.
void PaintVolumeSeal(ArtContext& context, Canvas& canvas, const std::string& name, std::uint64_t seed) {
  const auto dot = name.find("\u00B7");
  if (dot == std::string::npos) return;
  const char32_t volume = FirstCodepoint(std::string_view(name).substr(dot + 2));
  if (volume == 0) return;
  constexpr float at = kIconSize * 0.5f + 76;
  Mask paper(kIconSize, kIconSize);
  RoundedRect(paper, at - 30, at - 30, 60, 60, 4);
  canvas.Paint(paper, palette::kPaperLight);
  PaintSeal(canvas, context.glyphs, at, at, 50, volume, seed);
}

void PaintIcon(ArtContext& context, const std::string& folder, const IconEntry& entry, bool isSkill) {
  const std::uint64_t seed = HashName(entry.sprite);
  const Colour family = isSkill ? SkillColour(entry.skillKind) : FamilyColour(ClassifyIcon(entry));
  constexpr float c = kIconSize * 0.5f;
  Canvas canvas(kIconSize, kIconSize);
  Mask disc(kIconSize, kIconSize);
  InkDisc(disc, c, c, 112, seed, 0.04f);
  const Colour base = isSkill ? palette::kInk : family;
  canvas.Paint(disc, [&](int x, int y) { return InkAt(base, x, y, seed); });
  Mask ring(kIconSize, kIconSize);
  BrushRing(ring, c, c, isSkill ? 104.0f : 98.0f, isSkill ? 16.0f : 7.0f, seed + 1, 0.5f);
  canvas.Paint(ring, isSkill ? family : palette::kPaperLight.WithAlpha(0.4f));
  Mask glyph(kIconSize, kIconSize);
  char32_t character = FirstCodepoint(entry.name);
  if (character == 0 || !context.glyphs.Draw(glyph, character, c, c, 128, 0.015f, seed + 2)) {
    context.notes.push_back(folder + entry.sprite + ": name \"" + entry.name + "\" has no drawable first character");
    context.glyphs.Draw(glyph, U'物', c, c, 128, 0.015f, seed + 2);
  }
  // Paper-white reads on the dark discs; gold is too light for it and takes ink.
  const float luminance = 0.2126f * base.r + 0.7152f * base.g + 0.0722f * base.b;
  canvas.Paint(glyph, luminance > 0.45f ? palette::kInk : palette::kPaperLight);
  PaintVolumeSeal(context, canvas, entry.name, seed + 3);
  context.Save(folder + entry.sprite, canvas);
}

void PaintCatalogue(ArtContext& context, const std::vector<IconEntry>& entries, const std::string& folder,
                    bool isSkill) {
  std::set<std::string> done;
  for (const auto& entry : entries)
    if (done.insert(entry.sprite).second) PaintIcon(context, folder, entry, isSkill);
}
}  // namespace

void PaintPropIcons(ArtContext& context, const std::filesystem::path& catalogueRoot) {
  auto entries = ReadIconCatalogue(catalogueRoot / "PropConfig.json");
  if (!entries) {
    context.notes.push_back("PropConfig.json missing or unreadable: icons for the default prop classes");
    entries = DefaultPropEntries();
  }
  PaintCatalogue(context, *entries, "Texture/Prop/", false);
}

void PaintSkillIcons(ArtContext& context, const std::filesystem::path& catalogueRoot) {
  auto entries = ReadIconCatalogue(catalogueRoot / "SkillConfig.json");
  if (!entries) {
    context.notes.push_back("SkillConfig.json missing or unreadable: no skill icons");
    return;
  }
  PaintCatalogue(context, *entries, "Texture/Skill/", true);
}

}  // namespace qf::artgen
