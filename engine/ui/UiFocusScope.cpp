/*
 * Registers a scope with the UI's focus while it is enabled; leaving goes through Find, since the
 * UI may be gone by then.
 */
#include "engine/ui/UiFocusScope.h"

#include "engine/core/Fields.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiSystem.h"

namespace qf {

void UiFocusScope::OnEnable() {
  UiSystem::Current().focus().AddScope(this);
}

void UiFocusScope::OnDisable() {
  if (auto* ui = UiSystem::Find()) ui->focus().RemoveScope(this);
}

void UiFocusScope::Fields(FieldVisitor& v) {
  v("firstSelected", firstSelected);
  v("cancelButton", cancelButton);
}

}  // namespace qf
