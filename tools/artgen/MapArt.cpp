// The land plates under Texture/Map/: each of the ten lands as a brushed island of its own ground
// colour with a few marks that say what grows or stands there. The plates are light, because the
// campaign map tints them red once a land is unified.

#include <cmath>
#include <fstream>
#include <numbers>

#include <nlohmann/json.hpp>

#include "tools/artgen/ArtContext.h"
#include "tools/artgen/Brush.h"
#include "tools/artgen/Noise.h"
#include "tools/artgen/Rng.h"

namespace qf::artgen {

namespace {
constexpr float kTau = 2.0f * std::numbers::pi_v<float>;

enum class Marks { mountains, bamboo, city, pines, dunes, reeds, ruins };

struct Land {
  Colour ground;
  Marks marks;
};

const Land kLands[10] = {
    {FromHex(0xD2B57A), Marks::mountains}, {FromHex(0xA9BC86), Marks::bamboo},    {FromHex(0xB9B5AA), Marks::city},
    {FromHex(0x8FA67F), Marks::pines},     {FromHex(0xC99878), Marks::mountains}, {FromHex(0xDCC895), Marks::dunes},
    {FromHex(0x94B0A5), Marks::reeds},     {FromHex(0xD3D9DA), Marks::mountains}, {FromHex(0xB89F73), Marks::ruins},
    {FromHex(0xA397AC), Marks::mountains},
};

void PaintMarks(Mask& marks, Marks kind, float cx, float cy, float unit, Rng& rng, std::uint64_t seed) {
  // One mark per cell of a 3 x 2 grid, jittered, so that marks never pile up; one cell stays empty.
  const int skipped = rng.Below(6);
  for (int i = 0; i < 6; ++i) {
    if (i == skipped) continue;
    const float x = cx + (static_cast<float>(i % 3) - 1.0f) * unit * 2.2f + rng.Signed() * unit * 0.5f;
    const float y = cy + (static_cast<float>(i / 3) - 0.5f) * unit * 2.0f + rng.Signed() * unit * 0.4f;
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
      case Marks::city: {
        const float h = u * 0.55f;
        BrushFrame(marks, x - h, y - h * 0.7f, h * 2, h * 1.4f, u * 0.1f, s);
        break;
      }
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

Canvas PaintLand(int land, int w, int h) {
  const std::uint64_t seed = HashName("Land" + std::to_string(land));
  Rng rng(seed);
  const float cx = static_cast<float>(w) * 0.5f, cy = static_cast<float>(h) * 0.5f;
  const float rx = static_cast<float>(w) * 0.44f, ry = static_cast<float>(h) * 0.42f;
  std::vector<Point> coast;
  constexpr int kSteps = 160;
  for (int i = 0; i < kSteps; ++i) {
    const float a = kTau * static_cast<float>(i) / kSteps;
    const float n = FractalNoise(seed, std::cos(a) * 1.8f + 10, std::sin(a) * 1.8f + 10, 4);
    const float r = 0.72f + 0.4f * n;
    coast.push_back({cx + rx * r * std::cos(a), cy + ry * r * std::sin(a)});
  }
  std::vector<float> xy;
  for (const auto& p : coast) xy.insert(xy.end(), {p.x, p.y});
  Canvas canvas(w, h);
  Mask area(w, h);
  area.Polygon(xy);
  const Colour ground = kLands[land].ground;
  canvas.Paint(area, [&](int x, int y) {
    const float shade = FractalNoise(seed + 1, static_cast<float>(x) / 60.0f, static_cast<float>(y) / 60.0f, 3);
    return Mix(Scale(ground, 0.92f + 0.14f * shade), PaperAt(x, y, seed), 0.25f);
  });
  const float unit = static_cast<float>(std::min(w, h)) * 0.12f;
  Mask marks(w, h);
  PaintMarks(marks, kLands[land].marks, cx, cy, unit, rng, seed + 2);
  // A river from the coast inwards, in thin indigo.
  Mask river(w, h);
  const Point& mouth = coast[static_cast<std::size_t>(rng.Below(kSteps))];
  BrushLine(river, {mouth, {(mouth.x + cx) * 0.5f + unit * 0.4f, (mouth.y + cy) * 0.5f - unit * 0.3f}, {cx, cy}},
            unit * 0.09f, seed + 3, 0.5f);
  canvas.Paint(river, palette::kIndigo.WithAlpha(0.55f));
  canvas.Paint(marks, palette::kInk.WithAlpha(0.7f));
  coast.push_back(coast.front());
  Mask outline(w, h);
  BrushLine(outline, coast, unit * 0.1f, seed + 4, 0.02f);
  canvas.Paint(outline, [seed](int x, int y) { return InkAt(palette::kInk.WithAlpha(0.85f), x, y, seed); });
  return canvas;
}
}  // namespace

void PaintMapPlates(ArtContext& context, const std::filesystem::path& catalogueRoot) {
  for (int land = 0; land < 10; ++land) {
    context.Save("Texture/Map/Map" + std::to_string(land) + "Plate", PaintLand(land, 600, 400));
    // The level-selection bar shows the picture the land's record names.
    std::ifstream in(catalogueRoot / "Map" / "MapData" / ("MapData" + std::to_string(land) + ".json"));
    if (!in) continue;
    auto record = nlohmann::json::parse(in, nullptr, false);
    if (!record.is_object() || !record.contains("spriteName") || !record["spriteName"].is_string()) continue;
    const auto spriteName = record["spriteName"].get<std::string>();
    if (spriteName.empty() || spriteName == "Map" + std::to_string(land) + "Plate") continue;
    context.Save("Texture/Map/" + spriteName, PaintLand(land, 300, 200));
  }
}

}  // namespace qf::artgen
