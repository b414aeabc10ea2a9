#pragma once
// A text label: UTF-8, drawn with the game's font from the shared glyph atlas (glyphs rasterised on
// first use at the size they show on screen). Font size is in canvas units; alignment places the
// text in the rectangle, wrap breaks lines at its width, and "\n" always breaks. With bestFit a
// text too large for its rectangle is drawn smaller, down to minFontSize, until it fits.

#include <string>

#include "engine/text/TextLayout.h"
#include "engine/ui/Graphic.h"

namespace qf {

class Text : public Graphic {
 public:
  int fontSize = 28;
  TextAnchor alignment = TextAnchor::UpperLeft;
  bool wrap = true;
  float lineSpacing = 1.0f;
  bool bestFit = false;
  int minFontSize = 10;

  const std::string& text() const { return text_; }
  void SetText(std::string value) { text_ = std::move(value); }

  // Size the text needs at its font size, in canvas units (unwrapped when maxWidth is infinite).
  Vec2 PreferredSize(float maxWidth = std::numeric_limits<float>::infinity()) const;
  // The last layout drawn (screen pixels, relative to the rectangle's lower left corner), and the
  // pixel size it was drawn at, for tests and tools.
  const TextLayout& layout() const { return layout_; }
  int drawnPixelSize() const { return drawnPixelSize_; }

  void Draw(UiDrawContext& ctx) override;
  void Fields(FieldVisitor& v) override;

 private:
  std::string text_;
  TextLayout layout_;
  // What the cached layout was made from; the layout is relative to the rectangle's corner.
  struct Key {
    std::string text;
    int pixelSize = 0;
    Vec2 boxSize{-1.0f};
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wrap = true;
    float lineSpacing = 1.0f;
    int minPixelSize = 0;  // 0 without bestFit
    std::uint64_t atlasGeneration = 0;
    bool operator==(const Key&) const = default;
  } key_;
  Vec2 layoutOrigin_{0.0f};
  int drawnPixelSize_ = 0;
};

}  // namespace qf
