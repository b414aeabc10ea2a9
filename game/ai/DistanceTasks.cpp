/*
 * Measures where targets stand relative to an object and writes the results to shared variables
 * for other tasks to read. WithinSight collects its candidates once in OnAwake and tests them on
 * each update; the other tasks take their objects from shared variables every time. When a target
 * is missing, the outputs keep their previous values.
 */
#include "game/ai/DistanceTasks.h"

#include "engine/bt/TaskFields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "game/ai/TaskSupport.h"

namespace game::bt {

void WithinSight::Fields(qf::TaskFields& f) {
  f("fieldOfViewAngle", fieldOfViewAngle);
  f("targetTag", targetTag);
  f("target", target);
  f("targetPos", targetPos);
}

void WithinSight::OnAwake() {
  candidates_.clear();
  // Objects that are created or tagged after this point never become candidates. Holding Refs lets
  // OnUpdate skip those that have since gone.
  for (qf::GameObject* g : gameObject()->scene().FindGameObjectsWithTag(targetTag)) candidates_.emplace_back(g);
}

qf::TaskStatus WithinSight::OnUpdate() {
  const qf::Vec3 own = transform().position();
  const qf::Vec3 forward = transform().forward();
  for (const auto& candidate : candidates_) {
    qf::GameObject* g = candidate.get();
    if (!g) continue;
    const qf::Vec3 toward = g->transform().position() - own;
    if (glm::length(toward) > kSightDistance) continue;
    // The angle is measured from forward to one side, so 60 accepts a cone 120 degrees wide. The
    // bound is strict, so 0 accepts nothing. Obstacles are not considered, and the first match in
    // list order wins even if another is nearer.
    if (!(qf::AngleDegrees(forward, toward) < fieldOfViewAngle)) continue;
    target.SetValue(candidate);
    targetPos.SetValue(g->transform().position());
    return qf::TaskStatus::Success;
  }
  return qf::TaskStatus::Running;
}

void GetTargetDistance::Fields(qf::TaskFields& f) {
  f("targetTransform", targetTransform);
  f("targetDirection", targetDirection);
  f("distance", distance);
}

qf::TaskStatus GetTargetDistance::OnUpdate() {
  if (qf::GameObject* t = targetTransform.Value().get()) {
    const qf::Vec3 direction = t->transform().position() - transform().position();
    // The direction is not normalised: an offset of (3, 0, 4) is stored as it is, with distance 5.
    targetDirection.SetValue(direction);
    distance.SetValue(glm::length(direction));
  }
  return qf::TaskStatus::Running;
}

void GetTargetXZDistance::Fields(qf::TaskFields& f) {
  f("myEntity", myEntity);
  f("targetEntity", targetEntity);
  f("targetDistance", targetDistance);
}

qf::TaskStatus GetTargetXZDistance::OnUpdate() {
  qf::GameObject* mine = myEntity.Value().get();
  qf::GameObject* other = targetEntity.Value().get();
  if (!mine || !other) return qf::TaskStatus::Failure;
  targetDistance.SetValue(GroundDistance(mine->transform().position(), other->transform().position()));
  return qf::TaskStatus::Success;
}

}  // namespace game::bt
