#pragma once
// A value between minValue and maxValue set by pressing or dragging along the slider's rectangle.
// The fill rectangle's anchors follow the value (from the start edge), and the handle's anchors
// sit at the value.

#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace qf {

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

class Slider : public Selectable, public IDragHandler {
 public:
  float minValue = 0.0f;
  float maxValue = 1.0f;
  bool wholeNumbers = false;
  SliderDirection direction = SliderDirection::LeftToRight;
  Ref<RectTransform> fillRect;
  Ref<RectTransform> handleRect;
  UiEvent<float> onValueChanged;

  float value() const { return value_; }
  void SetValue(float v) { Set(v, true); }
  void SetValueWithoutNotify(float v) { Set(v, false); }
  float normalizedValue() const;
  void SetNormalizedValue(float t) { SetValue(minValue + (maxValue - minValue) * t); }

  void OnPointerDown(PointerEventData& e) override;
  void OnDrag(PointerEventData& e) override;
  void Awake() override;
  void Fields(FieldVisitor& v) override;

 private:
  void Set(float v, bool notify);
  void FromPointer(Vec2 screen);
  void UpdateVisuals();
  float value_ = 0.0f;
};

}  // namespace qf
