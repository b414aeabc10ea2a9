/*
 * Steers a navigation agent towards a goal until the distance says it has arrived or, where a
 * limit applies, that the goal got away. ChaseTask owns the start, update and end steps, while
 * Overtake and OvertakePos supply the goal through TargetPoint and the measure through DistanceTo.
 * FollowEntity stands apart: it drives a Character, leaves gravity alone and reports the distance
 * back to the tree.
 */
#include "game/ai/ChaseTasks.h"

#include "engine/bt/TaskFields.h"
#include "engine/core/GameObject.h"
#include "engine/nav/NavMeshAgent.h"
#include "game/ai/TaskSupport.h"
#include "game/combat/EnemyC.h"

namespace game::bt {

// Each subclass's Fields must call this, or the chase settings are not passed to the runtime.
void ChaseTask::ChaseFields(qf::TaskFields& f) {
  f("chaseDistance", chaseDistance);
  f("vanishDistance", vanishDistance);
  f("SharedSpeed", SharedSpeed);
  f("isHaveVanishDistance", isHaveVanishDistance);
}

void ChaseTask::OnStart() {
  EnemyC* owner = sharedEnemyC.Value().get();
  if (!owner) return;
  SetAgentEnabled(*owner, true);
  // Applied once per start, so a change to SharedSpeed during a chase waits for the next one.
  if (qf::NavMeshAgent* agent = owner->navMeshAgent.get()) agent->speed = SharedSpeed.Value();
  SetGravity(*owner, false);
}

qf::TaskStatus ChaseTask::OnUpdate() {
  EnemyC* owner = sharedEnemyC.Value().get();
  if (!owner) return qf::TaskStatus::Failure;
  const std::optional<qf::Vec3> target = TargetPoint();
  // Starting from Failure lets a missing target fall through to the same stop and gravity steps as
  // any other result.
  qf::TaskStatus result = qf::TaskStatus::Failure;
  if (target) {
    const float d = DistanceTo(owner->transform().position(), *target);
    const bool withVanish = isHaveVanishDistance.Value();
    // With chaseDistance 2 and vanishDistance 10, d = 5 chases, d = 2 succeeds and d = 10 fails;
    // without the vanish limit, d = 12 still chases.
    const bool chasing =
        withVanish ? chaseDistance.Value() < d && d < vanishDistance.Value() : d > chaseDistance.Value();
    if (chasing) {
      SetDestination(*owner, *target);
      return qf::TaskStatus::Running;
    }
    result = withVanish && d >= vanishDistance.Value() ? qf::TaskStatus::Failure : qf::TaskStatus::Success;
  }
  StopAgent(*owner);
  SetGravity(*owner, true);
  return result;
}

// Repeats part of the clean-up after a normal finish, but is what restores the owner when the task
// is ended while still Running.
void ChaseTask::OnEnd() {
  EnemyC* owner = sharedEnemyC.Value().get();
  if (!owner) return;
  SetAgentEnabled(*owner, false);
  SetGravity(*owner, true);
}

void Overtake::Fields(qf::TaskFields& f) {
  f("sharedEnemyC", sharedEnemyC);
  f("targetEntity", targetEntity);
  ChaseFields(f);
}

std::optional<qf::Vec3> Overtake::TargetPoint() const {
  qf::GameObject* target = targetEntity.Value().get();
  if (!target) return std::nullopt;
  return target->transform().position();
}

float Overtake::DistanceTo(const qf::Vec3& own, const qf::Vec3& target) const {
  return GroundDistance(own, target);
}

void OvertakePos::Fields(qf::TaskFields& f) {
  f("sharedEnemyC", sharedEnemyC);
  f("targetVector3", targetVector3);
  ChaseFields(f);
}

std::optional<qf::Vec3> OvertakePos::TargetPoint() const {
  // A Vec3 has no null value, so the variable itself must tell whether a point was given.
  if (targetVector3.IsNone()) return std::nullopt;
  return targetVector3.Value();
}

float OvertakePos::DistanceTo(const qf::Vec3& own, const qf::Vec3& target) const {
  // Height counts here: a point 3 along the ground and 4 up is 5 away, where Overtake would
  // measure 3.
  return glm::length(target - own);
}

void FollowEntity::Fields(qf::TaskFields& f) {
  f("targetEntity", targetEntity);
  f("myChaaracter", myChaaracter);
  f("targetDistance", targetDistance);
  f("chaseDistance", chaseDistance);
  f("vanishDistance", vanishDistance);
  f("SharedSpeed", SharedSpeed);
}

void FollowEntity::OnStart() {
  if (Character* character = myChaaracter.Value().get()) SetAgentEnabled(*character, true);
}

qf::TaskStatus FollowEntity::OnUpdate() {
  Character* character = myChaaracter.Value().get();
  if (!character) return qf::TaskStatus::Failure;
  qf::GameObject* target = targetEntity.Value().get();
  if (!target) {
    SetAgentEnabled(*character, false);
    return qf::TaskStatus::Failure;
  }
  const qf::Vec3 goal = target->transform().position();
  SetDestination(*character, goal);
  const float d = GroundDistance(character->transform().position(), goal);
  // Stored before the range test, so the tree also sees the distance that ended the follow.
  targetDistance.SetValue(d);
  if (chaseDistance.Value() < d && d < vanishDistance.Value()) return qf::TaskStatus::Running;
  SetAgentEnabled(*character, false);
  return d >= vanishDistance.Value() ? qf::TaskStatus::Failure : qf::TaskStatus::Success;
}

void FollowEntity::OnReset() {
  targetEntity = SharedGameObject();
}

}  // namespace game::bt
