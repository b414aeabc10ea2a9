// The land plates under Texture/Map/: each of the ten lands as a brushed island of its own ground
// colour holding the land's grid, painted from the same layout the level is built from, with marks
// on either side of the grid that say what lies around the land. The plates are light, because the
// campaign map tints them red once a land is unified.

#include <cmath>
#include <fstream>
#include <numbers>

#include <nlohmann/json.hpp>

#include "tools/artgen/ArtContext.h"
#include "tools/artgen/Brush.h"
#include "tools/artgen/LandArt.h"
#include "tools/artgen/Noise.h"
#include "tools/artgen/Rng.h"

namespace qf::artgen {

namespace {
constexpr float kTau = 2.0f * std::numbers::pi_v<float>;

enum class Marks { mountains, bamboo, pines, dunes, reeds, ruins };

// What lies round the land, by its style: its hills and mountains, its forest, dunes or marsh.
Marks MarksOf(const landgen::LandStyle& style) {
  if (style.surroundings == "dunes") return Marks::dunes;
  if (style.surroundings == "marsh") return Marks::reeds;
  if (style.surroundings == "forest") return style.grove == "bamboo" ? Marks::bamboo : Marks::pines;
  if (style.cityWall == "ruined") return Marks::ruins;
  return Marks::mountains;
}

// One mark at each of the points, each a little jittered.
void PaintMarks(Mask& marks, Marks kind, const std::vector<Point>& at, float unit, Rng& rng, std::uint64_t seed) {
  for (std::size_t i = 0; i < at.size(); ++i) {
    const float x = at[i].x + rng.Signed() * unit * 0.25f;
    const float y = at[i].y + rng.Signed() * unit * 0.25f;
    const std::uint64_t s = seed + static_cast<std::uint64_t>(i) * 31;
    const float u = unit * rng.Range(0.5f, 0.8f);
    switch (kind) {
      case Marks::mountains:
        BrushLine(marks,
                  {{x - u, y + u * 0.5f},
                   {x - u * 0.2f, y - u * 0.6f},
                   {x + u * 0.3f, y},
                   {x + u * 0.7f, y - u * 0.3f},
                   {x + u * 1.2f, y + u * 0.5f}},
                  u * 0.14f, s);
        break;
      case Marks::bamboo:
        for (int k = 0; k < 3; ++k) {
          const float bx = x + static_cast<float>(k) * u * 0.3f;
          BrushLine(marks, {{bx, y + u * 0.6f}, {bx + u * 0.05f, y - u * 0.7f}}, u * 0.1f,
                    s + static_cast<std::uint64_t>(k));
        }
        break;
      case Marks::pines:
        marks.Polygon({x, y - u * 0.8f, x + u * 0.45f, y + u * 0.3f, x - u * 0.45f, y + u * 0.3f});
        BrushLine(marks, {{x, y + u * 0.2f}, {x, y + u * 0.6f}}, u * 0.1f, s);
        break;
      case Marks::dunes:
        BrushLine(marks, {{x - u, y}, {x - u * 0.5f, y - u * 0.25f}, {x, y}, {x + u * 0.5f, y - u * 0.25f}, {x + u, y}},
                  u * 0.1f, s);
        break;
      case Marks::reeds:
        for (int k = -1; k <= 1; ++k)
          BrushLine(marks, {{x, y + u * 0.5f}, {x + static_cast<float>(k) * u * 0.35f, y - u * 0.5f}}, u * 0.08f,
                    s + static_cast<std::uint64_t>(k + 2));
        break;
      case Marks::ruins:
        BrushLine(marks, {{x - u * 0.6f, y + u * 0.4f}, {x - u * 0.6f, y - u * 0.3f}, {x, y - u * 0.3f}}, u * 0.12f, s);
        BrushLine(marks, {{x + u * 0.2f, y + u * 0.4f}, {x + u * 0.6f, y + u * 0.4f}}, u * 0.12f, s + 1);
        break;
    }
  }
}

// The island: a brushed coast round the land's grid, which sits in its middle, with marks left and
// right of the grid.
Canvas PaintLand(const landgen::Land& land, int w, int h) {
  const std::uint64_t seed = HashName("Land" + std::to_string(land.id));
  Rng rng(seed);
  const float cx = static_cast<float>(w) * 0.5f, cy = static_cast<float>(h) * 0.5f;
  const float rx = static_cast<float>(w) * 0.453f, ry = static_cast<float>(h) * 0.46f;
  std::vector<Point> coast;
  constexpr int kSteps = 160;
  for (int i = 0; i < kSteps; ++i) {
    const float a = kTau * static_cast<float>(i) / kSteps;
    const float n = FractalNoise(seed, std::cos(a) * 1.8f + 10, std::sin(a) * 1.8f + 10, 4);
    const float r = 0.92f + 0.16f * n;
    coast.push_back({cx + rx * r * std::cos(a), cy + ry * r * std::sin(a)});
  }
  std::vector<float> xy;
  for (const auto& p : coast) xy.insert(xy.end(), {p.x, p.y});
  Canvas canvas(w, h);
  Mask area(w, h);
  area.Polygon(xy);
  const Colour ground = LandGroundTone(land);
  canvas.Paint(area, [&](int x, int y) {
    const float shade = FractalNoise(seed + 1, static_cast<float>(x) / 60.0f, static_cast<float>(y) / 60.0f, 3);
    return Mix(Scale(ground, 0.92f + 0.14f * shade), PaperAt(x, y, seed), 0.25f);
  });
  // The grid fits inside the island's narrowest coast: a square of 0.65 of the height.
  const float side = std::floor(static_cast<float>(h) * 0.65f);
  const float left = std::floor(cx - side * 0.5f), top = std::floor(cy - side * 0.5f);
  PaintLandCells(canvas, land, left, top, side, seed + 5);
  Mask frame(w, h);
  BrushFrame(frame, left, top, side, side, side * 0.012f, seed + 6);
  canvas.Paint(frame, palette::kInk.WithAlpha(0.8f));

  const float unit = static_cast<float>(std::min(w, h)) * 0.1f;
  const float margin = (cx - side * 0.5f - (cx - rx * 0.92f)) * 0.5f;
  const float xl = left - margin, xr = left + side + margin;
  Mask marks(w, h);
  PaintMarks(marks, MarksOf(land.style),
             {{xl, cy - side * 0.22f},
              {xl + unit * 0.2f, cy + side * 0.2f},
              {xr, cy - side * 0.2f},
              {xr - unit * 0.2f, cy + side * 0.22f}},
             unit, rng, seed + 2);
  canvas.Paint(marks, palette::kInk.WithAlpha(0.7f));
  coast.push_back(coast.front());
  Mask outline(w, h);
  BrushLine(outline, coast, unit * 0.1f, seed + 4, 0.02f);
  canvas.Paint(outline, [seed](int x, int y) { return InkAt(palette::kInk.WithAlpha(0.85f), x, y, seed); });
  return canvas;
}
}  // namespace

void PaintMapPlates(ArtContext& context, const std::filesystem::path& catalogueRoot,
                    const std::vector<landgen::Land>& lands) {
  for (const landgen::Land& land : lands) {
    const std::string id = std::to_string(land.id);
    context.Save("Texture/Map/Map" + id + "Plate", PaintLand(land, 600, 400));
    // The level-selection bar shows the picture the land's record names.
    std::ifstream in(catalogueRoot / "Map" / "MapData" / ("MapData" + id + ".json"));
    if (!in) continue;
    auto record = nlohmann::json::parse(in, nullptr, false);
    if (!record.is_object() || !record.contains("spriteName") || !record["spriteName"].is_string()) continue;
    const auto spriteName = record["spriteName"].get<std::string>();
    if (spriteName.empty() || spriteName == "Map" + id + "Plate") continue;
    context.Save("Texture/Map/" + spriteName, PaintLand(land, 300, 200));
  }
}

}  // namespace qf::artgen
