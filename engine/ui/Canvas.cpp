/*
 * Registers the canvas with the UI system while enabled and fits its rectangle to the screen.
 * FitScreen takes the scale from ScaleFor, then sizes the rectangle in reference units so that
 * scale times size gives the screen in pixels.
 */
#include "engine/ui/Canvas.h"

#include <cmath>

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace qf {

float Canvas::ScaleFor(Vec2 screen) const {
  // Keeps zero or negative sizes out of the division and the logarithms.
  if (referenceResolution.x <= 0.0f || referenceResolution.y <= 0.0f || screen.x <= 0.0f || screen.y <= 0.0f)
    return 1.0f;
  const float logW = std::log2(screen.x / referenceResolution.x);
  const float logH = std::log2(screen.y / referenceResolution.y);
  const float m = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
  // For 3840 x 1080 against 1920 x 1080, logW is 1 and logH 0: a match of 0 gives 2, 1 gives 1,
  // and 0.5 gives about 1.41.
  return std::exp2(logW + (logH - logW) * m);
}

void Canvas::FitScreen(Vec2 screen) {
  scaleFactor_ = ScaleFor(screen);
  RectTransform& r = RectOf(*gameObject());
  Transform& t = gameObject()->transform();
  // The canvas node covers the screen: pivot at its centre, scaled to pixels.
  if (t.localScale() != Vec3(scaleFactor_, scaleFactor_, 1.0f)) t.SetLocalScale(Vec3(scaleFactor_, scaleFactor_, 1.0f));
  if (r.anchorMin() != Vec2(0.0f) || r.anchorMax() != Vec2(0.0f)) r.SetAnchors(Vec2(0.0f), Vec2(0.0f));
  if (r.pivot() != Vec2(0.5f)) r.SetPivot(Vec2(0.5f));
  // A 1280 x 720 screen at scale 2/3 gets a size of 1920 x 1080. Like the lines around it, this
  // calls the setter only on a change, so a steady screen causes no writes.
  if (r.sizeDelta() != screen / scaleFactor_) r.SetSizeDelta(screen / scaleFactor_);
  if (r.anchoredPosition() != screen * 0.5f) r.SetAnchoredPosition(screen * 0.5f);
}

void Canvas::Awake() {
  RectOf(*gameObject());
}
void Canvas::OnEnable() {
  UiSystem::Current().AddCanvas(this);
}
void Canvas::OnDisable() {
  // Uses Find so that disabling the canvas is harmless when no UI system exists.
  if (auto* ui = UiSystem::Find()) ui->RemoveCanvas(this);
}

void Canvas::Fields(FieldVisitor& v) {
  v("sortingOrder", sortingOrder);
  v("referenceResolution", referenceResolution);
  v("matchWidthOrHeight", matchWidthOrHeight);
}

}  // namespace qf
