#pragma once
// Going after a target with the owner's navigation agent: Overtake chases an object, OvertakePos
// goes to a point, FollowEntity follows an object (allies and bystanders). While Overtake or
// OvertakePos runs, the owner's body does not fall (the agent carries it); both give gravity back
// and switch the agent off when they finish or are ended.

#include <optional>

#include "engine/bt/Task.h"
#include "engine/core/Math.h"
#include "game/ai/SharedVariables.h"

namespace game::bt {

// The chase of Overtake and OvertakePos. Start: the agent on at SharedSpeed, gravity off. Each
// update, with d the distance to the target:
//  - with isHaveVanishDistance: while chaseDistance < d < vanishDistance the agent heads for the
//    target (Running); otherwise Failure when d >= vanishDistance (it got away), else Success;
//  - without: while d > chaseDistance the agent heads for the target (Running); then Success.
// On a result the agent stops (velocity zero) and goes off, and gravity is back. A missing owner
// or target fails.
class ChaseTask : public qf::Action {
 public:
  SharedEnemyC sharedEnemyC;
  SharedFloat chaseDistance;
  SharedFloat vanishDistance;
  SharedFloat SharedSpeed;
  SharedBool isHaveVanishDistance;

  void OnStart() override;
  qf::TaskStatus OnUpdate() override;
  void OnEnd() override;

 protected:
  virtual std::optional<qf::Vec3> TargetPoint() const = 0;
  // Distance from the owner's position to the target point.
  virtual float DistanceTo(const qf::Vec3& own, const qf::Vec3& target) const = 0;
  void ChaseFields(qf::TaskFields& f);
};

// Chases an object; the distance is measured on the ground plane.
class Overtake : public ChaseTask {
 public:
  SharedGameObject targetEntity;
  void Fields(qf::TaskFields& f) override;

 protected:
  std::optional<qf::Vec3> TargetPoint() const override;
  float DistanceTo(const qf::Vec3& own, const qf::Vec3& target) const override;
};

// Goes to a point; the distance is the straight line.
class OvertakePos : public ChaseTask {
 public:
  SharedVector3 targetVector3;
  void Fields(qf::TaskFields& f) override;

 protected:
  std::optional<qf::Vec3> TargetPoint() const override;
  float DistanceTo(const qf::Vec3& own, const qf::Vec3& target) const override;
};

// Start: the character's agent on. Each update the agent heads for the target and targetDistance
// := the ground-plane distance d to it; while chaseDistance < d < vanishDistance: Running;
// otherwise the agent goes off and the result is Failure when d >= vanishDistance, else Success.
// Without a character or target: the agent goes off, Failure. SharedSpeed is not applied.
class FollowEntity : public qf::Action {
 public:
  SharedGameObject targetEntity;
  SharedCharacter myChaaracter;
  SharedFloat targetDistance;
  SharedFloat chaseDistance;
  SharedFloat vanishDistance;
  SharedFloat SharedSpeed;

  void Fields(qf::TaskFields& f) override;
  void OnStart() override;
  qf::TaskStatus OnUpdate() override;
  void OnReset() override;
};

}  // namespace game::bt
