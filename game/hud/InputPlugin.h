#pragma once
// Follows the joystick's finger: the joystick names the finger (currentTouchID) and this tracker
// reads its position and phase every frame. One instance for the game.

#include <vector>

#include "engine/core/Math.h"
#include "engine/input/Touch.h"

namespace qf {
class Input;
}

namespace game {

class InputPlugin {
 public:
  static InputPlugin& Instance();

  int currentTouchID() const { return currentTouchID_; }
  void currentTouchID(int id) { currentTouchID_ = id; }

  // One frame of tracking; the joystick runs it after choosing its finger.
  void Update(const qf::Input& input);
  // Quits the application.
  static void ExitGame();
  // Back to the state of a new game (a new level's HUD, tests).
  void Reset();

  qf::Vec2 _pointPosition{0.0f};
  bool _pressDown = false;
  bool _pressUp = false;
  bool _isPressing = false;

 private:
  int currentTouchID_ = -1;
};

}  // namespace game
