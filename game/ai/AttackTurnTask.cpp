/*
 * Lets an attack run only while its enemy holds a turn from the AttackTurns service. OnStart asks
 * for the turn and keeps the answer in held_; CanExecute, Decorate and OnEnd all depend on that
 * flag.
 */
#include "game/ai/AttackTurnTask.h"

#include "engine/bt/TaskFields.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/ai/AttackTurns.h"
#include "game/combat/EnemyC.h"

namespace game::bt {

void AttackTurn::Fields(qf::TaskFields& f) {
  f("targetEntity", targetEntity);
  f("myEnemyC", myEnemyC);
  f("turns", turns);
  f("rest", rest);
}

void AttackTurn::OnReset() {
  turns.SetValue(kDefaultTurns);
  rest.SetValue(kDefaultRest);
}

void AttackTurn::OnStart() {
  ran_ = false;
  held_ = false;
  EnemyC* enemy = myEnemyC.Value().get();
  qf::GameObject* target = targetEntity.Value().get();
  // held_ is still false here, so a missing enemy or target ends in Failure just like a refused
  // turn.
  if (!enemy || !target) return;
  held_ = qf::Engine::Current().Service<AttackTurns>().TryTake(*enemy, *target, turns.Value(), rest.Value(),
                                                               qf::Time::state().time);
}

qf::TaskStatus AttackTurn::Decorate(qf::TaskStatus lastChildStatus) {
  if (!held_) return qf::TaskStatus::Failure;
  return lastChildStatus == qf::TaskStatus::Inactive ? qf::TaskStatus::Success : lastChildStatus;
}

void AttackTurn::OnEnd() {
  if (!held_) return;
  // Cleared before the turn goes back, so a repeated OnEnd does nothing.
  held_ = false;
  EnemyC* enemy = myEnemyC.Value().get();
  qf::GameObject* target = targetEntity.Value().get();
  if (enemy && target) qf::Engine::Current().Service<AttackTurns>().GiveBack(*enemy, *target, qf::Time::state().time);
}

}  // namespace game::bt
