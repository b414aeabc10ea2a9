#pragma once
// A press-and-hold attack control of the HUD: stage durations and attack kind come from the
// template; the press state is kept here for the control's behaviour.

#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace game {

class PlayerO;

class ChangAn : public qf::Component {
 public:
  // Set by the template.
  std::vector<float> pings{0.5f};
  int attackType = 0;

  // Filled at run time.
  int pingsIndex = 0;
  bool IsStart = false;
  std::function<void(int)> onTrigger;
  std::function<void()> endTrigger;
  bool currentAnimationIsPressing = false;
  qf::Ref<PlayerO> playerO;
  std::function<void(ChangAn*)> onPointDown;

  // Press: tells the HUD, marks the press and starts stage timing.
  void PointDown();
  // true starts (or restarts) timing the current stage; false is the release and delivers the
  // number of stages completed.
  void LongPress(bool bStart);
  // Back to idle; the result receivers are dropped.
  void Reset();
  // Per frame: completes a stage whose time has run out; after the last one, delivers the result.
  void OnPressing();

  void Update() override { OnPressing(); }
  void Start() override;
  void Fields(qf::FieldVisitor& v) override;

 private:
  float LastTime = 0.0f;  // game time at which the current stage began; 0 when idle
  void Deliver();
};

}  // namespace game
