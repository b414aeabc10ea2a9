#pragma once
// The enemy state behaviours, one class per sub-machine kind, and their side effects: closing an
// attack's damage window, death, super armour and the attack tip, the execution broadcast and the
// behaviour tree's view radius on guard.

#include "engine/core/Routine.h"
#include "game/ai/AIStateMachineBehaviour.h"

namespace game {

// A behaviour whose whole effect is writing its state into the enemy.
template <CharacterState S>
class PlainAIStateMachineBehaviour : public AIStateMachineBehaviour {
 protected:
  CharacterState ClassState() const override { return S; }
};

using IdleAIStateMachineBehaviour = PlainAIStateMachineBehaviour<CharacterState::idle>;
using HurtAIStateMachineBehaviour = PlainAIStateMachineBehaviour<CharacterState::hurt>;
using FlickAIStateMachineBehaviour = PlainAIStateMachineBehaviour<CharacterState::flick>;
using BeDetectAIStateMachineBehaviour = PlainAIStateMachineBehaviour<CharacterState::beDetect>;
using WalkAroundAIStateMachineBehaviour = PlainAIStateMachineBehaviour<CharacterState::walkAround>;
using BackJumpAIStateMachineBehaviour = PlainAIStateMachineBehaviour<CharacterState::backJump>;
using RecoverBalanceAIStateMachineBehaviour = PlainAIStateMachineBehaviour<CharacterState::recoverBalance>;
using AccumulatorAttackAIStateMachineBehaviour = PlainAIStateMachineBehaviour<CharacterState::accumulatorAttack>;
// Generic: only the configured state.
using UniversalAnimatorState = AIStateMachineBehaviour;

class AttackAIStateMachineBehaviour : public AIStateMachineBehaviour {
 public:
  // The damage window closes with the attack.
  void OnStateMachineExit(qf::Animator& animator, int stateMachinePathHash) override;

 protected:
  CharacterState ClassState() const override { return CharacterState::attack; }
};

class BlockAIStateMachineBehaviour : public AIStateMachineBehaviour {
 public:
  void OnStateMachineEnter(qf::Animator& animator, int stateMachinePathHash) override;

 protected:
  CharacterState ClassState() const override { return CharacterState::block; }
};

class DeadAIStateMachineBehaviour : public AIStateMachineBehaviour {
 public:
  // Seconds the body stays before its object is destroyed.
  static constexpr float kCorpseSeconds = 2.0f;
  void OnStateMachineEnter(qf::Animator& animator, int stateMachinePathHash) override;

 protected:
  CharacterState ClassState() const override { return CharacterState::dead; }
};

class RunAIStateMachineBehaviour : public AIStateMachineBehaviour {
 public:
  void OnStateEnter(qf::Animator& animator, const qf::AnimatorStateInfo& state, int layer) override;
  void OnStateMachineExit(qf::Animator& animator, int stateMachinePathHash) override;

 protected:
  CharacterState ClassState() const override { return CharacterState::run; }
};

class UnbalanceAIStateMachineBehaviour : public AIStateMachineBehaviour {
 public:
  // A hit taken while unbalanced must not queue a hurt reaction for afterwards.
  void OnStateEnter(qf::Animator& animator, const qf::AnimatorStateInfo& state, int layer) override;
  // Dying from here is not a hit death; standing up again ends the unbalance.
  void OnCutState(CharacterState currentState) override;

 protected:
  CharacterState ClassState() const override { return CharacterState::unBalance; }
};

// Shared by the two attacks that run the special-attack routine: the tip, then super armour.
class ArmouredAttackBehaviour : public AIStateMachineBehaviour {
 public:
  ~ArmouredAttackBehaviour() override;
  qf::RoutineHandle specialAttackBati;  // the running routine, empty when none

 protected:
  // Starts the routine on the enemy and shows the tip with the text.
  void StartArmour(const char* tipText);
  // Stops the routine, drops super armour and hides the tip.
  void StopArmour();
};

class SpecialAttackAIStateMachineBehaviour : public ArmouredAttackBehaviour {
 public:
  void OnStateMachineEnter(qf::Animator& animator, int stateMachinePathHash) override;
  void OnStateMachineExit(qf::Animator& animator, int stateMachinePathHash) override;

 protected:
  CharacterState ClassState() const override { return CharacterState::specialAttack; }
};

class BatiAttackAIStateMachineBehaviour : public ArmouredAttackBehaviour {
 public:
  void OnStateMachineEnter(qf::Animator& animator, int stateMachinePathHash) override;
  void OnStateMachineExit(qf::Animator& animator, int stateMachinePathHash) override;

 protected:
  CharacterState ClassState() const override { return CharacterState::batiAttack; }
};

class ExecutedAIStateMachineBehaviour : public AIStateMachineBehaviour {
 public:
  void OnStateMachineEnter(qf::Animator& animator, int stateMachinePathHash) override;

 protected:
  CharacterState ClassState() const override { return CharacterState::executed; }
};

class VigilantAIStateMachineBehaviour : public AIStateMachineBehaviour {
 public:
  void OnStateMachineEnter(qf::Animator& animator, int stateMachinePathHash) override;
  void OnStateMachineExit(qf::Animator& animator, int stateMachinePathHash) override;

 protected:
  CharacterState ClassState() const override { return CharacterState::vigilant; }
};

// Registers every class above with the animator's behaviour registry under its own name.
void RegisterEnemyStateBehaviours();

}  // namespace game
