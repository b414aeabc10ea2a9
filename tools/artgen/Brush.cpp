/*
 * Builds ink shapes as coverage in a Mask, then colours them onto a Canvas with a flat colour or a
 * function of the pixel. Discs and seals are filled polygons, while rings and lines are chains of
 * capsules in which each piece starts at the point and width where the last one ended. Frames are
 * four such lines. Paper is laid through a mask first and then takes fibres cut to that same mask.
 * The irregularities come from the caller's seed, and fixed offsets added to it give separate
 * effects their own patterns.
 */
#include "tools/artgen/Brush.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "tools/artgen/Glyphs.h"
#include "tools/artgen/Noise.h"
#include "tools/artgen/Rng.h"

namespace qf::artgen {

namespace {
constexpr float kTau = 2.0f * std::numbers::pi_v<float>;

// Noise that closes on itself around a circle, so the disc's outline has no seam.
float RoundWobble(std::uint64_t seed, float angle, float frequency) {
  // Walks a circle through the noise plane, so angles 0 and 2π read the same point. The offset of
  // 8 keeps the coordinates positive at the frequency used here: 2.5 gives 5.5 to 10.5.
  return FractalNoise(seed, std::cos(angle) * frequency + 8.0f, std::sin(angle) * frequency + 8.0f, 3) * 2.0f - 1.0f;
}
}  // namespace

void InkDisc(Mask& mask, float cx, float cy, float radius, std::uint64_t seed, float roughness) {
  // About two outline points per pixel of radius, within limits: radius 10 asks for 20 and gets
  // 48, radius 100 gets 200, radius 500 is held at 720.
  const int steps = std::clamp(static_cast<int>(radius * 2.0f), 48, 720);
  std::vector<float> xy;
  xy.reserve(static_cast<std::size_t>(steps) * 2);
  for (int i = 0; i < steps; ++i) {
    const float angle = kTau * static_cast<float>(i) / static_cast<float>(steps);
    const float r = radius * (1.0f + roughness * RoundWobble(seed, angle, 2.5f));
    xy.push_back(cx + r * std::cos(angle));
    xy.push_back(cy + r * std::sin(angle));
  }
  mask.Polygon(xy);
}

void BrushRing(Mask& mask, float cx, float cy, float radius, float width, std::uint64_t seed, float gap) {
  // The seed also decides where the stroke starts, and so where the gap falls.
  const float start = kTau * ValueNoise(seed, 3.1f, 7.7f);
  const float sweep = kTau - gap;
  // One step for every 1.5 pixels of arc: radius 100 with the default gap takes 395. Small rings
  // still get 64.
  const int steps = std::max(64, static_cast<int>(radius * sweep / 1.5f));
  float px = 0, py = 0, pw = 0;
  for (int i = 0; i <= steps; ++i) {
    const float t = static_cast<float>(i) / static_cast<float>(steps);
    const float angle = start + sweep * t;
    // Heavy landing, even middle, a dry thin tail.
    const float profile = std::pow(std::sin(std::numbers::pi_v<float> * std::min(1.0f, t * 1.15f + 0.02f)), 0.45f);
    const float w =
        width * 0.5f * (0.35f + 0.75f * profile * (1.0f - 0.35f * t)) * (1.0f + 0.12f * Wobble(seed, t * 9));
    // A seed of its own lets the radius drift independently of the width.
    const float r = radius * (1.0f + 0.015f * Wobble(seed + 1, t * 5));
    const float x = cx + r * std::cos(angle), y = cy + r * std::sin(angle);
    // The first pass only records its point, since a capsule needs a previous end to start from.
    if (i > 0) mask.Capsule(px, py, x, y, pw, w);
    px = x, py = y, pw = w;
  }
}

// Fewer than two points draw nothing. Widths depend on the distance along the whole path, not on
// the single segment, so the taper touches only the two ends and inner points keep their width.
void BrushLine(Mask& mask, const std::vector<Point>& points, float width, std::uint64_t seed, float taper) {
  if (points.size() < 2) return;
  std::vector<float> lengths{0};
  for (std::size_t i = 1; i < points.size(); ++i)
    lengths.push_back(lengths.back() + std::hypot(points[i].x - points[i - 1].x, points[i].y - points[i - 1].y));
  // The lower limit avoids a division by zero when all the points coincide.
  const float total = std::max(lengths.back(), 1e-3f);
  auto widthAt = [&](float s) {
    const float t = s / total;
    // With a taper of 0.35 the stroke starts at 0.25 of its width, is full from t = 0.26 to 0.72,
    // and ends at 0.2. The floor under taper allows a value of 0.
    const float ends = std::min({1.0f, t / std::max(taper, 1e-3f) + 0.25f, (1.0f - t) / std::max(taper, 1e-3f) + 0.2f});
    return width * 0.5f * std::max(0.15f, ends) * (1.0f + 0.1f * Wobble(seed, t * 7));
  };
  for (std::size_t i = 1; i < points.size(); ++i) {
    // Subdivide so the width profile is followed closely.
    const float segment = lengths[i] - lengths[i - 1];
    // Pieces are roughly two pixels long: a segment of 25 gives 12. A segment shorter than that
    // still gets one piece.
    const int pieces = std::max(1, static_cast<int>(segment / 2.0f));
    for (int k = 0; k < pieces; ++k) {
      const float a = static_cast<float>(k) / static_cast<float>(pieces);
      const float b = static_cast<float>(k + 1) / static_cast<float>(pieces);
      const Point& p = points[i - 1];
      const Point& q = points[i];
      mask.Capsule(p.x + (q.x - p.x) * a, p.y + (q.y - p.y) * a, p.x + (q.x - p.x) * b, p.y + (q.y - p.y) * b,
                   widthAt(lengths[i - 1] + segment * a), widthAt(lengths[i - 1] + segment * b));
    }
  }
}

// The strokes run clockwise from the top left. They overshoot by the full amount at the top left
// and bottom right corners and by half at the other two: for width 4, 6 and 3 pixels.
void BrushFrame(Mask& mask, float x, float y, float w, float h, float width, std::uint64_t seed) {
  const float over = width * 1.5f;
  // Each index has its own seed, so the twelve guide points shift independently and the sides bow
  // slightly.
  auto wobble = [&](int i) { return width * 0.6f * Wobble(seed + static_cast<std::uint64_t>(i), 0.37f); };
  BrushLine(mask, {{x - over, y + wobble(0)}, {x + w * 0.5f, y + wobble(1)}, {x + w + over * 0.5f, y + wobble(2)}},
            width, seed + 10, 0.08f);
  BrushLine(
      mask,
      {{x + w + wobble(3), y - over * 0.5f}, {x + w + wobble(4), y + h * 0.5f}, {x + w + wobble(5), y + h + over}},
      width, seed + 11, 0.08f);
  BrushLine(
      mask,
      {{x + w + over, y + h + wobble(6)}, {x + w * 0.5f, y + h + wobble(7)}, {x - over * 0.5f, y + h + wobble(8)}},
      width, seed + 12, 0.08f);
  BrushLine(mask, {{x + wobble(9), y + h + over * 0.5f}, {x + wobble(10), y + h * 0.5f}, {x + wobble(11), y - over}},
            width, seed + 13, 0.08f);
}

void RoundedRect(Mask& mask, float x, float y, float w, float h, float radius) {
  // A radius beyond half the shorter side is cut back to it: a 40 by 20 box asked for 15 gets 10
  // and becomes a pill.
  radius = std::min({radius, w * 0.5f, h * 0.5f});
  for (int py = std::max(0, static_cast<int>(y) - 1); py < std::min(mask.height(), static_cast<int>(y + h) + 2); ++py)
    for (int px = std::max(0, static_cast<int>(x) - 1); px < std::min(mask.width(), static_cast<int>(x + w) + 2);
         ++px) {
      const float fx = static_cast<float>(px) + 0.5f, fy = static_cast<float>(py) + 0.5f;
      const float qx = std::abs(fx - (x + w * 0.5f)) - (w * 0.5f - radius);
      const float qy = std::abs(fy - (y + h * 0.5f)) - (h * 0.5f - radius);
      // Distance from the inner box left after taking the radius off each side; the outline lies
      // where it equals the radius. Coverage is 0.5 there and fades over one pixel: with radius 5,
      // a distance of 4.5 is fully covered and 5.5 is empty.
      const float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f);
      mask.Raise(px, py, std::clamp(radius - outside + 0.5f, 0.0f, 1.0f));
    }
}

