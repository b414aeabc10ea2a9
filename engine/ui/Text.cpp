#include "engine/ui/Text.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Fields.h"
#include "engine/text/TextService.h"
#include "engine/ui/UiJson.h"

namespace qf {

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
  Key key{text_, px, boxSize, alignment, wrap, lineSpacing, atlas->generation()};
  if (!(key == key_)) {
    TextSettings settings;
    settings.pixelSize = px;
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
}

}  // namespace qf
