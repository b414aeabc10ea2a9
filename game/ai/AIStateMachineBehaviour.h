#pragma once
// The base of every enemy state behaviour. Each sub-machine of an enemy's animation state machine
// carries one; entering the sub-machine writes the state it stands for into the enemy, tells the
// enemy's previous behaviour which state takes over (the cut notification) and becomes the
// enemy's current behaviour. Subclasses add the side effects of their state.

#include <nlohmann/json.hpp>

#include "engine/anim/StateMachineBehaviour.h"
#include "engine/core/Ref.h"
#include "game/combat/CharacterState.h"

namespace game {

class EnemyC;

class AIStateMachineBehaviour : public qf::StateMachineBehaviour {
 public:
  ~AIStateMachineBehaviour() override;

  // The enemy carrying this behaviour, found on first entry.
  qf::Ref<EnemyC> enemyC;
  // The state this behaviour stands for: configured, or the class's own on first entry.
  CharacterState characterState = CharacterState::none;

  // Field "characterState": a state number or name ("hurt").
  void Configure(const nlohmann::json& fields) override;
  // The common entry steps; subclasses call this first, then add their own actions.
  void OnStateMachineEnter(qf::Animator& animator, int stateMachinePathHash) override;
  // Called on the enemy's current behaviour when a sub-machine is entered; currentState is the
  // state taking over (the own one when this sub-machine is entered again).
  virtual void OnCutState(CharacterState currentState) { (void)currentState; }
  // Fills characterState from the class when it is still none.
  void InitCharacterState();

 protected:
  // The state of the class; none for the generic behaviour.
  virtual CharacterState ClassState() const { return CharacterState::none; }
};

// The behaviour of the sub-machine the enemy entered last (null before its first entry).
AIStateMachineBehaviour* CurrentEnemyBehaviour(const EnemyC& enemy);

// A state number or name as a state; none when it is neither.
CharacterState CharacterStateFromJson(const nlohmann::json& value);

}  // namespace game
