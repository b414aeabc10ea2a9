#pragma once
// A jump back (or forward) to a distance from the target. At the start the owner turns to face the
// target's ground position and measures how far it is from maxDistance; over `time` seconds it then
// moves along its back by that much (forwards when it already stands farther than maxDistance), and
// ends maxDistance from where the target stood. Without a target it jumps about its own place
// (maxDistance back).

#include "engine/bt/Task.h"
#include "engine/core/Math.h"
#include "game/ai/SharedVariables.h"

namespace game::bt {

class BackJump : public qf::Action {
 public:
  SharedGameObject targetEntity;
  SharedEnemyC myEnemyC;
  SharedFloat maxDistance;
  SharedFloat time;

  void Fields(qf::TaskFields& f) override;
  void OnStart() override;
  qf::TaskStatus OnUpdate() override;

 private:
  float length_ = 0.0f;   // how far to go along the back
  float elapsed_ = 0.0f;  // seconds of the jump so far
};

}  // namespace game::bt
