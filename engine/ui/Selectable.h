#pragma once
// Base of the controls a pointer operates (button, toggle, slider). While pressed, or when not
// interactable, it tints its target graphic (by default the graphic on its own object).

#include "engine/core/Component.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerEvents.h"

namespace qf {

class Selectable : public Component, public IPointerDownHandler, public IPointerUpHandler {
 public:
  Ref<Graphic> targetGraphic;
  Vec4 normalColor{1.0f};
  Vec4 pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
  Vec4 disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

  bool interactable() const { return interactable_; }
  void SetInteractable(bool value);
  // Interactable itself and not inside a canvas group that forbids interaction.
  bool IsInteractable() const;
  bool isPressed() const { return !pressedBy_.empty(); }

  void OnPointerDown(PointerEventData& e) override;
  void OnPointerUp(PointerEventData& e) override;

  void Awake() override;
  void OnDisable() override;
  void Fields(FieldVisitor& v) override;

 protected:
  void ApplyTint();
  // Pointer ids holding the control down (a finger and a key binding may both press it).
  std::vector<int> pressedBy_;

 private:
  bool interactable_ = true;
};

}  // namespace qf
