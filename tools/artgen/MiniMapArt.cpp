// The battle HUD's minimap: each land's grid picture (Texture/Map/Map<id>GridSprite, one cell per
// 20 pixels, north at the top, the picture spanning exactly the grid), the marker every team and
// the player are shown by, and the paper frame drawn round the map.

#include "tools/artgen/ArtContext.h"
#include "tools/artgen/Brush.h"
#include "tools/artgen/LandArt.h"
#include "tools/artgen/Rng.h"

namespace qf::artgen {

namespace {

constexpr int kGridSpriteSide = 400;

// A teardrop pointing up in white, ringed in ink: the HUD tints the white to the team's colour and
// turns the marker of a moving character the way it faces.
void PaintMarker(ArtContext& context) {
  constexpr int size = 64;
  Canvas canvas(size, size);
  const auto shape = [](Mask& mask, float grow) {
    mask.Disc(32, 38, 18 + grow);
    mask.Polygon({32, 3 - grow * 1.4f, 49 + grow, 32, 15 - grow, 32});
  };
  Mask outline(size, size), fill(size, size);
  shape(outline, 0.0f);
  shape(fill, -4.5f);
  canvas.Paint(outline, palette::kInk);
  canvas.Paint(fill, Colour{1.0f, 1.0f, 1.0f, 1.0f});
  context.Save("Texture/UI/MiniMapMarker", canvas);
}

// A band of paper 20 pixels wide with an ink line along its inner edge and the red seal in its
// lower-right corner, clear inside: drawn 9-sliced (64 px borders) 20 units round the map.
void PaintFrame(ArtContext& context) {
  const std::uint64_t seed = HashName("MiniMapFrame");
  constexpr int size = 256;
  constexpr float band = 20;
  Canvas canvas(size, size);
  Mask outer(size, size), inner(size, size);
  RoundedRect(outer, 1, 1, size - 2, size - 2, 8);
  RoundedRect(inner, band + 2, band + 2, size - 2 * band - 4, size - 2 * band - 4, 0);
  Mask paper = outer;
  paper.Subtract(inner);
  PaintPaper(canvas, paper, seed);
  Mask lines(size, size);
  BrushFrame(lines, band, band, size - 2 * band, size - 2 * band, 4, seed + 1);
  BrushFrame(lines, 4, 4, size - 8, size - 8, 2, seed + 2);
  lines.Clip(outer);
  canvas.Paint(lines, [seed](int x, int y) { return InkAt(palette::kInk.WithAlpha(0.9f), x, y, seed); });
  PaintSeal(canvas, context.glyphs, size - band * 0.5f - 1, size - band * 0.5f - 1, band - 4, U'风', seed + 3);
  context.Save("Texture/UI/MiniMapFrame", canvas);
}

}  // namespace

void PaintMiniMapPictures(ArtContext& context, const std::vector<landgen::Land>& lands) {
  for (const landgen::Land& land : lands) {
    Canvas canvas(kGridSpriteSide, kGridSpriteSide);
    PaintLandCells(canvas, land, 0, 0, kGridSpriteSide, HashName("MiniMap" + std::to_string(land.id)));
    context.Save("Texture/Map/Map" + std::to_string(land.id) + "GridSprite", canvas);
  }
  PaintMarker(context);
  PaintFrame(context);
}

}  // namespace qf::artgen
