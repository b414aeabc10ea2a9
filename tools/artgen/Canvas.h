#pragma once
// An RGBA picture in floating point (straight alpha) and a coverage mask. Shapes are first drawn
// into a mask (stamps keep the larger coverage, so overlapping brush dabs do not darken) and the
// mask is then painted onto the canvas in one colour or a colour that varies per pixel.

#include <cstdint>
#include <functional>
#include <vector>

#include "tools/artgen/Colour.h"

namespace qf::artgen {

class Mask {
 public:
  Mask(int width, int height) : width_(width), height_(height), cover_(static_cast<std::size_t>(width * height), 0) {}

  int width() const { return width_; }
  int height() const { return height_; }
  float At(int x, int y) const { return cover_[Index(x, y)]; }
  // Keeps the larger of the present and the new coverage.
  void Raise(int x, int y, float coverage);
  void Set(int x, int y, float coverage) { cover_[Index(x, y)] = coverage; }

  // An anti-aliased filled disc.
  void Disc(float cx, float cy, float radius, float strength = 1.0f);
  // A line of discs from a to b whose radius goes from ra to rb: the unit of every brush stroke.
  void Capsule(float ax, float ay, float bx, float by, float ra, float rb, float strength = 1.0f);
  // An anti-aliased filled polygon (even-odd rule), vertices in pixels.
  void Polygon(const std::vector<float>& xy);
  // Removes coverage where the other mask has it (for cut-outs such as a seal's carved glyph).
  void Subtract(const Mask& other);
  // Multiplies coverage by the other mask's: keeps only what lies inside it.
  void Clip(const Mask& other);
  // 1 - coverage everywhere: the outside of a shape.
  Mask Inverted() const;

 private:
  std::size_t Index(int x, int y) const { return static_cast<std::size_t>(y * width_ + x); }
  int width_, height_;
  std::vector<float> cover_;
};

class Canvas {
 public:
  Canvas(int width, int height) : width_(width), height_(height), pixels_(static_cast<std::size_t>(width * height)) {
    for (auto& p : pixels_) p = Colour{0, 0, 0, 0};
  }

  int width() const { return width_; }
  int height() const { return height_; }
  const Colour& At(int x, int y) const { return pixels_[static_cast<std::size_t>(y * width_ + x)]; }
  Colour& At(int x, int y) { return pixels_[static_cast<std::size_t>(y * width_ + x)]; }

  // Composites colour over the pixel with the given coverage (0..1).
  void Blend(int x, int y, const Colour& colour, float coverage);
  void Paint(const Mask& mask, const Colour& colour);
  void Paint(const Mask& mask, const std::function<Colour(int x, int y)>& colourAt);
  // Multiplies every alpha by the mask (for clipping a painted area to a shape).
  void Clip(const Mask& mask);

  // 8-bit RGBA rows, top row first; fully transparent pixels are written as zero.
  std::vector<std::uint8_t> ToRgba8() const;
  std::vector<std::uint8_t> EncodePng() const;

 private:
  int width_, height_;
  std::vector<Colour> pixels_;
};

}  // namespace qf::artgen
