#pragma once
// Sensing by geometry alone: a target within a view cone (WithinSight), and the direction and
// distance to a target kept up to date (GetTargetDistance, BattleStance, GetTargetXZDistance).

#include <string>
#include <vector>

#include "engine/bt/Task.h"
#include "engine/core/Ref.h"
#include "game/ai/SharedVariables.h"

namespace game::bt {

// Conditional. The objects tagged targetTag when the tree is loaded are the candidates; the first
// of them still there that stands at most 10 units away and within fieldOfViewAngle degrees of the
// owner's forward becomes target (its position targetPos): Success. None: Running.
class WithinSight : public qf::Conditional {
 public:
  static constexpr float kSightDistance = 10.0f;

  float fieldOfViewAngle = 0.0f;
  std::string targetTag;
  SharedGameObject target;
  SharedVector3 targetPos;

  void Fields(qf::TaskFields& f) override;
  void OnAwake() override;
  qf::TaskStatus OnUpdate() override;

 private:
  std::vector<qf::Ref<qf::GameObject>> candidates_;
};

// Every update: targetDirection := target position - owner position, distance := its length;
// always Running (a task run beside others). Without a target nothing is written.
class GetTargetDistance : public qf::Action {
 public:
  SharedGameObject targetTransform;
  SharedVector3 targetDirection;
  SharedFloat distance;

  void Fields(qf::TaskFields& f) override;
  qf::TaskStatus OnUpdate() override;
};

// The same task under the name the fight branches use.
class BattleStance : public GetTargetDistance {};

// targetDistance := the ground-plane distance between the two objects: Success; Failure when
// either is missing.
class GetTargetXZDistance : public qf::Action {
 public:
  SharedGameObject myEntity;
  SharedGameObject targetEntity;
  SharedFloat targetDistance;

  void Fields(qf::TaskFields& f) override;
  qf::TaskStatus OnUpdate() override;
};

}  // namespace game::bt
