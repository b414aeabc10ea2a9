#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Engine.h"
#include "engine/core/Fields.h"
#include "engine/text/TextService.h"
#include "engine/ui/UiJson.h"

namespace qf {

namespace {

// The largest pixel size from `pixelSize` down to `minPixelSize` at which the text fits the box
// (wrapped at its width when wrap is on); the minimum when none does.
int FittedPixelSize(Font& font, const std::string& text, int pixelSize, int minPixelSize, Vec2 box, bool wrap,
                    float lineSpacing) {
  const float maxWidth = wrap ? box.x : std::numeric_limits<float>::infinity();
  int size = pixelSize;
  while (size > minPixelSize) {
    const Vec2 need = MeasureText(font, text, size, maxWidth, lineSpacing);
    if (need.x <= box.x && need.y <= box.y) break;
    // Text scales about linearly with its size: jump close to the fit, then step down to it.
    const float ratio = std::min(need.x > 0.0f ? box.x / need.x : 1.0f, need.y > 0.0f ? box.y / need.y : 1.0f);
    size = std::max(minPixelSize, std::min(size - 1, static_cast<int>(std::floor(static_cast<float>(size) * ratio))));
  }
  return size;
}

}  // namespace

Vec2 Text::PreferredSize(float maxWidth) const {
  Font* font = Engine::Current().Service<TextService>().font();
  if (!font) return Vec2(0.0f);
  return MeasureText(*font, text_, fontSize, maxWidth, lineSpacing);
}

void Text::Draw(UiDrawContext& ctx) {
  if (text_.empty()) return;
  GlyphAtlas* atlas = Engine::Current().Service<TextService>().atlas();
  if (!atlas) return;
  const int px = std::max(1, static_cast<int>(std::lround(static_cast<float>(fontSize) * ctx.pixelScale)));
  const Vec2 boxSize = ctx.screenRect.size();
  const int minPx =
      bestFit ? std::clamp(static_cast<int>(std::lround(static_cast<float>(minFontSize) * ctx.pixelScale)), 1, px) : 0;
  Key key{text_, px, boxSize, alignment, wrap, lineSpacing, minPx, atlas->generation()};
  if (!(key == key_)) {
    Font* font = Engine::Current().Service<TextService>().font();
    TextSettings settings;
    settings.pixelSize = bestFit && font ? FittedPixelSize(*font, text_, px, minPx, boxSize, wrap, lineSpacing) : px;
    drawnPixelSize_ = settings.pixelSize;
    settings.alignment = alignment;
    settings.wrap = wrap;
    settings.lineSpacing = lineSpacing;
    LayoutText(*atlas, text_, settings, Vec2(0.0f), boxSize, layout_);
    key.atlasGeneration = atlas->generation();  // the layout may have grown the atlas
    key_ = std::move(key);
  }
  // Whole-pixel offsets keep glyphs sharp when the label moves.
  const Vec2 offset(std::round(ctx.screenRect.min.x), std::round(ctx.screenRect.min.y));
  layoutOrigin_ = offset;
  Vec4 c = drawColor();
  c.a *= ctx.alpha;
  for (const PositionedGlyph& g : layout_.glyphs)
    AddQuad(ctx, g.min + offset, g.max + offset, g.uvMin, g.uvMax, c, layout_.texture);
}

void Text::Fields(FieldVisitor& v) {
  Graphic::Fields(v);
  v("text", text_);
  v("fontSize", fontSize);
  v("alignment", alignment);
  v("wrap", wrap);
  v("lineSpacing", lineSpacing);
  v("bestFit", bestFit);
  v("minFontSize", minFontSize);
}

}  // namespace qf
