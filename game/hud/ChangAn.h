#pragma once
// A press-and-hold attack control of the HUD: stage durations and attack kind come from the
// template; the press state is kept here for the control's behaviour. The player installs its
// result receivers and restarts its timing through the HoldAttackControl base.

#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/combat/PlayerControls.h"

namespace game {

class PlayerO;

class ChangAn : public HoldAttackControl {
 public:
  // Set by the template: pings and attackType of HoldAttackControl.

  // Filled at run time (with onTrigger of HoldAttackControl).
  int pingsIndex = 0;
  bool IsStart = false;
  std::function<void()> endTrigger;
  bool currentAnimationIsPressing = false;
  qf::Ref<PlayerO> playerO;
  std::function<void(ChangAn*)> onPointDown;

  // Press: tells the HUD, marks the press and starts stage timing.
  void PointDown();
  // true starts (or restarts) timing the current stage; false is the release and delivers the
  // number of stages completed.
  void LongPress(bool bStart) override;
  // Back to idle; the result receivers are dropped.
  void Reset();
  // Per frame: completes a stage whose time has run out; after the last one, delivers the result.
  void OnPressing();

  void Update() override { OnPressing(); }
  // Connects the own button and takes the player from the game manager.
  void Start() override;
  void Fields(qf::FieldVisitor& v) override;

 private:
  float LastTime = 0.0f;  // game time at which the current stage began; 0 when idle
  void Deliver();
};

}  // namespace game
