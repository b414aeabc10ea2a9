#pragma once
// Pointer events of a node as UI events, for nodes that are not buttons (a joystick pad, a drag
// area): press, release, click and drag, each with listeners in code or calls in templates.
// onPointerDown/onPointerUp pass true/false as their value, so one operation taking a bool can
// serve both.

#include "engine/core/Component.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/UiEvent.h"

namespace qf {

class EventTrigger : public Component,
                     public IPointerDownHandler,
                     public IPointerUpHandler,
                     public IPointerClickHandler,
                     public IBeginDragHandler,
                     public IDragHandler,
                     public IEndDragHandler {
 public:
  UiEvent<bool> onPointerDown;
  UiEvent<bool> onPointerUp;
  UiEvent<> onPointerClick;
  UiEvent<> onBeginDrag;
  UiEvent<> onDrag;
  UiEvent<> onEndDrag;
  // Handlers in code that need the event itself (position, finger).
  std::function<void(PointerEventData&)> pointerDown, pointerUp, drag;

  void OnPointerDown(PointerEventData& e) override;
  void OnPointerUp(PointerEventData& e) override;
  void OnPointerClick(PointerEventData& e) override;
  void OnBeginDrag(PointerEventData& e) override;
  void OnDrag(PointerEventData& e) override;
  void OnEndDrag(PointerEventData& e) override;
  void Fields(FieldVisitor& v) override;
};

}  // namespace qf
