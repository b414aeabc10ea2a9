// Dialog portraits under Texture/CharacterHeadPortrait/: an ink figure, head and shoulders, on rice
// paper. Face and neck are a light ink wash, hair, headwear and robe solid ink, with one accent
// colour (headband, collar, hairpin). Proportions vary with a seed from the name.

#include <cmath>
#include <numbers>

#include "tools/artgen/ArtContext.h"
#include "tools/artgen/Brush.h"
#include "tools/artgen/Noise.h"
#include "tools/artgen/Rng.h"

namespace qf::artgen {

namespace {
// The head and halo centres further down are plain pixel positions for a side of 256, so changing
// this alone would leave the figures off centre.
constexpr int kSize = 256;
constexpr float kPi = std::numbers::pi_v<float>;

enum class Headwear { bun, doubleBuns, conicalHat, scholarCap, headband, topknot, roundCap, hood };

// PortraitList fills this by position, so the order of the fields matters: the two bools and the
// two colours are neighbours, and swapping either pair still compiles.
struct Figure {
  Headwear headwear = Headwear::topknot;
  bool beard = false;
  bool longHair = false;
  Colour robe = palette::kInk;
  Colour accent = palette::kCinnabar;
  float build = 1.0f;  // shoulder width; bosses are broader
};

struct Portrait {
  std::string name;
  Figure figure;
  int crowd = 1;  // "Masses" shows several small figures
};

const Colour kBrown = FromHex(0x5A4030);
const Colour kGrey = FromHex(0x55524C);
const Colour kWhiteRobe = FromHex(0xE9E4DA);

// Returns x, y pairs for a slightly uneven ellipse, or for an arc of it. Y grows downwards, so kPi
// to 2 * kPi is the upper half. The radius varies by at most 3% either way, and the noise is read
// on a circle round (5, 5), so a full turn ends where it began and the outline closes without a
// step.
std::vector<float> EllipsePoints(float cx, float cy, float rx, float ry, std::uint64_t seed, float from = 0,
                                 float to = 2 * kPi) {
  std::vector<float> xy;
  constexpr int kSteps = 96;
  for (int i = 0; i <= kSteps; ++i) {
    const float a = from + (to - from) * static_cast<float>(i) / kSteps;
    const float wobble = 1.0f + 0.03f * (ValueNoise(seed, std::cos(a) * 2 + 5, std::sin(a) * 2 + 5) * 2 - 1);
    xy.push_back(cx + rx * wobble * std::cos(a));
    xy.push_back(cy + ry * wobble * std::sin(a));
  }
  return xy;
}

// Paints one figure whose head centre is at (ox, oy), `scale` 1 filling a portrait.
void PaintFigure(Canvas& canvas, const Figure& f, float ox, float oy, float scale, std::uint64_t seed) {
  // Layers go on from back to front: robe, collar, neck, long hair, hood, face, hair, headwear,
  // features and last the beard. Later ones cover earlier ones, so moving a step changes what
  // shows.
  Rng rng(seed);
  // Half-sizes of the head: 35 to 42 across and 43 to 50 down at scale 1. A random draw added
  // before these two would change the proportions of existing portraits.
  const float headRx = (38 + rng.Range(-3, 4)) * scale, headRy = (46 + rng.Range(-3, 4)) * scale;
  const Colour wash = Mix(palette::kPaperDark, palette::kInk, 0.2f);
  // The inner lambda copies the colour and seed, because the colour passed in is sometimes a
  // temporary, such as a Mix result, that is gone by the time a reference would be read.
  auto ink = [&](const Colour& c) { return [c, seed](int x, int y) { return InkAt(c, x, y, seed); }; };

  // Robe and shoulders.
  Mask robe(kSize, kSize);
  // For a single figure at oy 104 the hem lies at 304, below the 256-pixel canvas, so the robe
  // runs off the picture. A build of 1.15 makes the hem's half-width 132, just past the side edges
  // too.
  const float shoulder = 100 * scale * f.build, neckY = oy + headRy * 1.55f;
  robe.Polygon({ox - shoulder * 1.15f, oy + 200 * scale, ox - shoulder, neckY + 40 * scale, ox - shoulder * 0.6f,
                neckY + 8 * scale, ox + shoulder * 0.6f, neckY + 8 * scale, ox + shoulder, neckY + 40 * scale,
                ox + shoulder * 1.15f, oy + 200 * scale});
  canvas.Paint(robe, ink(f.robe));
  // Crossed collar in the accent colour.
  Mask collar(kSize, kSize);
  BrushLine(collar, {{ox - 30 * scale, neckY + 6 * scale}, {ox + 10 * scale, neckY + 60 * scale}}, 9 * scale, seed + 1);
  BrushLine(collar, {{ox + 30 * scale, neckY + 6 * scale}, {ox - 4 * scale, neckY + 44 * scale}}, 9 * scale, seed + 2);
  canvas.Paint(collar, f.accent);

  Mask neck(kSize, kSize);
  // Starts 0.6 of headRy below the head's centre, inside the face, which is painted later and
  // hides the join.
  RoundedRect(neck, ox - 15 * scale, oy + headRy * 0.6f, 30 * scale, headRy * 1.0f, 8 * scale);
  canvas.Paint(neck, Scale(wash, 0.92f));

  if (f.longHair) {
    Mask hair(kSize, kSize);
    // Falls from the crown past the cheeks and fans out a little over the shoulders.
    std::vector<float> xy;
    // Down the left side: t squared keeps the hair close at the cheeks and flares it lower down,
    // from 1.08 to 1.38 of headRx.
    for (int i = 0; i <= 12; ++i) {
      const float t = static_cast<float>(i) / 12.0f;
      xy.insert(xy.end(), {ox - headRx * (1.08f + 0.3f * t * t), oy - headRy * 0.2f + headRy * 1.75f * t});
    }
    xy.insert(xy.end(), {ox - headRx * 0.9f, oy + headRy * 1.62f, ox + headRx * 0.9f, oy + headRy * 1.62f});
    // Counts backwards so the outline climbs the right side from the bottom; counting up would
    // make the polygon cross itself.
    for (int i = 12; i >= 0; --i) {
      const float t = static_cast<float>(i) / 12.0f;
      xy.insert(xy.end(), {ox + headRx * (1.08f + 0.3f * t * t), oy - headRy * 0.2f + headRy * 1.75f * t});
    }
    hair.Polygon(xy);
    canvas.Paint(hair, ink(palette::kInk));
  }

  if (f.headwear == Headwear::hood) {
    // A hood frames the face from behind and falls to the shoulders.
    Mask hood(kSize, kSize);
    // The arc runs 0.15 * kPi past the half circle at both ends, so it dips below the head's
    // centre and overlaps the drape added next, leaving no gap between the two.
    hood.Polygon(EllipsePoints(ox, oy - 6 * scale, headRx * 1.3f, headRy * 1.3f, seed + 6, kPi * 0.85f, kPi * 2.15f));
    hood.Polygon({ox - headRx * 1.3f, oy, ox - headRx * 1.2f, oy + headRy * 1.4f, ox + headRx * 1.2f,
                  oy + headRy * 1.4f, ox + headRx * 1.3f, oy});
    canvas.Paint(hood, ink(Mix(palette::kInk, kBrown, 0.35f)));
  }

  Mask face(kSize, kSize);
  face.Polygon(EllipsePoints(ox, oy, headRx, headRy, seed + 3));
  canvas.Paint(face, wash);

  // Hair: the upper part of the head, with a wavering hairline.
  Mask hair(kSize, kSize);
  hair.Polygon(EllipsePoints(ox, oy - 2 * scale, headRx * 1.06f, headRy * 1.04f, seed + 4, kPi * 1.02f, kPi * 1.98f));
  hair.Polygon({ox - headRx * 1.05f, oy - headRy * 0.05f, ox - headRx * 0.4f, oy - headRy * 0.45f, ox + headRx * 0.1f,
                oy - headRy * 0.35f, ox + headRx * 1.05f, oy - headRy * 0.05f, ox + headRx * 1.06f, oy - headRy * 0.3f,
                ox - headRx * 1.06f, oy - headRy * 0.3f});

  // Each headwear adds its shapes to hair, wear or accent, and the three are painted together
  // after the switch. Buns therefore share the hair's ink, hats lie over hair, and bands lie over
  // both. A mask left empty adds nothing.
  Mask wear(kSize, kSize);
  Mask accent(kSize, kSize);
  const float top = oy - headRy;
  // There is no default: a new Headwear value without a case would show plain hair only.
  switch (f.headwear) {
    case Headwear::bun:
      hair.Disc(ox, top - 10 * scale, 20 * scale);
      break;
    case Headwear::doubleBuns:
      hair.Disc(ox - headRx * 0.75f, top + 4 * scale, 18 * scale);
      hair.Disc(ox + headRx * 0.75f, top + 4 * scale, 18 * scale);
      BrushLine(accent, {{ox + headRx * 0.45f, top - 8 * scale}, {ox + headRx * 1.2f, top + 10 * scale}}, 5 * scale,
                seed + 5, 0.1f);
      break;
    case Headwear::topknot:
      hair.Disc(ox, top - 8 * scale, 14 * scale);
      BrushLine(accent, {{ox - 24 * scale, top - 10 * scale}, {ox + 24 * scale, top - 6 * scale}}, 5 * scale, seed + 5,
                0.1f);
      break;
    case Headwear::conicalHat:
      // The last point is the middle of the underside. It sits higher than the brim's ends, 0.3
      // against 0.45 of headRy below the crown, so the hat arches over the brow.
      wear.Polygon({ox - headRx * 2.1f, top + headRy * 0.45f, ox, top - headRy * 0.55f, ox + headRx * 2.1f,
                    top + headRy * 0.45f, ox, top + headRy * 0.3f});
      break;
    case Headwear::scholarCap:
      RoundedRect(wear, ox - headRx * 0.8f, top - 22 * scale, headRx * 1.6f, 40 * scale, 6 * scale);
      BrushLine(wear, {{ox - headRx * 0.8f, top + 2 * scale}, {ox - headRx * 1.7f, top - 4 * scale}}, 7 * scale,
                seed + 6);
      BrushLine(wear, {{ox + headRx * 0.8f, top + 2 * scale}, {ox + headRx * 1.7f, top - 4 * scale}}, 7 * scale,
                seed + 7);
      break;
    case Headwear::headband:
      hair.Disc(ox, top - 4 * scale, 12 * scale);
      // The first three points cross the forehead; the fourth, at 1.5 of headRx, lies outside the
      // head and makes the loose end of the band.
      BrushLine(accent,
                {{ox - headRx * 1.05f, oy - headRy * 0.42f},
                 {ox, oy - headRy * 0.5f},
                 {ox + headRx * 1.05f, oy - headRy * 0.42f},
                 {ox + headRx * 1.5f, oy - headRy * 0.05f}},
                9 * scale, seed + 5, 0.05f);
      break;
    case Headwear::roundCap:
      // The half ellipse ends in a flat lower edge at top + 0.3 of headRy, the same height as the
      // accent band, which covers that edge.
      wear.Polygon(EllipsePoints(ox, top + headRy * 0.3f, headRx * 1.08f, headRy * 0.62f, seed + 6, kPi, 2 * kPi));
      BrushLine(accent, {{ox - headRx * 1.05f, top + headRy * 0.3f}, {ox + headRx * 1.05f, top + headRy * 0.3f}},
                6 * scale, seed + 7, 0.05f);
      break;
    case Headwear::hood:
      break;  // painted behind the face, above
  }
  canvas.Paint(hair, ink(palette::kInk));
  canvas.Paint(wear, ink(Mix(palette::kInk, kBrown, 0.35f)));
  canvas.Paint(accent, f.accent);

  // Brows and eyes, a hint of the nose and the mouth: a few short strokes are enough at this size.
  Mask features(kSize, kSize);
  const float eyeY = oy + headRy * 0.05f, eyeDx = headRx * 0.42f;
  // side mirrors x only, so both halves share their heights and seeds. Each brow's outer end is 3
  // * scale higher than its inner end.
  for (float side : {-1.0f, 1.0f}) {
    BrushLine(features, {{ox + side * (eyeDx - 9 * scale), eyeY}, {ox + side * (eyeDx + 9 * scale), eyeY - 1}},
              4 * scale, seed + 8, 0.3f);
    BrushLine(
        features,
        {{ox + side * (eyeDx - 12 * scale), eyeY - 13 * scale}, {ox + side * (eyeDx + 12 * scale), eyeY - 16 * scale}},
        5 * scale, seed + 9, 0.4f);
  }
  canvas.Paint(features, palette::kInk.WithAlpha(0.9f));
  Mask softer(kSize, kSize);
  BrushLine(softer,
            {{ox + 2 * scale, oy + headRy * 0.15f},
             {ox + 5 * scale, oy + headRy * 0.35f},
             {ox - 1 * scale, oy + headRy * 0.38f}},
            3 * scale, seed + 10, 0.3f);
  // Bearded figures get no mouth stroke, as the moustache below takes that place.
  if (!f.beard)
    BrushLine(softer,
              {{ox - 9 * scale, oy + headRy * 0.58f}, {ox, oy + headRy * 0.6f}, {ox + 9 * scale, oy + headRy * 0.57f}},
              3.5f * scale, seed + 11, 0.35f);
  canvas.Paint(softer, palette::kInk.WithAlpha(0.55f));
  if (f.beard) {
    // A pointed beard hanging from the chin and a drooping moustache, in grey ink.
    Mask beard(kSize, kSize);
    // Tapers from 0.36 to 0.06 of headRx, about 14 to 2 pixels for a headRx of 38, and its tip
    // ends at neckY, over the collar.
    beard.Capsule(ox, oy + headRy * 0.78f, ox + 2 * scale, oy + headRy * 1.55f, headRx * 0.36f, headRx * 0.06f);
    for (float side : {-1.0f, 1.0f})
      BrushLine(beard,
                {{ox + side * 3 * scale, oy + headRy * 0.42f},
                 {ox + side * headRx * 0.35f, oy + headRy * 0.48f},
                 {ox + side * headRx * 0.5f, oy + headRy * 0.75f}},
                6 * scale, seed + 20 + static_cast<std::uint64_t>(side > 0), 0.4f);
    canvas.Paint(beard,
                 [seed](int x, int y) { return InkAt(Mix(palette::kInk, palette::kPaperDark, 0.3f), x, y, seed); });
  }
}

// The name becomes both the picture's file name and its seed, so renaming an entry moves its file
// and also redraws it. Names must stay unique, or two portraits would be saved to one path.
std::vector<Portrait> PortraitList() {
  using H = Headwear;
  const Colour gold = palette::kGold, red = palette::kCinnabar, jade = palette::kJade, indigo = palette::kIndigo;
  std::vector<Portrait> list = {
      {"Player", {H::topknot, false, false, kWhiteRobe, red, 1.0f}},
      {"VillageHead", {H::scholarCap, true, false, kGrey, jade, 0.95f}},
      {"HuNv", {H::doubleBuns, false, true, FromHex(0x7A6A8A), jade, 0.85f}},
      {"Masses", {H::headband, false, false, kBrown, jade, 1.0f}, 3},
      {"Passerby", {H::conicalHat, false, false, kGrey, indigo, 1.0f}},
      {"DogMaster", {H::roundCap, true, false, kBrown, jade, 1.0f}},
      {"Father_Girl", {H::headband, true, false, kGrey, jade, 1.0f}},
      {"Merchant", {H::roundCap, false, false, FromHex(0x6B4E2E), gold, 1.1f}},
      {"Doctor", {H::scholarCap, true, false, FromHex(0x3F5A50), jade, 0.95f}},
  };
  // Bandit chiefs: broad, with a gold or red sash colour; named by their template "Boss_n".
  const H bossWear[7] = {H::headband, H::conicalHat, H::hood, H::topknot, H::bun, H::roundCap, H::scholarCap};
  // Names count from 1 and i from 0. Boss5 has i = 4: a bun, a beard because 4 is even, the only
  // long hair among the bosses, an ink robe because 4 % 3 is 1, and a red accent.
  for (int i = 0; i < 7; ++i)
    list.push_back({"Boss" + std::to_string(i + 1),
                    {bossWear[i], i % 2 == 0, i == 4, i % 3 == 0 ? kBrown : palette::kInk, i % 2 ? gold : red, 1.15f}});
  // Common bandits ("Enemy_n"): browns and greys.
  const H banditWear[6] = {H::headband, H::conicalHat, H::hood, H::topknot, H::headband, H::roundCap};
  // Enemy1 and Enemy5 share headband, brown robe and red accent; the beard, given where i % 3 is
  // 1, sets Enemy5 apart.
  for (int i = 0; i < 6; ++i)
    list.push_back({"Enemy" + std::to_string(i + 1),
                    {banditWear[i], i % 3 == 1, false, i % 2 ? kGrey : kBrown, i % 2 ? FromHex(0x8A6A3A) : red, 1.0f}});
  return list;
}
}  // namespace

// Lays down paper and a faint halo in the accent colour, then the figures, and trims and frames
// the result last. Nothing but the name feeds the seed, so a portrait comes out alike on each run.
void PaintPortraits(ArtContext& context) {
  for (const auto& portrait : PortraitList()) {
    const std::uint64_t seed = HashName(portrait.name);
    Canvas canvas(kSize, kSize);
    Mask paper(kSize, kSize);
    RoundedRect(paper, 2, 2, kSize - 4, kSize - 4, 12);
    PaintPaper(canvas, paper, seed);
    Mask halo(kSize, kSize);
    InkDisc(halo, 128, 104, 84, seed + 11, 0.05f);
    canvas.Paint(halo, portrait.figure.accent.WithAlpha(0.12f));
    // Any crowd above 1 gives the same three figures; the value is not used as a count.
    if (portrait.crowd > 1) {
      // The third figure stands lowest and in the middle, and is painted last so that it overlaps
      // the two behind it.
      const float xs[3] = {64, 192, 128}, ys[3] = {100, 104, 132};
      for (int i = 0; i < 3; ++i) {
        Figure f = portrait.figure;
        f.headwear = i == 0 ? Headwear::conicalHat : i == 1 ? Headwear::bun : Headwear::headband;
        // Steps of 100 keep the three seeds clear of each other, since PaintFigure itself adds
        // offsets of up to 21.
        PaintFigure(canvas, f, xs[i], ys[i], 0.6f, seed + 100 * static_cast<std::uint64_t>(i + 1));
      }
    } else {
      PaintFigure(canvas, portrait.figure, 128, 104, 1.0f, seed);
    }
    // Cuts off robes that reach past the rounded paper. It comes before the frame, which therefore
    // needs its own trim.
    canvas.Clip(paper);
    Mask frame(kSize, kSize);
    BrushFrame(frame, 8, 8, kSize - 16, kSize - 16, 5, seed + 12);
    // Removing everything outside the paper leaves only the part of the frame that lies on it.
    frame.Subtract(paper.Inverted());
    canvas.Paint(frame, palette::kInk.WithAlpha(0.85f));
    context.Save("Texture/CharacterHeadPortrait/" + portrait.name + "HeadPortrait", canvas);
  }
}

}  // namespace qf::artgen
