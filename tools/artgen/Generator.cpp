/*
 * Runs the whole generation in one pass: it loads the land layouts, settles on a font, then calls
 * the painters and the sound writer one after another with a shared sink. Layouts and font come
 * first, so a missing one throws before any painter has run. The file list and byte total are
 * taken from the sink at the end, after the last writer.
 */
#include "tools/artgen/Generator.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

#include "tools/artgen/ArtContext.h"
#include "tools/artgen/SoundBank.h"

namespace qf::artgen {

std::vector<std::filesystem::path> DefaultFontCandidates(const GeneratorOptions& options) {
  // With catalogueRoot "data/Json" the last candidate is "data/Font/wqy-microhei.ttc"; with a
  // trailing slash, parent_path would give "data/Json" itself.
  return {"/usr/share/fonts/truetype/wqy/wqy-microhei.ttc", options.outputRoot / "Font" / "wqy-microhei.ttc",
          options.catalogueRoot.parent_path() / "Font" / "wqy-microhei.ttc"};
}

namespace {
std::vector<landgen::Land> ReadLandLayouts(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read the land layouts " + file.string());
  std::ostringstream text;
  text << in.rdbuf();
  return landgen::ReadLands(text.str());
}
}  // namespace

GeneratorReport GenerateAll(const GeneratorOptions& options) {
  const std::vector<landgen::Land> lands = ReadLandLayouts(options.landsFile);
  std::filesystem::path font = options.fontFile;
  if (font.empty())
    for (const auto& candidate : DefaultFontCandidates(options))
      if (std::filesystem::exists(candidate)) {
        font = candidate;
        break;
      }
  // This covers only a failed search; a font named in the options is not tested until GlyphPainter
  // opens it.
  if (font.empty()) throw std::runtime_error("no WenQuanYi Micro Hei font found (scripts/bootstrap installs it)");

  GlyphPainter glyphs(font);
  AssetSink sink(options.outputRoot);
  GeneratorReport report;
  ArtContext context{glyphs, sink, report.notes};
  PaintUiPictures(context);
  PaintTestSprite(context);
  PaintPropIcons(context, options.catalogueRoot);
  PaintSkillIcons(context, options.catalogueRoot);
  PaintPortraits(context);
  PaintStoryBackgrounds(context);
  PaintMapPlates(context, options.catalogueRoot, lands);
  PaintMiniMapPictures(context, lands);
  WriteSoundEffects(sink);
  report.files = sink.written();
  report.totalBytes = sink.totalBytes();
  return report;
}

}  // namespace qf::artgen
