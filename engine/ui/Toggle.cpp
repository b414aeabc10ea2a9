/*
 * Keeps a switch's on/off state, its checkmark and its group in step. Changes asked for through
 * Toggle go through Set, which checks the group's rule, updates the checkmark, has the group turn
 * the other members off and then raises the event. The group writes isOn_ of its members directly,
 * so its own changes skip that rule. A toggle is a group member only while registered_ is true,
 * which follows enabling, disabling and SetGroup.
 */
#include "engine/ui/Toggle.h"

#include <algorithm>

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"

namespace qf {

void Toggle::Set(bool value, bool notify) {
  if (value == isOn_) return;
  ToggleGroup* g = group_.get();
  // Without switch-off the group's last member that is on cannot be turned off directly.
  if (!value && g && registered_ && !g->allowSwitchOff) {
    bool another = false;
    // ActiveToggles may include this toggle itself, so only a different member that is on permits
    // switching off.
    for (Toggle* t : g->ActiveToggles()) another |= t != this;
    if (!another) return;
  }
  isOn_ = value;
  ShowCheckmark();
  // The state is already set here, so listeners of the members being turned off see this toggle
  // on, and its own event comes last.
  if (value && g && registered_) g->NotifyToggleOn(*this, notify);
  if (notify) onValueChanged.Invoke(gameObject(), isOn_);
}

void Toggle::ShowCheckmark() {
  if (Graphic* check = graphic.get()) check->SetEnabled(isOn_);
}

void Toggle::SetGroup(ToggleGroup* group) {
  if (group_.get() == group) return;
  if (ToggleGroup* old = group_.get(); old && registered_) old->UnregisterToggle(*this);
  registered_ = false;
  group_ = Ref<ToggleGroup>(group);
  // An inactive toggle only stores the group; OnEnable registers it later.
  if (group && isActiveAndEnabled()) {
    group->RegisterToggle(*this);
    registered_ = true;
    if (isOn_) group->NotifyToggleOn(*this);
  }
}

void Toggle::OnPointerClick(PointerEventData& /*e*/) {
  if (!IsInteractable() || !isActiveAndEnabled()) return;
  SetIsOn(!isOn_);
}

void Toggle::Awake() {
  Selectable::Awake();
  ShowCheckmark();
}

void Toggle::OnEnable() {
  if (ToggleGroup* g = group_.get(); g && !registered_) {
    g->RegisterToggle(*this);
    registered_ = true;
    // Joining by being enabled turns the other members off without events, unlike joining through
    // SetGroup.
    if (isOn_) g->NotifyToggleOn(*this, false);
  }
}

void Toggle::OnDisable() {
  Selectable::OnDisable();
  if (ToggleGroup* g = group_.get(); g && registered_) g->UnregisterToggle(*this);
  registered_ = false;
}

void Toggle::OnDestroy() {
  if (ToggleGroup* g = group_.get(); g && registered_) g->UnregisterToggle(*this);
  registered_ = false;
}

void Toggle::Fields(FieldVisitor& v) {
  Selectable::Fields(v);
  v("isOn", isOn_);
  v("graphic", graphic);
  v("group", group_);
  onValueChanged.BindFields(v, "onValueChanged");
}

void ToggleGroup::NotifyToggleOn(Toggle& toggle, bool notify) {
  // Loops over a copy because a listener may register or unregister toggles, which would
  // invalidate iterators into toggles_.
  for (const Ref<Toggle>& r : std::vector<Ref<Toggle>>(toggles_)) {
    Toggle* t = r.get();
    if (!t || t == &toggle || !t->isOn_) continue;
    t->isOn_ = false;
    t->ShowCheckmark();
    if (notify) t->onValueChanged.Invoke(t->gameObject(), false);
  }
}

bool ToggleGroup::AnyTogglesOn() const {
  return !ActiveToggles().empty();
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
  std::vector<Toggle*> out;
  for (const auto& r : toggles_)
    if (r && r->isOn_) out.push_back(r.get());
  return out;
}

// Does not consult allowSwitchOff, so the group can end up with no member on.
void ToggleGroup::SetAllTogglesOff(bool notify) {
  for (const auto& r : std::vector<Ref<Toggle>>(toggles_)) {
    Toggle* t = r.get();
    if (!t || !t->isOn_) continue;
    t->isOn_ = false;
    t->ShowCheckmark();
    if (notify) t->onValueChanged.Invoke(t->gameObject(), false);
  }
}

void ToggleGroup::RegisterToggle(Toggle& toggle) {
  for (const auto& r : toggles_)
    if (r.get() == &toggle) return;
  toggles_.emplace_back(&toggle);
}

void ToggleGroup::UnregisterToggle(Toggle& toggle) {
  // References whose toggle is gone are dropped in the same pass.
  toggles_.erase(
      std::remove_if(toggles_.begin(), toggles_.end(), [&](const Ref<Toggle>& r) { return !r || r.get() == &toggle; }),
      toggles_.end());
}

void ToggleGroup::EnsureValidState() {
  toggles_.erase(std::remove_if(toggles_.begin(), toggles_.end(), [](const Ref<Toggle>& r) { return !r; }),
                 toggles_.end());
  auto on = ActiveToggles();
  if (!allowSwitchOff && on.empty() && !toggles_.empty()) {
    Toggle* first = toggles_.front().get();
    first->isOn_ = true;
    first->ShowCheckmark();
    first->onValueChanged.Invoke(first->gameObject(), true);
    return;
  }
  // Starts at 1 to keep the earliest registered member that is on; this also applies when
  // allowSwitchOff is set.
  for (size_t i = 1; i < on.size(); ++i) {
    on[i]->isOn_ = false;
    on[i]->ShowCheckmark();
    on[i]->onValueChanged.Invoke(on[i]->gameObject(), false);
  }
}

void ToggleGroup::Fields(FieldVisitor& v) {
  v("allowSwitchOff", allowSwitchOff);
}

}  // namespace qf
