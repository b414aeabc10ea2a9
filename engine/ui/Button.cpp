/*
 * Adds press, release and click events on top of Selectable's pointer handling. Presses and clicks
 * need an interactable, enabled button; a release only needs its pointer to be in pressedBy_.
 */
#include "engine/ui/Button.h"

#include <algorithm>

namespace qf {

void Button::OnPointerDown(PointerEventData& e) {
  if (!IsInteractable() || !isActiveAndEnabled()) return;
  Selectable::OnPointerDown(e);
  onPress.Invoke(gameObject());
}

void Button::OnPointerUp(PointerEventData& e) {
  // Looked up before the base handler runs, so the answer does not depend on what that does to the
  // list.
  const bool wasPressedByThis = std::find(pressedBy_.begin(), pressedBy_.end(), e.pointerId) != pressedBy_.end();
  Selectable::OnPointerUp(e);
  // A release always follows its press, even if the button turned non-interactable meanwhile.
  if (wasPressedByThis) onRelease.Invoke(gameObject());
}

void Button::OnPointerClick(PointerEventData& /*e*/) {
  // Checked again at click time: a button disabled between press and lift sends onRelease but no
  // onClick.
  if (!IsInteractable() || !isActiveAndEnabled()) return;
  onClick.Invoke(gameObject());
}

void Button::Fields(FieldVisitor& v) {
  Selectable::Fields(v);
  onClick.BindFields(v, "onClick");
  onPress.BindFields(v, "onPress");
  onRelease.BindFields(v, "onRelease");
}

}  // namespace qf