Colour InkAt(const Colour& base, int x, int y, std::uint64_t seed) {
  const float fx = static_cast<float>(x), fy = static_cast<float>(y);
  const float cloud = FractalNoise(seed, fx / 23.0f, fy / 23.0f, 3);
  // Faint traces of the bristles along the stroke direction.
  const float bristle = ValueNoise(seed + 5, fx / 14.0f, fy / 3.0f);
  Colour c = Scale(base, 0.92f + 0.18f * cloud + 0.04f * bristle);
  // Alpha is taken from the base colour again, replacing whatever the scaling left in it. The same
  // cloud drives tone and alpha, so darker patches are also slightly more transparent.
  c.a = base.a * std::clamp(0.86f + 0.14f * cloud, 0.0f, 1.0f);
  return c;
}

Colour PaperAt(int x, int y, std::uint64_t seed) {
  const float fx = static_cast<float>(x), fy = static_cast<float>(y);
  const float cloud = FractalNoise(seed, fx / 90.0f, fy / 90.0f, 3);
  const float mottle = FractalNoise(seed + 3, fx / 9.0f, fy / 9.0f, 2);
  // Cloud values up to about 0.13 give the pure light tone, and a value of 1 gives only 0.65 of
  // the way to the dark one.
  Colour c = Mix(palette::kPaperLight, palette::kPaperDark, std::clamp(cloud * 0.75f - 0.1f, 0.0f, 1.0f));
  return Scale(c, 0.985f + 0.03f * mottle);
}

