/*
 * Moves the owner along an arc by giving its agent a new goal on each running update. OnStart
 * fixes the circle and sets circling_, OnUpdate advances theta_ and derives the goal from it, and
 * OnEnd switches the agent off and restores gravity.
 */
#include "game/ai/WalkAroundTarget.h"

#include <cmath>

#include "engine/bt/TaskFields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/nav/NavMeshAgent.h"
#include "game/ai/TaskSupport.h"
#include "game/combat/EnemyC.h"

namespace game::bt {

void WalkAroundTarget::Fields(qf::TaskFields& f) {
  f("targetEntity", targetEntity);
  f("SharedEnemyC", SharedEnemyC);
  f("RandomInt", RandomInt);
  f("angle", angle);
}

void WalkAroundTarget::OnStart() {
  EnemyC* owner = SharedEnemyC.Value().get();
  qf::GameObject* target = targetEntity.Value().get();
  circling_ = owner && target;
  if (!circling_) return;
  const qf::Vec3 own = owner->transform().position();
  centre_ = target->transform().position();
  radius_ = GroundDistance(own, centre_);
  theta0_ = BearingDegrees(centre_, own);
  theta_ = theta0_;
  sign_ = RandomInt.Value() > 0 ? 1.0f : -1.0f;
  SetGravity(*owner, false);
  SetAgentEnabled(*owner, true);
}

qf::TaskStatus WalkAroundTarget::OnUpdate() {
  EnemyC* owner = SharedEnemyC.Value().get();
  if (!circling_ || !owner) return qf::TaskStatus::Failure;
  // theta_ is not wrapped at 180, so its difference from theta0_ stays the angle really covered.
  theta_ += angle.Value() * qf::Time::deltaTime() * sign_;
  // With angle 30 and updates of 0.02 s, each update adds 0.6°, so the arc takes about 50 of them.
  // An angle of 0 or less succeeds on the first update.
  if (std::abs(theta_ - theta0_) < angle.Value()) {
    FaceOnGround(owner->transform(), centre_);
    const float rad = glm::radians(theta_);
    SetDestination(*owner, qf::Vec3(centre_.x + radius_ * std::sin(rad), 0.0f, centre_.z + radius_ * std::cos(rad)));
    return qf::TaskStatus::Running;
  }
  if (qf::NavMeshAgent* agent = owner->navMeshAgent.get()) agent->SetVelocity(qf::Vec3(0.0f));
  SetGravity(*owner, true);
  return qf::TaskStatus::Success;
}

void WalkAroundTarget::OnEnd() {
  EnemyC* owner = SharedEnemyC.Value().get();
  if (!owner) return;
  SetAgentEnabled(*owner, false);
  // A start without owner or target never switched gravity off, so it is left alone here.
  if (circling_) SetGravity(*owner, true);
  circling_ = false;
}

}  // namespace game::bt
