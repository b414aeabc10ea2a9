#pragma once
// A land's grid painted in ink from its layout (tools/landgen/Lands.json): the same cells the game
// reads, so the minimap and the campaign map always match the level. Open ground is light paper
// in the land's ground colour, roads a little warmer, city floors and gates grey, plazas light
// paving with a small ring, treasury sites gold with their door side open; walls are dark: rocks,
// dunes and reed banks in the land's rock colour, cliffs hatched, groves with tree crowns, city
// walls, houses and ruins in ink; water is blue with ripples, and a bridge lays light planks
// across it. Borders between cells wobble a little, as a brush would draw them, but never by more
// than a tenth of a cell, so a cell's middle always shows what the cell is.

#include <cstdint>

#include "tools/artgen/Canvas.h"
#include "tools/landgen/LandLayout.h"

namespace qf::artgen {

// Paints the land's 20 x 20 cells into the square at (x0, y0) of side `side` pixels, row 0 at the
// top (north) and column 0 on the left (west). Pixels outside the square are left as they are.
void PaintLandCells(Canvas& canvas, const landgen::Land& land, float x0, float y0, float side, std::uint64_t seed);

// The land's light ground tone, as its open cells show it.
Colour LandGroundTone(const landgen::Land& land);

}  // namespace qf::artgen
