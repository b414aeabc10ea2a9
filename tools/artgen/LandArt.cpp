/*
 * Paints a land's grid of character codes as a square brush-and-ink map on a canvas. Each code is
 * reduced to a look, and the look decides both the pixel colour and the small marks drawn on the
 * cell. PaintLandCells builds one CellPainter and runs two passes: PaintCells fills the square
 * pixel by pixel with wobbling borders and inked wall edges, then PaintMarks gathers crowns,
 * ripples, planks and the like in masks and paints them on top. Noise and random numbers come from
 * the one seed passed in.
 */
#include "tools/artgen/LandArt.h"

#include <cmath>

#include "tools/artgen/Brush.h"
#include "tools/artgen/Noise.h"
#include "tools/artgen/Rng.h"

namespace qf::artgen {

namespace {

// How a cell is drawn, apart from its code. Several codes can share a look: the four treasury
// codes differ only in the door's side, for which PaintMarks goes back to the code itself.
enum class Look {
  open,
  road,
  cityFloor,
  gate,
  plaza,
  treasury,
  bridge,
  water,
  natural,
  cliff,
  grove,
  cityWall,
  house,
  ruin
};

// A code without a case of its own is drawn as open ground.
Look LookOf(char code) {
  switch (code) {
    case ',':
      return Look::road;
    case ':':
      return Look::cityFloor;
    case '+':
    case '!':
      return Look::gate;
    case 'K':
      return Look::plaza;
    case 'N':
    case 'S':
    case 'E':
    case 'W':
      return Look::treasury;
    case '=':
      return Look::bridge;
    case '~':
      return Look::water;
    case '#':
      return Look::natural;
    case '^':
      return Look::cliff;
    case 'T':
      return Look::grove;
    case 'H':
      return Look::cityWall;
    case 'h':
      return Look::house;
    case 'X':
      return Look::ruin;
    default:
      return Look::open;
  }
}

Colour FromRgb(const landgen::Rgb& c) {
  return {c.r, c.g, c.b, 1.0f};
}

constexpr Colour kCityGrey = FromHex(0xA8A59F);
constexpr Colour kPlank = FromHex(0xC9A878);

// The colour of each look before the brush's unevenness.
struct LookColours {
  // Open ground and treasuries have no colour here because Open() mixes theirs per pixel, and a
  // bridge uses the water colour under its planks.
  Colour road, cityFloor, gate, plaza, water, natural, cliff, grove, cityWall, house, ruin;

  // The last argument of Mix is the share of the second colour. A wall channel of 0.8 moved 0.72
  // of the way to the ink's 0.118 comes out near 0.31.
  explicit LookColours(const landgen::LandStyle& s)
      : road(FromRgb(s.road)),
        cityFloor(kCityGrey),
        gate(Mix(kCityGrey, palette::kPaperLight, 0.35f)),
        plaza(Mix(FromRgb(s.pave), palette::kPaperLight, 0.5f)),
        water(Mix(palette::kIndigo, FromRgb(s.water), 0.35f)),
        natural(Mix(FromRgb(s.rock), palette::kInk, s.natural == "dune" ? 0.66f : 0.6f)),
        cliff(Mix(FromRgb(s.cliff), palette::kInk, 0.7f)),
        grove(Mix(FromRgb(s.foliage), palette::kInk, 0.55f)),
        cityWall(Mix(FromRgb(s.wall), palette::kInk, 0.72f)),
        house(Mix(FromRgb(s.roof), palette::kInk, 0.45f)),
        ruin(Mix(FromRgb(s.wall), palette::kInk, 0.62f)) {}
};

class CellPainter {
 public:
  CellPainter(const landgen::Land& land, float x0, float y0, float side, std::uint64_t seed)
      : land_(land),
        x0_(x0),
        y0_(y0),
        cell_(side / static_cast<float>(landgen::kGridCount)),
        seed_(seed),
        colours_(land.style),
        ground_(LandGroundTone(land)) {}

  float cell() const { return cell_; }

