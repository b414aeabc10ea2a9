#pragma once
// Tweens of interface nodes: anchored position, size and colour. Header only, so the tween module
// itself does not depend on the interface module; code that includes this links engine_ui.

#include "engine/tween/Tweens.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace qf::tween {

inline std::shared_ptr<Tweener<Vec2>> AnchorPos(RectTransform& rt, const Vec2& end, float duration) {
  RectTransform* r = &rt;  // the tween dies with its target, so r is alive whenever it is used
  return AnchorPos(
      Ref<Object>(r), [r] { return r->anchoredPosition(); }, [r](const Vec2& v) { r->SetAnchoredPosition(v); }, end,
      duration);
}

inline std::shared_ptr<Tweener<float>> AnchorPosX(RectTransform& rt, float endX, float duration) {
  RectTransform* r = &rt;
  return AnchorPosX(
      Ref<Object>(r), [r] { return r->anchoredPosition(); }, [r](const Vec2& v) { r->SetAnchoredPosition(v); }, endX,
      duration);
}

// The size along the anchors (sizeDelta when both anchors coincide).
inline std::shared_ptr<Tweener<Vec2>> Size(RectTransform& rt, const Vec2& end, float duration) {
  RectTransform* r = &rt;
  return Size(
      Ref<Object>(r), [r] { return r->rect().size(); }, [r](const Vec2& v) { r->SetSize(v); }, end, duration);
}

inline std::shared_ptr<Tweener<Vec4>> Color(Graphic& g, const Vec4& end, float duration) {
  Graphic* p = &g;
  return Color(
      Ref<Object>(p), [p] { return p->color; }, [p](const Vec4& c) { p->color = c; }, end, duration);
}

inline std::shared_ptr<Tweener<float>> Fade(Graphic& g, float endAlpha, float duration) {
  Graphic* p = &g;
  return Fade(
      Ref<Object>(p), [p] { return p->color; }, [p](const Vec4& c) { p->color = c; }, endAlpha, duration);
}

}  // namespace qf::tween
