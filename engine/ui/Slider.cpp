/*
 * Maps a value between two limits to anchors on a fill and a handle, and pointer positions back to
 * a value. Both directions go through the normalized 0 to 1 value, and Set is where a value is
 * limited, stored, shown and announced.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"

namespace qf {

NLOHMANN_JSON_SERIALIZE_ENUM(SliderDirection, {{SliderDirection::LeftToRight, "LeftToRight"},
                                               {SliderDirection::RightToLeft, "RightToLeft"},
                                               {SliderDirection::BottomToTop, "BottomToTop"},
                                               {SliderDirection::TopToBottom, "TopToBottom"}})

namespace {
bool Reversed(SliderDirection d) {
  return d == SliderDirection::RightToLeft || d == SliderDirection::TopToBottom;
}
int Axis(SliderDirection d) {
  return d == SliderDirection::LeftToRight || d == SliderDirection::RightToLeft ? 0 : 1;
}
}  // namespace

float Slider::normalizedValue() const {
  if (maxValue == minValue) return 0.0f;
  // Also works with swapped limits: from 10 to 0, the value 4 gives -6 / -10 = 0.6.
  return std::clamp((value_ - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

void Slider::Set(float v, bool notify) {
  // std::clamp needs its lower bound first, so swapped limits are sorted.
  const float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
  v = std::clamp(v, lo, hi);
  if (wholeNumbers) v = std::round(v);
  if (v == value_) {
    // The limits or direction may have changed even though the value did not, so the visuals are
    // refreshed, but no event is sent.
    UpdateVisuals();
    return;
  }
  value_ = v;
  UpdateVisuals();
  // Comes last, so listeners find the new value and visuals in place.
  if (notify) onValueChanged.Invoke(gameObject(), value_);
}

void Slider::UpdateVisuals() {
  const int axis = Axis(direction);
  const float t = normalizedValue();
  if (RectTransform* fill = fillRect.get()) {
    Vec2 aMin = fill->anchorMin(), aMax = fill->anchorMax();
    if (Reversed(direction)) {
      // Only the anchors on the sliding axis change. A reversed slider at 0.25 fills from 0.75 to
      // 1.
      aMin[axis] = 1.0f - t;
      aMax[axis] = 1.0f;
    } else {
      aMin[axis] = 0.0f;
      aMax[axis] = t;
    }
    fill->SetAnchors(aMin, aMax);
  }
  if (RectTransform* handle = handleRect.get()) {
    Vec2 aMin = handle->anchorMin(), aMax = handle->anchorMax();
    aMin[axis] = aMax[axis] = Reversed(direction) ? 1.0f - t : t;
    handle->SetAnchors(aMin, aMax);
  }
}

void Slider::FromPointer(Vec2 screen) {
  // The handle moves within its parent's rectangle (the slide area), else within the slider.
  RectTransform* area = &RectOf(*gameObject());
  if (RectTransform* handle = handleRect.get())
    if (Transform* p = handle->gameObject()->transform().parent())
      if (auto* r = p->gameObject()->GetComponent<RectTransform>()) area = r;
  const UiRect rect = area->ScreenRect();
  const int axis = Axis(direction);
  const float size = rect.size()[axis];
  if (size <= 0.0f) return;
  // In an area from 100 to 300, a pointer at 150 gives 0.25, or 0.75 when reversed.
  float t = std::clamp((screen[axis] - rect.min[axis]) / size, 0.0f, 1.0f);
  if (Reversed(direction)) t = 1.0f - t;
  SetNormalizedValue(t);
}

void Slider::OnPointerDown(PointerEventData& e) {
  // Checked here as well because the base method merely returns, and the value would still move.
  if (!IsInteractable() || !isActiveAndEnabled()) return;
  Selectable::OnPointerDown(e);
  FromPointer(e.position);
}

void Slider::OnDrag(PointerEventData& e) {
  if (!IsInteractable() || !isActiveAndEnabled()) return;
  FromPointer(e.position);
}

void Slider::Awake() {
  Selectable::Awake();
  // Brings a loaded value into range and places the visuals without notifying listeners.
  Set(value_, false);
}

void Slider::Fields(FieldVisitor& v) {
  Selectable::Fields(v);
  v("minValue", minValue);
  v("maxValue", maxValue);
  v("wholeNumbers", wholeNumbers);
  v("direction", direction);
  v("value", value_);
  v("fillRect", fillRect);
  v("handleRect", handleRect);
  onValueChanged.BindFields(v, "onValueChanged");
}

}  // namespace qf