  // The cell a point falls in once the brush's wobble has moved the borders.
  char CodeAt(float x, float y) const {
    // The noise is stretched to 0.4 of a cell, and for noise in 0..1 the shift stays within 0.09
    // of a cell: with 20-pixel cells that is 8 pixels and 1.8 pixels. Separate seeds let x and y
    // move independently.
    const float f = 1.0f / (0.4f * cell_);
    const float amplitude = kWobble * cell_;
    const float dx = (ValueNoise(seed_ + 11, x * f, y * f) - 0.5f) * 2.0f * amplitude;
    const float dy = (ValueNoise(seed_ + 12, x * f, y * f) - 0.5f) * 2.0f * amplitude;
    // Uses floor because a plain cast would turn a point just left of x0_ into column 0 instead of
    // -1. Near the rim the wobble can therefore ask land_.At for a cell just off the grid.
    const int column = static_cast<int>(std::floor((x + dx - x0_) / cell_));
    const int row = static_cast<int>(std::floor((y + dy - y0_) / cell_));
    return land_.At(column, row);
  }

  Colour Open(int x, int y) const { return Mix(PaperAt(x, y, seed_), ground_, 0.35f); }

  // A colour laid on with a little unevenness, as a wash dries.
  Colour Wash(const Colour& base, int x, int y, std::uint64_t salt) const {
    const float fx = static_cast<float>(x), fy = static_cast<float>(y);
    // For noise in 0..1 the factor runs from 0.94 to 1.06. The noise is read at the canvas
    // position, so the unevenness carries on across neighbouring cells; the salt gives another
    // look another pattern.
    return Scale(base, 0.94f + 0.12f * FractalNoise(seed_ + salt, fx / 23.0f, fy / 23.0f, 3));
  }

  Colour LookColour(Look look, int x, int y) const {
    switch (look) {
      case Look::open:
      case Look::treasury:
        return Open(x, y);
      case Look::road:
        return Mix(Open(x, y), colours_.road, 0.45f);
      case Look::cityFloor:
        return Wash(colours_.cityFloor, x, y, 21);
      case Look::gate:
        return Wash(colours_.gate, x, y, 21);
      case Look::plaza:
        return Mix(Open(x, y), colours_.plaza, 0.6f);
      case Look::water:
      case Look::bridge:
        // The bridge is plain water at this stage; PaintMarks lays the planks over it.
        return Wash(colours_.water, x, y, 22);
      case Look::natural:
        return Wash(colours_.natural, x, y, 23);
      case Look::cliff:
        return Wash(colours_.cliff, x, y, 24);
      case Look::grove:
        return Wash(colours_.grove, x, y, 25);
      case Look::cityWall:
        return Wash(colours_.cityWall, x, y, 26);
      case Look::house:
        return Wash(colours_.house, x, y, 27);
      case Look::ruin:
        return Wash(colours_.ruin, x, y, 28);
    }
    return Open(x, y);
  }

  // The colour of one pixel: four samples inside it, walls inked darker along their edges.
  Colour PixelAt(int x, int y) const {
    Colour sum{0, 0, 0, 0};
    for (int s = 0; s < 4; ++s) {
      const float sx = static_cast<float>(x) + 0.25f + 0.5f * static_cast<float>(s % 2);
      const float sy = static_cast<float>(y) + 0.25f + 0.5f * static_cast<float>(s / 2);
      // Only the look differs between samples, while the paper and wash are read at the pixel's
      // position. With two samples in a wall and two on a road, the pixel gets an even mix, which
      // smooths the border.
      const Colour c = LookColour(LookOf(CodeAt(sx, sy)), x, y);
      sum = {sum.r + c.r * 0.25f, sum.g + c.g * 0.25f, sum.b + c.b * 0.25f, 1.0f};
    }
    const float cx = static_cast<float>(x) + 0.5f, cy = static_cast<float>(y) + 0.5f;
    const bool wall = landgen::IsWallCode(CodeAt(cx, cy));
    // With 20-pixel cells e is 1.4 pixels, so a pixel about that close to a border counts as edge.
    // Only a change between wall and non-wall matters; a road beside a city floor gets no line.
    const float e = kEdge * cell_;
    bool border = false;
    for (auto [ox, oy] : {std::pair{e, 0.0f}, {-e, 0.0f}, {0.0f, e}, {0.0f, -e}})
      if (landgen::IsWallCode(CodeAt(cx + ox, cy + oy)) != wall) border = true;
    // The wall's side is darkened much more than the ground's, so the line seems to belong to the
    // wall.
    if (border) sum = Scale(sum, wall ? 0.72f : 0.9f);
    return sum;
  }

