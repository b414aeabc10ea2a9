// The backgrounds of the hub's picture stories under Texture/Story/: the village saved when the
// player founds his state, and the lands seen from a height once they are unified. Ink-wash
// landscapes on rice paper: ridges layered from pale and far to dark and near, so that the
// portrait and the text in front of them stay readable.

#include <cmath>
#include <vector>

#include "tools/artgen/ArtContext.h"
#include "tools/artgen/Brush.h"
#include "tools/artgen/Noise.h"
#include "tools/artgen/Rng.h"

namespace qf::artgen {

namespace {

constexpr int kWidth = 960;
constexpr int kHeight = 540;

void Paper(Canvas& canvas, std::uint64_t seed) {
  Mask all(canvas.width(), canvas.height());
  RoundedRect(all, 0, 0, static_cast<float>(canvas.width()), static_cast<float>(canvas.height()), 0);
  PaintPaper(canvas, all, seed);
}

// A mountain ridge: everything below a noisy skyline at `baseY` (pixels from the top) with peaks
// up to `height`, washed from the ridge down so the foot fades into mist.
void Ridge(Canvas& canvas, float baseY, float height, float ink, float roughness, std::uint64_t seed) {
  const int w = canvas.width(), h = canvas.height();
  std::vector<float> xy;
  xy.insert(xy.end(), {0.0f, static_cast<float>(h)});
  for (int x = 0; x <= w; x += 4) {
    const float t = static_cast<float>(x) / static_cast<float>(w);
    const float n = FractalNoise(seed, t * roughness, 0.5f, 4);
    xy.insert(xy.end(), {static_cast<float>(x), baseY - height * n * n * 1.6f});
  }
  xy.insert(xy.end(), {static_cast<float>(w), static_cast<float>(h)});
  Mask ridge(w, h);
  ridge.Polygon(xy);
  canvas.Paint(ridge, [&](int x, int y) {
    const float below = std::max(0.0f, static_cast<float>(y) - (baseY - height)) / (height * 1.4f + 1.0f);
    const float fade = std::clamp(1.0f - below * 0.8f, 0.15f, 1.0f);
    const float grain =
        0.85f + 0.3f * FractalNoise(seed + 7, static_cast<float>(x) / 30.0f, static_cast<float>(y) / 30.0f, 3);
    return InkAt(palette::kInk, x, y, seed).WithAlpha(std::clamp(ink * fade * grain, 0.0f, 1.0f));
  });
}

// A house: a wall in pale wash under a dark curved roof with upturned eaves.
void House(Canvas& canvas, float x, float groundY, float size, std::uint64_t seed) {
  const int w = canvas.width(), h = canvas.height();
  Mask wall(w, h);
  RoundedRect(wall, x - size * 0.42f, groundY - size * 0.55f, size * 0.84f, size * 0.55f, 2);
  canvas.Paint(wall, [seed](int px, int py) { return Mix(PaperAt(px, py, seed), palette::kPaperDark, 0.6f); });
  Mask door(w, h);
  RoundedRect(door, x - size * 0.09f, groundY - size * 0.32f, size * 0.18f, size * 0.32f, 2);
  canvas.Paint(door, palette::kInk.WithAlpha(0.7f));
  Mask roof(w, h);
  roof.Polygon({x - size * 0.62f, groundY - size * 0.5f, x - size * 0.38f, groundY - size * 0.86f, x + size * 0.38f,
                groundY - size * 0.86f, x + size * 0.62f, groundY - size * 0.5f, x + size * 0.44f,
                groundY - size * 0.58f, x - size * 0.44f, groundY - size * 0.58f});
  canvas.Paint(roof, [seed](int px, int py) { return InkAt(palette::kInk, px, py, seed); });
  Mask ridgeLine(w, h);
  BrushLine(ridgeLine, {{x - size * 0.45f, groundY - size * 0.88f}, {x + size * 0.45f, groundY - size * 0.88f}},
            size * 0.05f, seed + 1, 0.2f);
  canvas.Paint(ridgeLine, palette::kInk);
}

// A pine: a crooked trunk with a few flat clouds of needles.
void Pine(Canvas& canvas, float x, float groundY, float size, std::uint64_t seed) {
  Rng rng(seed);
  const int w = canvas.width(), h = canvas.height();
  Mask trunk(w, h);
  BrushLine(trunk,
            {{x, groundY}, {x + size * 0.08f, groundY - size * 0.45f}, {x - size * 0.05f, groundY - size * 0.95f}},
            size * 0.07f, seed, 0.3f);
  Mask needles(w, h);
  for (int i = 0; i < 4; ++i) {
    const float cy = groundY - size * (0.45f + 0.17f * static_cast<float>(i));
    const float cx = x + rng.Signed() * size * 0.12f;
    const float half = size * (0.42f - 0.07f * static_cast<float>(i));
    needles.Polygon({cx - half, cy, cx, cy - size * 0.12f, cx + half, cy, cx + half * 0.6f, cy + size * 0.05f,
                     cx - half * 0.6f, cy + size * 0.05f});
  }
  canvas.Paint(trunk, palette::kInk.WithAlpha(0.85f));
  canvas.Paint(needles,
               [seed](int px, int py) { return InkAt(Mix(palette::kInk, palette::kJade, 0.35f), px, py, seed); });
}

void FoundingVillage(ArtContext& context) {
  const std::uint64_t seed = HashName("FoundingVillage");
  Canvas canvas(kWidth, kHeight);
  Paper(canvas, seed);
  Ridge(canvas, 250, 120, 0.16f, 3.0f, seed + 1);
  Ridge(canvas, 320, 110, 0.3f, 4.5f, seed + 2);
  // The village on its terrace: a wash of ground, a row of houses, a palisade and two pines.
  const float ground = 430;
  Mask field(kWidth, kHeight);
  RoundedRect(field, 0, ground, kWidth, kHeight - ground, 0);
  canvas.Paint(field, [seed](int x, int y) { return Mix(PaperAt(x, y, seed), palette::kPaperDark, 0.5f); });
  Rng rng(seed);
  for (int i = 0; i < 5; ++i) {
    const float x = 290.0f + 112.0f * static_cast<float>(i) + rng.Signed() * 8.0f;
    House(canvas, x, ground + 8.0f * static_cast<float>(i % 2), 100.0f + rng.Range(-10, 10),
          seed + 10 + static_cast<unsigned>(i));
  }
  Mask palisade(kWidth, kHeight);
  for (float x = 250; x < 820; x += 16)
    BrushLine(palisade, {{x, ground + 40}, {x + 1, ground + 6}}, 5, seed + 30 + static_cast<unsigned>(x), 0.2f);
  BrushLine(palisade, {{244, ground + 22}, {826, ground + 24}}, 4, seed + 31, 0.1f);
  canvas.Paint(palisade, palette::kInk.WithAlpha(0.8f));
  Pine(canvas, 170, ground + 30, 200, seed + 40);
  Pine(canvas, 880, ground + 36, 170, seed + 41);
  // The state's new banner over the village.
  Mask pole(kWidth, kHeight);
  BrushLine(pole, {{520, ground - 90}, {521, ground - 230}}, 5, seed + 50, 0.1f);
  canvas.Paint(pole, palette::kInk);
  Mask banner(kWidth, kHeight);
  banner.Polygon({523, ground - 228, 600, ground - 220, 592, ground - 190, 600, ground - 160, 523, ground - 168});
  canvas.Paint(banner, [seed](int x, int y) { return InkAt(palette::kCinnabar, x, y, seed); });
  PaintSeal(canvas, context.glyphs, 880, 90, 70, U'立', seed + 60);
  context.Save("Texture/Story/FoundingVillage", canvas);
}

void UnifiedLands(ArtContext& context) {
  const std::uint64_t seed = HashName("UnifiedLands");
  Canvas canvas(kWidth, kHeight);
  Paper(canvas, seed);
  // A low red sun behind the far ridges.
  Mask sun(kWidth, kHeight);
  InkDisc(sun, 690, 170, 62, seed, 0.01f);
  canvas.Paint(sun, palette::kCinnabar.WithAlpha(0.8f));
  Ridge(canvas, 230, 90, 0.12f, 2.5f, seed + 1);
  Ridge(canvas, 300, 120, 0.22f, 3.5f, seed + 2);
  Ridge(canvas, 380, 130, 0.38f, 5.0f, seed + 3);
  // A river winding out of the hills towards the viewer.
  Mask river(kWidth, kHeight);
  BrushLine(river, {{470, 330}, {430, 390}, {520, 440}, {380, 500}, {300, 545}}, 26, seed + 4, 0.6f);
  canvas.Paint(river, [seed](int x, int y) { return Mix(PaperAt(x, y, seed), palette::kIndigo, 0.35f); });
  Ridge(canvas, 500, 90, 0.7f, 6.0f, seed + 5);
  Pine(canvas, 110, 540, 260, seed + 6);
  PaintSeal(canvas, context.glyphs, 880, 90, 70, U'平', seed + 7);
  context.Save("Texture/Story/UnifiedLands", canvas);
}

}  // namespace

void PaintStoryBackgrounds(ArtContext& context) {
  FoundingVillage(context);
  UnifiedLands(context);
}

}  // namespace qf::artgen
