#pragma once
// The battle HUD's controls as the player uses them. The HUD (game/hud) builds its joystick and its
// press-and-hold attack buttons on these bases, so the player reads and drives them without
// knowing the HUD; the HUD hands its joystick to the player when it opens, and an attack button
// reaches the player as the argument of the bus event Attck1BtnDown.

#include <functional>
#include <vector>

#include "engine/core/Component.h"

namespace game {

// The virtual joystick (the HUD's Rocker).
class MovementStick : public qf::Component {
 public:
  bool isRocking = false;      // a finger drives the stick
  float angle = 0.0f;          // degrees (0 to 180) between screen-up and the drag direction
  float rocHorizontal = 0.0f;  // +1 when the drag points into the right half-plane, -1 otherwise

  // Every physics step, with the mover's action: the action runs only while the stick is held
  // away from its centre. The heading wanted is angle × rocHorizontal relative to the camera.
  virtual void RockerMove(const std::function<void()>& action) = 0;
};

// A press-and-hold attack button (the HUD's ChangAn).
class HoldAttackControl : public qf::Component {
 public:
  std::vector<float> pings{0.5f};  // stage durations in seconds
  int attackType = 0;              // the attack the player performs for this button
  // Receives the number of stages completed when the press ends (release, or the last stage);
  // cleared after every result, so a receiver is installed per press.
  std::function<void(int)> onTrigger;

  // true starts (or restarts) timing the current stage; false is the release and delivers the
  // number of stages completed.
  virtual void LongPress(bool bStart) = 0;
};

}  // namespace game
