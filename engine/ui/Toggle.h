#pragma once
// An on/off switch. A click flips it; in a toggle group at most one member is on, and unless the
// group allows switching off, clicking the member that is on leaves it on. The checkmark graphic
// shows while on.

#include <vector>

#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace qf {

class ToggleGroup;

class Toggle : public Selectable, public IPointerClickHandler {
 public:
  Ref<Graphic> graphic;  // the checkmark
  UiEvent<bool> onValueChanged;

  bool isOn() const { return isOn_; }
  void SetIsOn(bool value) { Set(value, true); }
  void SetIsOnWithoutNotify(bool value) { Set(value, false); }

  ToggleGroup* group() const { return group_.get(); }
  void SetGroup(ToggleGroup* group);

  void OnPointerClick(PointerEventData& e) override;
  void Awake() override;
  void Start() override { ShowCheckmark(); }
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void Fields(FieldVisitor& v) override;

 private:
  friend class ToggleGroup;
  void Set(bool value, bool notify);
  void ShowCheckmark();

  bool isOn_ = false;
  Ref<ToggleGroup> group_;
  bool registered_ = false;
};

class ToggleGroup : public Component {
 public:
  bool allowSwitchOff = false;

  // Called by a member that turned on: every other member turns off.
  void NotifyToggleOn(Toggle& toggle, bool notify = true);
  bool AnyTogglesOn() const;
  std::vector<Toggle*> ActiveToggles() const;
  void SetAllTogglesOff(bool notify = true);
  const std::vector<Ref<Toggle>>& toggles() const { return toggles_; }

  void RegisterToggle(Toggle& toggle);
  void UnregisterToggle(Toggle& toggle);
  // Without allowSwitchOff a group with members keeps exactly one on (the first that is on, or the first).
  void EnsureValidState();

  void Start() override { EnsureValidState(); }
  void Fields(FieldVisitor& v) override;

 private:
  std::vector<Ref<Toggle>> toggles_;
};

}  // namespace qf
