#pragma once
// Circling the target at the distance the owner stands from it. The owner's bearing around the
// target is measured from +z towards +x (x - cx = r sin θ, z - cz = r cos θ). Each update the
// bearing moves by `angle` degrees per second, increasing when RandomInt > 0 and decreasing
// otherwise, and the agent heads for the point at that bearing while the owner faces the target;
// once the bearing has moved `angle` degrees in all (about one second), the task succeeds. The
// centre is where the target stood when the circling began. Gravity is off while it circles; the
// agent goes off when the task ends.

#include "engine/bt/Task.h"
#include "engine/core/Math.h"
#include "game/ai/SharedVariables.h"

namespace game::bt {

class WalkAroundTarget : public qf::Action {
 public:
  SharedGameObject targetEntity;
  game::SharedEnemyC SharedEnemyC;
  SharedInt RandomInt;
  SharedFloat angle;

  void Fields(qf::TaskFields& f) override;
  void OnStart() override;
  qf::TaskStatus OnUpdate() override;
  void OnEnd() override;

  // The bearing reached so far, and the one the circling began at (degrees).
  float bearing() const { return theta_; }
  float startBearing() const { return theta0_; }

 private:
  qf::Vec3 centre_{0.0f};
  float radius_ = 0.0f;
  float theta0_ = 0.0f;
  float theta_ = 0.0f;
  float sign_ = 1.0f;
  bool circling_ = false;
};

}  // namespace game::bt
