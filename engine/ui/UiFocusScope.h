#pragma once
// Marks a window (or a panel inside one) as a place where keyboard and gamepad focus moves between
// the controls: the arrows or the d-pad move the focus, Enter or A presses the focused control and
// Escape or B presses the scope's cancel button. Of the scopes on screen the one drawn last (the
// topmost window) holds the focus; a scope nested in another takes over while it is shown (a
// confirmation panel over its window), and its controls belong to it alone.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace qf {

class Button;
class Selectable;

class UiFocusScope : public Component {
 public:
  // The control focused when the scope takes the focus (the first control when unset or unusable).
  Ref<Selectable> firstSelected;
  // Pressed by Escape or B (nothing when unset).
  Ref<Button> cancelButton;

  void OnEnable() override;
  void OnDisable() override;
  void Fields(FieldVisitor& v) override;
};

}  // namespace qf
