#pragma once
// Keyboard and gamepad focus. Of the focus scopes on screen (UiFocusScope) the one drawn last holds
// the focus; its controls are the selectables inside it that are shown and interactable (controls
// of a nested scope belong to that scope). Each input phase, after the pointer events:
//  - a scope that takes the focus focuses its firstSelected, or else its first control; a focused
//    control that goes away (hidden, destroyed, no longer interactable) hands the focus on the same way;
//  - Up/Down/Left/Right or the d-pad move the focus to the nearest control in that direction (no
//    wrapping); on a slider the arrows along its axis change its value by a tenth of its range;
//  - Enter (Return, keypad Enter) or A presses the focused control while held and clicks it when let
//    go, as a finger would; Escape or B presses the scope's cancel button. A press counts only when
//    it began in the same scope, so the key that opened a window does not also act on it;
//  - while a scope holds the focus, key bindings and stick bindings of controls outside it do
//    nothing: the keys serve the window on top.
// The focused control is marked with a frame once a focus key has been used, and the mark goes
// when a finger or the mouse touches the screen; a press of a control of the scope also focuses it.

#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/draw2d/UiDrawList.h"

namespace qf {

class GameObject;
class Input;
class Selectable;
class UiFocusScope;

// How the focus mark looks: a 9-sliced picture (border in picture pixels) spread `padding`
// reference units around the control, or a plain frame `thickness` units wide when there is no
// picture.
struct UiFocusStyle {
  std::string sprite;
  Vec4 border{0.0f};
  Vec4 color{0.722f, 0.196f, 0.165f, 1.0f};  // cinnabar
  float padding = 12.0f;
  float thickness = 6.0f;
};

class UiFocus {
 public:
  UiFocusStyle style;

  void AddScope(UiFocusScope* scope);
  void RemoveScope(UiFocusScope* scope);

  // The scope holding the focus (drawn last among the shown scopes), or null.
  UiFocusScope* ActiveScope() const;
  // Whether the object is inside the scope and not inside another scope nested in it.
  static bool BelongsTo(const GameObject& object, const UiFocusScope& scope);
  // The controls the focus moves between, in tree order.
  static std::vector<Selectable*> Controls(const UiFocusScope& scope);

  Selectable* focused() const { return focused_.get(); }
  void SetFocus(Selectable* control);
  bool markerVisible() const { return markerVisible_ && static_cast<bool>(focused_); }

  // The input phase's focus work (see above).
  void Process(Input& input);
  // A finger or the mouse went down on `hit` (null for empty screen).
  void OnPointerDown(GameObject* hit);
  // Whether a binding on this object may act now.
  bool AllowsBinding(const GameObject& object) const;
  // The mark around the focused control, appended to the frame's list.
  void AppendMarker(UiDrawList& list) const;

 private:
  // Follows a change of the scope on top, or of the focused control: returns the active scope.
  UiFocusScope* Validate();
  void Refocus(UiFocusScope* scope);
  void Move(Vec2 direction, UiFocusScope& scope);
  void PressSubmit(bool down, UiFocusScope* scope);
  void PressCancel(bool down, UiFocusScope* scope);

  std::vector<UiFocusScope*> scopes_;
  Ref<UiFocusScope> lastScope_;
  Ref<Selectable> focused_;
  Ref<GameObject> submitPressed_;  // the control Enter or A holds down
  Ref<UiFocusScope> submitScope_;
  Ref<UiFocusScope> cancelScope_;  // where the held Escape or B began
  bool markerVisible_ = false;
};

}  // namespace qf
