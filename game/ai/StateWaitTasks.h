#pragma once
// Waiting for an enemy to be in a state (written by its animation-state behaviours): Success when
// its characterState is the given one (or one of the given ones), Running while it is not, Failure
// when the enemy or the state is not given.

#include <vector>

#include "engine/bt/Task.h"
#include "game/ai/SharedVariables.h"

namespace game::bt {

// Success once the enemy is in the state.
class WaitCharacterState : public qf::Action {
 public:
  game::SharedEnemyC sharedEnemy;
  game::SharedCharacterState sharedCharacterState;

  void Fields(qf::TaskFields& f) override;
  qf::TaskStatus OnUpdate() override;
};

// The same task under the name used where a state change cuts the wait short.
class WaitAnimatorStateCut : public qf::Action {
 public:
  game::SharedEnemyC SharedEnemyC;
  game::SharedCharacterState SharedCharacterState;

  void Fields(qf::TaskFields& f) override;
  qf::TaskStatus OnUpdate() override;
};

// Success once the enemy is in any of the states; Failure with an empty list.
class WaitMultiAnimatorStateCut : public qf::Action {
 public:
  game::SharedEnemyC SharedEnemyC;
  std::vector<game::SharedCharacterState> sharedCharacterStates;

  void Fields(qf::TaskFields& f) override;
  qf::TaskStatus OnUpdate() override;
};

}  // namespace game::bt
