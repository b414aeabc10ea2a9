/*
 * Turns UTF-8 text into positioned, textured quads. The text is decoded, BreakLines splits it
 * using the font's advances and kerning, and LayoutText then walks each line with a pen that
 * repeats the same sums, so drawn and measured widths agree. Glyphs enter the atlas in a pass of
 * their own before any texture coordinates are taken. The layout records the atlas generation, and
 * RefreshUvs renews the coordinates once that has changed.
 */
#include "engine/text/TextLayout.h"

#include <cmath>

#include "engine/text/LineBreaker.h"
#include "engine/text/Utf8.h"

namespace qf {

namespace {
// The step must match how LayoutText moves its pen, or aligned lines would be placed by a wrong
// width.
std::vector<LineSpan> Lines(Font& font, std::u32string_view text, int pixelSize, float maxWidth) {
  return BreakLines(text, maxWidth, [&font, pixelSize](char32_t previous, char32_t c) {
    float step = font.Metrics(c, pixelSize).advance;
    if (previous) step += font.Kerning(previous, c, pixelSize);
    return step;
  });
}

// Spacing applies only between lines: ascender 30, descender -10, line height 44 and spacing 1
// give 40 for one line and 84 for two.
float TextHeight(const LineMetrics& m, size_t lineCount, float lineSpacing) {
  if (lineCount == 0) return 0.0f;
  return (m.ascender - m.descender) + static_cast<float>(lineCount - 1) * m.lineHeight * lineSpacing;
}

// Column and Row rely on TextAnchor listing its values row by row, three to a row: MiddleRight is
// 5, so column 2 and row 1.
int Column(TextAnchor a) {
  return static_cast<int>(a) % 3;
}  // 0 left, 1 centre, 2 right
int Row(TextAnchor a) {
  return static_cast<int>(a) / 3;
}  // 0 upper, 1 middle, 2 lower
}  // namespace

Vec2 MeasureText(Font& font, std::string_view utf8, int pixelSize, float maxWidth, float lineSpacing) {
  const std::u32string text = DecodeUtf8(utf8);
  const auto lines = Lines(font, text, pixelSize, maxWidth);
  float width = 0.0f;
  for (const auto& l : lines) width = std::max(width, l.width);
  return {width, TextHeight(font.Lines(pixelSize), lines.size(), lineSpacing)};
}

TextLayout LayoutText(GlyphAtlas& atlas, std::string_view utf8, const TextSettings& settings, Vec2 boxMin,
                      Vec2 boxMax) {
  TextLayout out;
  LayoutText(atlas, utf8, settings, boxMin, boxMax, out);
  return out;
}

void LayoutText(GlyphAtlas& atlas, std::string_view utf8, const TextSettings& settings, Vec2 boxMin, Vec2 boxMax,
                TextLayout& out) {
  out.glyphs.clear();
  out.lines.clear();
  out.size = Vec2(0.0f);
  // Points at the atlas's own member, which keeps its address when the atlas grows, so the layout
  // must not outlive the atlas.
  out.texture = &atlas.texture();
  Font& font = atlas.font();
  const int px = std::max(settings.pixelSize, 1);
  const std::u32string text = DecodeUtf8(utf8);
  // With an infinite width only newlines end a line. A box without width still makes progress, as
  // BreakLines accepts a line's first drawn character however wide it is.
  const float maxWidth = settings.wrap ? std::max(boxMax.x - boxMin.x, 0.0f) : std::numeric_limits<float>::infinity();
  const auto spans = Lines(font, text, px, maxWidth);
  const LineMetrics metrics = font.Lines(px);

  for (const auto& s : spans) out.size.x = std::max(out.size.x, s.width);
  out.size.y = TextHeight(metrics, spans.size(), settings.lineSpacing);

  float top = boxMax.y;
  // For a box from 0 to 100 and text 40 high, top is 70, leaving 30 above and below.
  if (Row(settings.alignment) == 1) top = (boxMin.y + boxMax.y + out.size.y) * 0.5f;
  if (Row(settings.alignment) == 2) top = boxMin.y + out.size.y;

  // Rasterise first: the atlas may grow while glyphs are added, which moves texture coordinates.
  for (const auto& s : spans)
    for (size_t i = s.begin; i < s.end; ++i)
      if (!IsBreakingSpace(text[i]) && text[i] != U'\r') atlas.Get(text[i], px);

  // Every glyph drawn here was stored by the pass above, so Get only looks it up and the atlas
  // cannot grow between two Uv calls.
  for (size_t lineIndex = 0; lineIndex < spans.size(); ++lineIndex) {
    const LineSpan& s = spans[lineIndex];
    TextLine line;
    line.firstGlyph = out.glyphs.size();
    line.width = s.width;
    // Whole pixels keep glyph bitmaps sharp.
    line.baseline =
        std::round(top - metrics.ascender - static_cast<float>(lineIndex) * metrics.lineHeight * settings.lineSpacing);
    float pen = boxMin.x;
    if (Column(settings.alignment) == 1) pen = (boxMin.x + boxMax.x - s.width) * 0.5f;
    if (Column(settings.alignment) == 2) pen = boxMax.x - s.width;
    pen = std::round(pen);
    char32_t previous = 0;
    for (size_t i = s.begin; i < s.end; ++i) {
      const char32_t c = text[i];
      if (c == U'\r') continue;
      if (previous) pen += font.Kerning(previous, c, px);
      previous = c;
      // The advance comes from the font because spaces are never put in the atlas but still move
      // the pen.
      const GlyphMetrics& m = font.Metrics(c, px);
      if (!IsBreakingSpace(c)) {
        const AtlasGlyph& g = atlas.Get(c, px);
        if (g.metrics.width > 0 && g.metrics.height > 0) {
          PositionedGlyph pg;
          pg.codepoint = c;
          pg.line = static_cast<int>(lineIndex);
          // Only the quad is rounded; the pen keeps its fraction so that rounding errors don't add
          // up along the line.
          const float x0 = std::round(pen) + static_cast<float>(g.metrics.bearingX);
          const float y1 = line.baseline + static_cast<float>(g.metrics.bearingY);
          pg.min = Vec2(x0, y1 - static_cast<float>(g.metrics.height));
          pg.max = Vec2(x0 + static_cast<float>(g.metrics.width), y1);
          atlas.Uv(g, pg.uvMin, pg.uvMax);
          out.glyphs.push_back(pg);
        }
      }
      pen += m.advance;
    }
    // Counts quads, so spaces and glyphs without a bitmap are left out.
    line.glyphCount = out.glyphs.size() - line.firstGlyph;
    out.lines.push_back(line);
  }
  out.atlasGeneration = atlas.generation();
}

// Positions stay as they are, so pixelSize must be the size the text was laid out with.
void RefreshUvs(GlyphAtlas& atlas, TextLayout& layout, int pixelSize) {
  for (auto& g : layout.glyphs) atlas.Uv(atlas.Get(g.codepoint, pixelSize), g.uvMin, g.uvMax);
  layout.atlasGeneration = atlas.generation();
  layout.texture = &atlas.texture();
}

}  // namespace qf
