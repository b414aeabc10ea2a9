/*
 * Lets an enemy notice a target, either by casting a fan of view rays or by measuring distance,
 * and records the result in the tree's shared variables. The shared Detected flag ties the tasks
 * together: Detect and DetectDistance read it to announce a discovery only once, while
 * GetDistanceOpponent just sets it. A missing owner or target gives Running rather than Failure,
 * so the tree keeps waiting.
 */
#include "game/ai/DetectTasks.h"

#include "engine/bt/BehaviorTree.h"
#include "engine/bt/TaskFields.h"
#include "engine/core/GameObject.h"
#include "game/ai/FieldOfView.h"
#include "game/combat/EnemyC.h"
#include "game/core/EventCenter.h"

namespace game::bt {

void AnnounceDiscovery(Character& discoverer) {
  EventCenter::Broadcast<Character*>(EventName::discoveredPlayer, &discoverer);
}

void Detect::Fields(qf::TaskFields& f) {
  f("sharedEnemyC", sharedEnemyC);
  f("targetEntity", targetEntity);
  f("Detected", Detected);
  f("viewRadius", viewRadius);
  f("viewAngleStep", viewAngleStep);
  f("viewAngle", viewAngle);
}

qf::TaskStatus Detect::OnUpdate() {
  EnemyC* owner = sharedEnemyC.Value().get();
  if (!owner) return qf::TaskStatus::Running;
  qf::GameObject* found = ScanFieldOfView(*owner, {viewRadius.Value(), viewAngleStep, viewAngle});
  if (!found) return qf::TaskStatus::Running;
  // Written before the Detected check, so the target stays current while later updates return
  // Running. The scan prefers the player and otherwise returns the farthest object tagged as a
  // friend.
  targetEntity.SetValue(found);
  if (Detected.Value()) return qf::TaskStatus::Running;
  // Set before the broadcast, so the flag is already true when the announcement goes out, and the
  // next update stops at the check above.
  Detected.SetValue(true);
  AnnounceDiscovery(*owner);
  return qf::TaskStatus::Success;
}

void GetDistanceOpponent::Fields(qf::TaskFields& f) {
  f("sharedEnemyC", sharedEnemyC);
  f("Detected", Detected);
  f("viewRadius", viewRadius);
  f("viewAngleStep", viewAngleStep);
  f("viewAngle", viewAngle);
}

qf::TaskStatus GetDistanceOpponent::OnUpdate() {
  EnemyC* owner = sharedEnemyC.Value().get();
  if (!owner) return qf::TaskStatus::Running;
  qf::GameObject* found = ScanFieldOfView(*owner, {viewRadius, viewAngleStep, viewAngle});
  if (!found) return qf::TaskStatus::Running;
  // The target is stored in the tree by variable name, not through a field of this task, so the
  // tree's variable must keep this exact name.
  Owner().SetVariableValue("TargetEntity", qf::Ref<qf::GameObject>(found));
  Detected.SetValue(true);
  return qf::TaskStatus::Success;
}

void DetectDistance::Fields(qf::TaskFields& f) {
  f("sharedEnemyC", sharedEnemyC);
  f("TargetShareEntity", TargetShareEntity);
  f("Detected", Detected);
  f("distanceMix", distanceMix);
}

qf::TaskStatus DetectDistance::OnUpdate() {
  EnemyC* owner = sharedEnemyC.Value().get();
  qf::GameObject* target = TargetShareEntity.Value().get();
  if (!owner || !target || Detected.Value()) return qf::TaskStatus::Running;
  // Height counts: a target 3 units across and 4 units up is 5 away, and a distanceMix of 5 still
  // detects it.
  const float distance = glm::length(target->transform().position() - owner->transform().position());
  if (distance > distanceMix.Value()) return qf::TaskStatus::Running;
  Detected.SetValue(true);
  AnnounceDiscovery(*owner);
  return qf::TaskStatus::Success;
}

}  // namespace game::bt
