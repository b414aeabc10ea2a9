#pragma once
// A push button: onPress when a pointer goes down on it, onRelease when that pointer lifts
// (wherever it is), onClick when it lifts over the button again. A button that is not
// interactable sends nothing.

#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace qf {

class Button : public Selectable, public IPointerClickHandler {
 public:
  UiEvent<> onClick;
  UiEvent<> onPress;
  UiEvent<> onRelease;

  void OnPointerDown(PointerEventData& e) override;
  void OnPointerUp(PointerEventData& e) override;
  void OnPointerClick(PointerEventData& e) override;
  void Fields(FieldVisitor& v) override;
};

}  // namespace qf
