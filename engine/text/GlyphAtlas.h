#pragma once
// Glyphs rasterised on first use into one CPU texture (alpha only, a byte per pixel) that starts
// small and doubles when full. Nothing is baked ahead: a CJK text only costs the characters it shows.

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/Math.h"
#include "engine/draw2d/UiDrawList.h"
#include "engine/text/Font.h"

namespace qf {

struct AtlasGlyph {
  GlyphMetrics metrics;
  // Pixel rectangle of the bitmap in the atlas (x right, y down from the top row).
  int x = 0;
  int y = 0;
};

class GlyphAtlas {
 public:
  explicit GlyphAtlas(std::shared_ptr<Font> font, int initialSize = 256, int maximumSize = 4096);

  Font& font() const { return *font_; }
  const std::shared_ptr<Font>& fontPtr() const { return font_; }

  // The glyph at a pixel size, rasterised into the atlas if it is not there yet.
  const AtlasGlyph& Get(char32_t codepoint, int pixelSize);
  bool Contains(char32_t codepoint, int pixelSize) const;
  size_t glyphCount() const { return glyphs_.size(); }

  // Texture coordinates of a glyph's bitmap in the draw list's convention (UiQuad: v grows upwards,
  // uvMin at the bottom-left corner).
  void Uv(const AtlasGlyph& glyph, Vec2& uvMin, Vec2& uvMax) const;

  const UiTexture& texture() const { return texture_; }
  // Changes whenever the texture is resized (texture coordinates computed before are then stale).
  std::uint64_t generation() const { return generation_; }
  // Forgets every glyph and empties the texture (keeps its size).
  void Clear();

 private:
  bool Place(int width, int height, int& x, int& y);
  // Doubles the width (wider) or the height, the other when that one is at the maximum.
  bool Grow(bool wider);

  std::shared_ptr<Font> font_;
  int maximumSize_;
  UiTexture texture_;
  std::unordered_map<std::uint64_t, AtlasGlyph> glyphs_;
  // Shelf packing: rows of glyphs filled left to right, each row as tall as the glyph that opened
  // it; a glyph goes to the lowest row it fits (up to twice its height), or a new row below.
  struct Shelf {
    int y;
    int height;
    int x;  // where the next glyph goes
  };
  std::vector<Shelf> shelves_;
  int shelvesBottom_ = 0;
  std::uint64_t generation_ = 1;
  bool warnedFull_ = false;
};

}  // namespace qf
