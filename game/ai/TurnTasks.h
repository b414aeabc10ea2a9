#pragma once
// Turning the owner: steadily towards a target (AimAction), at once to face a target
// (LookAtObjXY), or by quarter turns (LookAtDiretion).

#include "engine/bt/Task.h"
#include "engine/core/Ref.h"
#include "game/ai/SharedVariables.h"

namespace game::bt {

// Each update, while the owner's forward is 1° or more off the ground-plane direction to the
// target, it turns towards it by at most 2°. Always Running (an archer aims while it draws).
class AimAction : public qf::Action {
 public:
  static constexpr float kToleranceDegrees = 1.0f;
  static constexpr float kStepDegrees = 2.0f;

  SharedGameObject target;

  void Fields(qf::TaskFields& f) override;
  qf::TaskStatus OnUpdate() override;
};

// The target is taken when the task starts; each update MyEntity turns to face its ground
// position at its own height: Success. No MyEntity: Failure; no target: Running.
class LookAtObjXY : public qf::Action {
 public:
  SharedGameObject MyEntity;
  SharedGameObject targetEntity;

  void Fields(qf::TaskFields& f) override;
  void OnStart() override;
  qf::TaskStatus OnUpdate() override;

 private:
  qf::Ref<qf::GameObject> target_;
};

// With both set, logs Direction and turns SharedEntity's Euler angles by Direction × 90 degrees
// (each component counts quarter turns). Success in every case.
class LookAtDiretion : public qf::Action {
 public:
  SharedGameObject SharedEntity;
  SharedVector3 Direction;

  void Fields(qf::TaskFields& f) override;
  qf::TaskStatus OnUpdate() override;
};

}  // namespace game::bt
