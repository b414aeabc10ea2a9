/*
 * Drives a patrol through the TaskSupport helpers: a start sends the agent off, and updates only
 * check for arrival and pass on the next goal.
 */
#include "game/ai/PatrolTasks.h"

#include "engine/bt/TaskFields.h"
#include "engine/nav/NavMeshAgent.h"
#include "game/ai/TaskSupport.h"
#include "game/combat/EnemyC.h"

namespace game::bt {

void PathFind::Fields(qf::TaskFields& f) {
  f("targetCharacter", targetCharacter);
  f("vector3s", vector3s);
}

void PathFind::OnStart() {
  EnemyC* owner = targetCharacter.Value().get();
  if (!owner) return;
  // Must come before SetDestination, which refuses an agent that is off.
  SetAgentEnabled(*owner, true);
  if (!vector3s.empty()) SetDestination(*owner, vector3s[static_cast<size_t>(current_)].Value());
  owner->AnimatorSetInteger("State", 1);
}

qf::TaskStatus PathFind::OnUpdate() {
  EnemyC* owner = targetCharacter.Value().get();
  qf::NavMeshAgent* agent = owner ? owner->navMeshAgent.get() : nullptr;
  if (!agent || vector3s.empty() || agent->pathPending()) return qf::TaskStatus::Success;
  if (agent->remainingDistance() <= agent->stoppingDistance + kArrivalMargin) {
    // After a start at point 0, the first arrival sends the agent to 0 again and makes 1 current;
    // the next update within reach sends it to 1.
    SetDestination(*owner, vector3s[static_cast<size_t>(current_)].Value());
    current_ = (current_ + 1) % static_cast<int>(vector3s.size());
  }
  return qf::TaskStatus::Success;
}

void StopFindPath::Fields(qf::TaskFields& f) {
  f("SharedEnemyC", SharedEnemyC);
}

void StopFindPath::OnStart() {
  if (EnemyC* owner = SharedEnemyC.Value().get()) SetAgentEnabled(*owner, false);
}

}  // namespace game::bt
