/*
 * Enters key and stick bindings in the UI's lists while they are enabled, for the input phase to
 * poll. Disabling uses Find because the UI may already be torn down, and then there is no list to
 * leave.
 */
#include "engine/ui/UiKeyBinding.h"

#include "engine/core/Fields.h"
#include "engine/ui/UiSystem.h"

namespace qf {

void UiKeyBinding::OnEnable() {
  UiSystem::Current().AddKeyBinding(this);
}
void UiKeyBinding::OnDisable() {
  if (auto* ui = UiSystem::Find()) ui->RemoveKeyBinding(this);
}

void UiKeyBinding::Fields(FieldVisitor& v) {
  v("keys", keys);
  v("padButtons", padButtons);
}

void UiStickBinding::OnEnable() {
  UiSystem::Current().AddStickBinding(this);
}
void UiStickBinding::OnDisable() {
  if (auto* ui = UiSystem::Find()) ui->RemoveStickBinding(this);
}

void UiStickBinding::Fields(FieldVisitor& v) {
  v("horizontalAxis", horizontalAxis);
  v("verticalAxis", verticalAxis);
  v("fingerId", fingerId);
  v("deadZone", deadZone);
}

}  // namespace qf
