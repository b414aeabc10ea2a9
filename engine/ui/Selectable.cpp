/*
 * Tracks which pointers hold a control and tints its target graphic to match. Presses, releases,
 * disabling and SetInteractable each end in ApplyTint, which derives the colour afresh from the
 * current state.
 */
#include "engine/ui/Selectable.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiJson.h"

namespace qf {

void Selectable::SetInteractable(bool value) {
  interactable_ = value;
  ApplyTint();
}

bool Selectable::IsInteractable() const {
  if (!interactable_) return false;
  // The walk starts at the control's own object, so a group there counts too.
  for (const Transform* t = &gameObject()->transform(); t; t = t->parent())
    if (auto* g = t->gameObject()->GetComponent<CanvasGroup>(); g && !g->interactable) return false;
  return true;
}

void Selectable::OnPointerDown(PointerEventData& e) {
  if (!IsInteractable()) return;
  // An id is stored once, even if pressed twice.
  if (std::find(pressedBy_.begin(), pressedBy_.end(), e.pointerId) == pressedBy_.end())
    pressedBy_.push_back(e.pointerId);
  ApplyTint();
}

void Selectable::OnPointerUp(PointerEventData& e) {
  // Not guarded by IsInteractable, so a control blocked while held still lets go.
  pressedBy_.erase(std::remove(pressedBy_.begin(), pressedBy_.end(), e.pointerId), pressedBy_.end());
  ApplyTint();
}

void Selectable::ApplyTint() {
  Graphic* g = targetGraphic.get();
  if (!g) return;
  g->SetTint(!IsInteractable() ? disabledColor : isPressed() ? pressedColor : normalColor);
}

void Selectable::Awake() {
  // A graphic that is already set is kept.
  if (!targetGraphic) targetGraphic = Ref<Graphic>(GetComponent<Graphic>());
  ApplyTint();
}

void Selectable::OnDisable() {
  pressedBy_.clear();
  ApplyTint();
}

void Selectable::Fields(FieldVisitor& v) {
  v("interactable", interactable_);
  v("targetGraphic", targetGraphic);
  ColorField(v, "normalColor", normalColor);
  ColorField(v, "pressedColor", pressedColor);
  ColorField(v, "disabledColor", disabledColor);
}

}  // namespace qf
