/*
 * Queues quads for the UI draw list, copying the context's turn, pivot and clip rectangle into
 * each one.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiJson.h"

namespace qf {

RectTransform& Graphic::rectTransform() const {
  return RectOf(*gameObject());
}

void Graphic::Awake() {
  // Called for its side effect: the node gets a RectTransform if it has none.
  RectOf(*gameObject());
}

void Graphic::Fields(FieldVisitor& v) {
  ColorField(v, "color", color);
  v("raycastTarget", raycastTarget);
}

void Graphic::AddQuad(UiDrawContext& ctx, Vec2 min, Vec2 max, Vec2 uvMin, Vec2 uvMax, Vec4 color,
                      const UiTexture* texture) {
  if (color.a <= 0.0f) return;
  // The corners are given before turning, so this comparison holds only at angle 0; a turned quad
  // is queued with its clip data instead.
  if (ctx.clip && ctx.angle == 0.0f &&
      (max.x <= ctx.clipRect.min.x || min.x >= ctx.clipRect.max.x || max.y <= ctx.clipRect.min.y ||
       min.y >= ctx.clipRect.max.y))
    return;
  UiQuad q;
  q.min = min;
  q.max = max;
  q.uvMin = uvMin;
  q.uvMax = uvMax;
  q.color = color;
  q.texture = texture;
  q.angle = ctx.angle;
  q.pivot = ctx.pivot;
  q.clip = ctx.clip;
  q.clipMin = ctx.clipRect.min;
  q.clipMax = ctx.clipRect.max;
  ctx.list->quads.push_back(q);
}

}  // namespace qf