  void PaintCells(Canvas& canvas) const {
    const float side = cell_ * static_cast<float>(landgen::kGridCount);
    // The square may reach past the canvas or start at a fraction of a pixel, so it is widened to
    // whole pixels and then cut to the canvas.
    const int left = std::max(0, static_cast<int>(std::floor(x0_)));
    const int top = std::max(0, static_cast<int>(std::floor(y0_)));
    const int right = std::min(canvas.width(), static_cast<int>(std::ceil(x0_ + side)));
    const int bottom = std::min(canvas.height(), static_cast<int>(std::ceil(y0_ + side)));
    for (int y = top; y < bottom; ++y)
      for (int x = left; x < right; ++x) canvas.Blend(x, y, PixelAt(x, y), 1.0f);
  }

  void PaintMarks(Canvas& canvas) const {
    const int w = canvas.width(), h = canvas.height();
    // One mask for each kind of mark, filled over the whole grid and painted once after the loop.
    // Overlapping strokes of a kind then keep the larger coverage instead of building up
    // translucent paint.
    Mask crowns(w, h), hatching(w, h), ripples(w, h), planks(w, h), plankEdges(w, h), rings(w, h), gold(w, h),
        goldEdges(w, h), ridges(w, h);
    const float c = cell_;
    for (int row = 0; row < landgen::kGridCount; ++row) {
      for (int column = 0; column < landgen::kGridCount; ++column) {
        const char code = land_.At(column, row);
        const float x = x0_ + static_cast<float>(column) * c, y = y0_ + static_cast<float>(row) * c;
        // Neighbouring cells are 17 seeds apart, which leaves room for the s + 1 to s + 4 used
        // inside a cell without touching the next cell's seed.
        const std::uint64_t s = seed_ + 1000 + static_cast<std::uint64_t>(row * landgen::kGridCount + column) * 17;
        Rng rng(s);
        switch (LookOf(code)) {
          case Look::grove:
            // Centres between 0.25 and 0.75 with a radius up to 0.22 keep the crowns inside their
            // cell, from 0.03 to 0.97.
            for (int k = 0; k < 3; ++k)
              crowns.Disc(x + c * rng.Range(0.25f, 0.75f), y + c * rng.Range(0.25f, 0.75f),
                          c * rng.Range(0.15f, 0.22f));
            break;
          case Look::cliff:
            for (float k : {0.3f, 0.62f})
              BrushLine(hatching, {{x + c * (k - 0.15f), y + c * 0.8f}, {x + c * (k + 0.18f), y + c * 0.25f}},
                        c * 0.07f, s);
            break;
          case Look::water:
            BrushLine(ripples,
                      {{x + c * 0.2f, y + c * 0.5f},
                       {x + c * 0.4f, y + c * 0.4f},
                       {x + c * 0.6f, y + c * 0.55f},
                       {x + c * 0.8f, y + c * 0.45f}},
                      c * 0.06f, s);
            break;
          case Look::bridge: {
            // The planks run along the passage, across the water on either side.
            const bool streamRunsNorthSouth =
                LookOf(land_.At(column, row - 1)) == Look::water || LookOf(land_.At(column, row + 1)) == Look::water;
            // Water above or below means the stream runs up and down, so the planks run left to
            // right. Otherwise, also when neither of those cells is water, they run top to bottom.
            // The planks reach 0.05 of a cell past each end to meet the next cell.
            if (streamRunsNorthSouth) {
              RoundedRect(planks, x - c * 0.05f, y + c * 0.22f, c * 1.1f, c * 0.56f, c * 0.05f);
              BrushLine(plankEdges, {{x, y + c * 0.22f}, {x + c, y + c * 0.22f}}, c * 0.06f, s);
              BrushLine(plankEdges, {{x, y + c * 0.78f}, {x + c, y + c * 0.78f}}, c * 0.06f, s + 1);
            } else {
              RoundedRect(planks, x + c * 0.22f, y - c * 0.05f, c * 0.56f, c * 1.1f, c * 0.05f);
              BrushLine(plankEdges, {{x + c * 0.22f, y}, {x + c * 0.22f, y + c}}, c * 0.06f, s);
              BrushLine(plankEdges, {{x + c * 0.78f, y}, {x + c * 0.78f, y + c}}, c * 0.06f, s + 1);
            }
            break;
          }
          case Look::plaza:
            BrushRing(rings, x + c * 0.5f, y + c * 0.5f, c * 0.2f, c * 0.07f, s, 0.5f);
            break;
          case Look::treasury: {
            const float a = c * 0.2f, b = c * 0.8f;
            RoundedRect(gold, x + a, y + a, b - a, b - a, c * 0.04f);
            // Three sides drawn; the door's side stays open.
            const Point nw{x + a, y + a}, ne{x + b, y + a}, se{x + b, y + b}, sw{x + a, y + b};
            const auto side = [&](Point p, Point q, std::uint64_t k) {
              BrushLine(goldEdges, {p, q}, c * 0.07f, s + k, 0.1f);
            };
            // The code letter names the door's side: 'N' leaves out the top edge and draws the
            // other three.
            if (code != 'N') side(nw, ne, 1);
            if (code != 'E') side(ne, se, 2);
            if (code != 'S') side(se, sw, 3);
            if (code != 'W') side(sw, nw, 4);
            break;
          }
          case Look::house:
            BrushLine(ridges, {{x + c * 0.2f, y + c * 0.5f}, {x + c * 0.8f, y + c * 0.5f}}, c * 0.07f, s);
            break;
          default:
            break;
        }
      }
    }
    const std::uint64_t seed = seed_;
    // The order of these calls matters where marks share a cell: planks go under their edges, and
    // the gold under its outline.
    canvas.Paint(crowns, [&](int px, int py) { return InkAt(Mix(colours_.grove, palette::kInk, 0.5f), px, py, seed); });
    canvas.Paint(hatching, Mix(colours_.cliff, palette::kPaperLight, 0.35f).WithAlpha(0.45f));
    canvas.Paint(ripples, palette::kPaperLight.WithAlpha(0.4f));
    canvas.Paint(planks, [&](int px, int py) { return Wash(kPlank, px, py, 31); });
    canvas.Paint(plankEdges, palette::kInk.WithAlpha(0.75f));
    canvas.Paint(rings, palette::kInk.WithAlpha(0.6f));
    canvas.Paint(gold,
                 [&](int px, int py) { return Wash(Mix(palette::kGold, palette::kPaperLight, 0.3f), px, py, 32); });
    canvas.Paint(goldEdges, palette::kInk.WithAlpha(0.8f));
    canvas.Paint(ridges, palette::kPaperLight.WithAlpha(0.3f));
  }

 private:
  static constexpr float kWobble = 0.09f;  // of a cell: how far the brush moves a border
  static constexpr float kEdge = 0.07f;    // of a cell: the width of the inked edge of a wall
  // Held by reference, so the land must outlive the painter.
  const landgen::Land& land_;
  float x0_, y0_, cell_;
  std::uint64_t seed_;
  LookColours colours_;
  Colour ground_;
};

}  // namespace

Colour LandGroundTone(const landgen::Land& land) {
  return FromRgb(land.style.ground);
}

void PaintLandCells(Canvas& canvas, const landgen::Land& land, float x0, float y0, float side, std::uint64_t seed) {
  const CellPainter painter(land, x0, y0, side, seed);
  // The cells are painted opaque and would hide the marks if they came second.
  painter.PaintCells(canvas);
  painter.PaintMarks(canvas);
}

}  // namespace qf::artgen
