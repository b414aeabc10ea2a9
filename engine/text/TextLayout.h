#pragma once
// Text layout: measures, wraps, aligns and breaks lines, producing one positioned quad per visible
// glyph. Positions are in pixels with y up (screen space); the box is the text's rectangle.

#include <cstdint>
#include <limits>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/text/GlyphAtlas.h"

namespace qf {

enum class TextAnchor {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight,
};

struct TextSettings {
  int pixelSize = 32;
  float lineSpacing = 1.0f;  // multiplies the font's line height
  TextAnchor alignment = TextAnchor::UpperLeft;
  // Wrap lines longer than the box's width; otherwise they run past its edges.
  bool wrap = true;
};

struct PositionedGlyph {
  char32_t codepoint = 0;
  Vec2 min{0.0f};    // bottom-left corner
  Vec2 max{0.0f};    // top-right corner
  Vec2 uvMin{0.0f};  // atlas texture coordinates at min and max, as in UiQuad
  Vec2 uvMax{0.0f};
  int line = 0;
};

struct TextLine {
  size_t firstGlyph = 0;  // index into TextLayout::glyphs
  size_t glyphCount = 0;
  float width = 0.0f;
  float baseline = 0.0f;  // y of the baseline
};

struct TextLayout {
  std::vector<PositionedGlyph> glyphs;
  std::vector<TextLine> lines;
  Vec2 size{0.0f};  // width of the longest line, height of all lines
  // The atlas generation the texture coordinates belong to (see GlyphAtlas::generation).
  std::uint64_t atlasGeneration = 0;
  const UiTexture* texture = nullptr;
};

// Size of a text once wrapped at maxWidth (no wrapping when infinite). Rasterises nothing.
Vec2 MeasureText(Font& font, std::string_view utf8, int pixelSize,
                 float maxWidth = std::numeric_limits<float>::infinity(), float lineSpacing = 1.0f);

// Lays a text out in a box (min, max), rasterising any glyph not yet in the atlas.
TextLayout LayoutText(GlyphAtlas& atlas, std::string_view utf8, const TextSettings& settings, Vec2 boxMin, Vec2 boxMax);
// Same, into an existing layout (reuses its storage).
void LayoutText(GlyphAtlas& atlas, std::string_view utf8, const TextSettings& settings, Vec2 boxMin, Vec2 boxMax,
                TextLayout& out);

// Recomputes texture coordinates after the atlas grew.
void RefreshUvs(GlyphAtlas& atlas, TextLayout& layout, int pixelSize);

}  // namespace qf