void PaintPaper(Canvas& canvas, const Mask& area, std::uint64_t seed) {
  canvas.Paint(area, [seed](int x, int y) { return PaperAt(x, y, seed); });
  // Fibres: short, thin, curling threads in every direction, a little darker or lighter.
  Rng rng(seed + 101);
  // Fibres are gathered in two masks and each mask is painted once, so crossing threads of one
  // tone do not build up opacity.
  Mask dark(canvas.width(), canvas.height()), light(canvas.width(), canvas.height());
  // One fibre per 900 pixels: 291 on a 512 by 512 canvas, none on one smaller than 900 pixels.
  const int count = canvas.width() * canvas.height() / 900;
  for (int i = 0; i < count; ++i) {
    const float x = rng.Range(0, static_cast<float>(canvas.width()));
    const float y = rng.Range(0, static_cast<float>(canvas.height()));
    // All fibres draw from one generator, so adding, removing or reordering a draw changes every
    // picture with paper in it.
    const float angle = rng.Range(0, kTau), bend = rng.Signed() * 0.6f, length = rng.Range(6, 22);
    const Point a{x, y};
    const Point b{x + std::cos(angle) * length * 0.5f, y + std::sin(angle) * length * 0.5f};
    const Point c{b.x + std::cos(angle + bend) * length * 0.5f, b.y + std::sin(angle + bend) * length * 0.5f};
    Mask& target = rng.Unit() < 0.6f ? dark : light;
    target.Capsule(a.x, a.y, b.x, b.y, 0.45f, 0.6f, 0.5f);
    target.Capsule(b.x, b.y, c.x, c.y, 0.6f, 0.35f, 0.5f);
  }
  // Fibres are scattered over the whole canvas; without this cut they would mark it outside the
  // paper.
  dark.Clip(area);
  light.Clip(area);
  canvas.Paint(dark, Scale(palette::kPaperDark, 0.82f).WithAlpha(0.35f));
  canvas.Paint(light, palette::kPaperLight.WithAlpha(0.6f) /* lighter than the paper's clouds */);
}

void PaintSeal(Canvas& canvas, GlyphPainter& glyphs, float cx, float cy, float size, char32_t character,
               std::uint64_t seed) {
  Mask seal(canvas.width(), canvas.height());
  std::vector<float> xy;
  // A square whose corners are nudged, as a hand-cut stone prints.
  const float h = size * 0.5f;
  const Point corners[4] = {{-h, -h}, {h, -h}, {h, h}, {-h, h}};
  for (int i = 0; i < 4; ++i) {
    // The two coordinates use separate seeds, so a corner is not pushed only along a diagonal.
    xy.push_back(cx + corners[i].x + size * 0.03f * Wobble(seed + static_cast<std::uint64_t>(i), 0.3f));
    xy.push_back(cy + corners[i].y + size * 0.03f * Wobble(seed + 9 + static_cast<std::uint64_t>(i), 0.6f));
  }
  seal.Polygon(xy);
  Mask carved(canvas.width(), canvas.height());
  glyphs.Draw(carved, character, cx, cy, size * 0.78f, 0.0f, seed);
  // The character is a hole in the seal, not a painted shape: it shows whatever the canvas already
  // holds, so the background must be painted first.
  seal.Subtract(carved);
  canvas.Paint(seal, [seed](int x, int y) {
    // Seal paste prints unevenly: a few lighter specks.
    const float speck = ValueNoise(seed + 41, static_cast<float>(x) / 2.2f, static_cast<float>(y) / 2.2f);
    return palette::kCinnabar.WithAlpha(speck > 0.86f ? 0.55f : 0.95f);
  });
}

}  // namespace qf::artgen
