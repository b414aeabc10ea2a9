/*
 * Passes a node's pointer events on to listeners. For press, release and drag, the handler set in
 * code runs first with the full event, then the UiEvent, which carries only the node and, for
 * press and release, a bool.
 */
#include "engine/ui/EventTrigger.h"

namespace qf {

void EventTrigger::OnPointerDown(PointerEventData& e) {
  // Tested first because calling an empty std::function throws.
  if (pointerDown) pointerDown(e);
  onPointerDown.Invoke(gameObject(), true);
}
void EventTrigger::OnPointerUp(PointerEventData& e) {
  if (pointerUp) pointerUp(e);
  onPointerUp.Invoke(gameObject(), false);
}
void EventTrigger::OnPointerClick(PointerEventData&) {
  onPointerClick.Invoke(gameObject());
}
void EventTrigger::OnBeginDrag(PointerEventData&) {
  onBeginDrag.Invoke(gameObject());
}
void EventTrigger::OnDrag(PointerEventData& e) {
  if (drag) drag(e);
  onDrag.Invoke(gameObject());
}
void EventTrigger::OnEndDrag(PointerEventData&) {
  onEndDrag.Invoke(gameObject());
}

// Binds only the UiEvents; pointerDown, pointerUp and drag have to be set from code.
void EventTrigger::Fields(FieldVisitor& v) {
  onPointerDown.BindFields(v, "onPointerDown");
  onPointerUp.BindFields(v, "onPointerUp");
  onPointerClick.BindFields(v, "onPointerClick");
  onBeginDrag.BindFields(v, "onBeginDrag");
  onDrag.BindFields(v, "onDrag");
  onEndDrag.BindFields(v, "onEndDrag");
}

}  // namespace qf
