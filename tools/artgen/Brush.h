#pragma once
// Ink-and-paper painting: brush discs, rings and strokes with ragged edges, rice paper, ink with
// uneven density, and the red seal. Every function takes a seed so that a picture is repeatable.

#include <cstdint>
#include <vector>

#include "tools/artgen/Canvas.h"

namespace qf::artgen {

struct Point {
  float x = 0, y = 0;
};

// A filled disc whose edge wobbles by up to `roughness` of the radius.
void InkDisc(Mask& mask, float cx, float cy, float radius, std::uint64_t seed, float roughness = 0.04f);

// A circle drawn in one brush movement (an ensō): thick where the brush lands, thin where it
// lifts, leaving a gap of `gap` radians.
void BrushRing(Mask& mask, float cx, float cy, float radius, float width, std::uint64_t seed, float gap = 0.35f);

// A stroke through the points, tapering at both ends, its width wobbling a little.
void BrushLine(Mask& mask, const std::vector<Point>& points, float width, std::uint64_t seed, float taper = 0.35f);

// Four strokes around the rectangle that overshoot a little at the corners, as a hand would.
void BrushFrame(Mask& mask, float x, float y, float w, float h, float width, std::uint64_t seed);

// A rounded rectangle (for panels, bars and toggles); `radius` is the corner radius.
void RoundedRect(Mask& mask, float x, float y, float w, float h, float radius);

// Ink of the given colour with uneven density, as ink soaks into paper.
Colour InkAt(const Colour& base, int x, int y, std::uint64_t seed);

// Warm rice paper with soft clouds and fine fibres, varying between the two paper tones.
Colour PaperAt(int x, int y, std::uint64_t seed);

// Paints paper into the mask's area of the canvas.
void PaintPaper(Canvas& canvas, const Mask& area, std::uint64_t seed);

class GlyphPainter;

// A square red seal centred at (cx, cy) with one carved character (paper-coloured).
void PaintSeal(Canvas& canvas, GlyphPainter& glyphs, float cx, float cy, float size, char32_t character,
               std::uint64_t seed);

}  // namespace qf::artgen
