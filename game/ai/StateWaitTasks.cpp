/*
 * Polls an enemy's characterState on each update and changes nothing itself, so the state has to
 * be brought about elsewhere. The two single-state tasks share WaitFor and differ in their field
 * names, while the multi-state one loops over its own list.
 */
#include "game/ai/StateWaitTasks.h"

#include "engine/bt/TaskFields.h"
#include "game/combat/EnemyC.h"

namespace game::bt {

namespace {

qf::TaskStatus WaitFor(const game::SharedEnemyC& enemy, const game::SharedCharacterState& state) {
  const EnemyC* e = enemy.Value().get();
  // With nothing to compare, the wait fails instead of running on.
  if (!e || state.IsNone()) return qf::TaskStatus::Failure;
  return e->characterState == state.Value() ? qf::TaskStatus::Success : qf::TaskStatus::Running;
}

}  // namespace

void WaitCharacterState::Fields(qf::TaskFields& f) {
  f("sharedEnemy", sharedEnemy);
  f("sharedCharacterState", sharedCharacterState);
}

qf::TaskStatus WaitCharacterState::OnUpdate() {
  return WaitFor(sharedEnemy, sharedCharacterState);
}

void WaitAnimatorStateCut::Fields(qf::TaskFields& f) {
  f("SharedEnemyC", SharedEnemyC);
  f("SharedCharacterState", SharedCharacterState);
}

qf::TaskStatus WaitAnimatorStateCut::OnUpdate() {
  return WaitFor(SharedEnemyC, SharedCharacterState);
}

void WaitMultiAnimatorStateCut::Fields(qf::TaskFields& f) {
  f("SharedEnemyC", SharedEnemyC);
  f("sharedCharacterStates", sharedCharacterStates);
}

qf::TaskStatus WaitMultiAnimatorStateCut::OnUpdate() {
  const EnemyC* e = SharedEnemyC.Value().get();
  if (!e || sharedCharacterStates.empty()) return qf::TaskStatus::Failure;
  // Unset entries are skipped, so a list holding only unset entries stays Running, while an empty
  // list fails.
  for (const auto& state : sharedCharacterStates)
    if (!state.IsNone() && e->characterState == state.Value()) return qf::TaskStatus::Success;
  return qf::TaskStatus::Running;
}

}  // namespace game::bt
