#pragma once
// Chinese characters rasterised with FreeType from WenQuanYi Micro Hei and roughened so that they
// read as brush glyphs rather than printed text.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string_view>

#include "tools/artgen/Canvas.h"

namespace qf::artgen {

class GlyphPainter {
 public:
  // Throws std::runtime_error when the font cannot be opened.
  explicit GlyphPainter(const std::filesystem::path& fontFile);
  ~GlyphPainter();
  GlyphPainter(const GlyphPainter&) = delete;
  GlyphPainter& operator=(const GlyphPainter&) = delete;

  // Draws the character into the mask with its ink box centred at (cx, cy), about `size` pixels
  // tall. `weight` thickens the strokes (in fractions of the size); the seed roughens the edges.
  // Returns false when the font has no such character.
  bool Draw(Mask& mask, char32_t character, float cx, float cy, float size, float weight, std::uint64_t seed);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

// The first Unicode character of a UTF-8 text (0 for an empty or broken text).
char32_t FirstCodepoint(std::string_view utf8);

}  // namespace qf::artgen
