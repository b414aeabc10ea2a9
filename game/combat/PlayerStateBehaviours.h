#pragma once
// The sixteen animation-state behaviours of the player, one per sub-machine of its controller.
// Each stands for a state (written into the player when its sub-machine is entered), accepts the
// inputs listed, and does its state's own work:
//
// | Behaviour     | State        | Inputs                          | Own work                                  |
// |---------------|--------------|---------------------------------|-------------------------------------------|
// | Idle          | idle         | attack, dodge, block, jump, skill | every frame: Move                       |
// | Run           | run          | attack, dodge, block, jump, skill | stick movement, run-to-sprint timer,    |
// |               |              |                                 | footsteps; every frame: Move              |
// | Sprint        | sprint       | attack, dodge, block, jump, skill | sprint speed, footsteps; every frame    |
// | Attack        | attack       | attack, dodge, block            | every frame: Move                         |
// | Charge        | charge       | dodge                           | the button reports the charge's release   |
// | Block         | block        | block                           | the perfect-block window (first state)    |
// | PerfectBlock  | perfectBlock | attack, dodge                   |                                           |
// | Dodge         | dodge        | attack, dodge, block            | the dodge itself, the detect test         |
// | Detect        | detect       | —                               | faces the attacker                        |
// | Hurt          | hurt         | block                           | counts hurt states and their attackers    |
// | Flick         | spasticity   | —                               | every frame: Move                         |
// | Unbalance     | unBalance    | —                               | the balance emptied when left             |
// | Invincible    | invincible   | —                               | isEffectiveAnimation while in it          |
// | Jump          | jump         | attack, dodge, block            | the upward impulse, stick movement        |
// | Strain        | strain       | —                               | stick movement while falling              |
// | Dead          | dead         | resurgence                      | announces the death; revival              |

#include <string>
#include <vector>

#include "engine/core/Routine.h"
#include "game/combat/MyStateMachineBehaviour.h"

namespace game {

class IdleAnimationState : public MyStateMachineBehaviour {
 public:
  void OnStateUpdate(qf::Animator& animator, const qf::AnimatorStateInfo& state, int layer) override;

 protected:
  CharacterState ClassState() const override { return CharacterState::idle; }
  unsigned Inputs() const override { return kAttack | kDodge | kBlock | kJump | kSkill; }
};

class RunAnimationState : public MyStateMachineBehaviour {
 public:
  qf::RoutineHandle toSprint;  // the run-to-sprint timer

  void OnStateMachineEnter(qf::Animator& animator, int stateMachinePathHash) override;
  void OnStateUpdate(qf::Animator& animator, const qf::AnimatorStateInfo& state, int layer) override;
  // The stick keeps moving the player only into the sprint.
  void OnCutState(bool isOutState, CharacterState cutState) override;
  void OnStateMachineExit(qf::Animator& animator, int stateMachinePathHash) override;

 protected:
  CharacterState ClassState() const override { return CharacterState::run; }
  unsigned Inputs() const override { return kAttack | kDodge | kBlock | kJump | kSkill; }
};

class SprintAnimationState : public MyStateMachineBehaviour {
 public:
  void OnStateMachineEnter(qf::Animator& animator, int stateMachinePathHash) override;
  void OnStateUpdate(qf::Animator& animator, const qf::AnimatorStateInfo& state, int layer) override;
  void OnStateMachineExit(qf::Animator& animator, int stateMachinePathHash) override;
  // The trigger "Works" (a sprint attack) stays only into an attack.
  void OnCutState(bool isOutState, CharacterState cutState) override;

 protected:
  CharacterState ClassState() const override { return CharacterState::sprint; }
  unsigned Inputs() const override { return kAttack | kDodge | kBlock | kJump | kSkill; }

 private:
  bool sprinting_ = false;  // the sprint's speed is on
};

class AttackAnimationState : public MyStateMachineBehaviour {
 public:
  void OnStateUpdate(qf::Animator& animator, const qf::AnimatorStateInfo& state, int layer) override;

 protected:
  CharacterState ClassState() const override { return CharacterState::attack; }
  unsigned Inputs() const override { return kAttack | kDodge | kBlock; }
};

class ChargeAnimationState : public MyStateMachineBehaviour {
 public:
  void OnStateMachineEnter(qf::Animator& animator, int stateMachinePathHash) override;

 protected:
  CharacterState ClassState() const override { return CharacterState::charge; }
  unsigned Inputs() const override { return kDodge; }
};

class BlockAnimationState : public MyStateMachineBehaviour {
 public:
  void OnStateMachineEnter(qf::Animator& animator, int stateMachinePathHash) override;
  void OnStateUpdate(qf::Animator& animator, const qf::AnimatorStateInfo& state, int layer) override;
  // The perfect-block window closes when the first state of the block is left.
  void OnStateExit(qf::Animator& animator, const qf::AnimatorStateInfo& state, int layer) override;
  void OnStateMachineExit(qf::Animator& animator, int stateMachinePathHash) override;

 protected:
  CharacterState ClassState() const override { return CharacterState::block; }
  unsigned Inputs() const override { return kBlock; }
};

class PerfectBlockAnimationState : public MyStateMachineBehaviour {
 protected:
  CharacterState ClassState() const override { return CharacterState::perfectBlock; }
  unsigned Inputs() const override { return kAttack | kDodge; }
};

class DodgeAnimationState : public MyStateMachineBehaviour {
 public:
  void OnStateMachineEnter(qf::Animator& animator, int stateMachinePathHash) override;
  void OnStateMachineExit(qf::Animator& animator, int stateMachinePathHash) override;

 protected:
  CharacterState ClassState() const override { return CharacterState::dodge; }
  unsigned Inputs() const override { return kAttack | kDodge | kBlock; }

 private:
  bool detecting_ = false;  // Detect is on the player's collision list
};

class DetectAnimationState : public MyStateMachineBehaviour {
 public:
  void OnStateMachineEnter(qf::Animator& animator, int stateMachinePathHash) override;
  void OnStateUpdate(qf::Animator& animator, const qf::AnimatorStateInfo& state, int layer) override;

 protected:
  CharacterState ClassState() const override { return CharacterState::detect; }
};

class HurtAnimationState : public MyStateMachineBehaviour {
 public:
  // Hurt states entered in a row before the trigger "HurtResistance" may be set, when more than
  // one attacker took part.
  static constexpr int kHurtsBeforeResistance = 3;

  std::vector<std::string> attackerNameList;  // who hit the player during this hurt sequence
  int continuousHurtCount = 0;                // hurt states entered in a row

  // A name is kept once.
  void AddAttacker(const std::string& name);

  void OnStateEnter(qf::Animator& animator, const qf::AnimatorStateInfo& state, int layer) override;
  void OnStateUpdate(qf::Animator& animator, const qf::AnimatorStateInfo& state, int layer) override;
  void OnStateMachineExit(qf::Animator& animator, int stateMachinePathHash) override;

 protected:
  CharacterState ClassState() const override { return CharacterState::hurt; }
  unsigned Inputs() const override { return kBlock; }
};

class FlickAnimationState : public MyStateMachineBehaviour {
 public:
  void OnStateUpdate(qf::Animator& animator, const qf::AnimatorStateInfo& state, int layer) override;

 protected:
  CharacterState ClassState() const override { return CharacterState::spasticity; }
};

class UnbalanceAnimationState : public MyStateMachineBehaviour {
 public:
  void OnStateMachineExit(qf::Animator& animator, int stateMachinePathHash) override;

 protected:
  CharacterState ClassState() const override { return CharacterState::unBalance; }
};

class InvincibleAnimationState : public MyStateMachineBehaviour {
 public:
  void OnStateMachineEnter(qf::Animator& animator, int stateMachinePathHash) override;
  void OnStateMachineExit(qf::Animator& animator, int stateMachinePathHash) override;

 protected:
  CharacterState ClassState() const override { return CharacterState::invincible; }
};

class JumpAnimationState : public MyStateMachineBehaviour {
 public:
  void OnStateMachineEnter(qf::Animator& animator, int stateMachinePathHash) override;
  void OnStateUpdate(qf::Animator& animator, const qf::AnimatorStateInfo& state, int layer) override;
  void OnStateMachineExit(qf::Animator& animator, int stateMachinePathHash) override;

 protected:
  CharacterState ClassState() const override { return CharacterState::jump; }
  unsigned Inputs() const override { return kAttack | kDodge | kBlock; }
};

class StrainAnimationState : public MyStateMachineBehaviour {
 public:
  void OnStateMachineEnter(qf::Animator& animator, int stateMachinePathHash) override;
  void OnStateMachineExit(qf::Animator& animator, int stateMachinePathHash) override;

 protected:
  CharacterState ClassState() const override { return CharacterState::strain; }
};

class DeadAnimationState : public MyStateMachineBehaviour {
 public:
  void OnStateMachineEnter(qf::Animator& animator, int stateMachinePathHash) override;
  void OnStateMachineExit(qf::Animator& animator, int stateMachinePathHash) override;

 protected:
  CharacterState ClassState() const override { return CharacterState::dead; }
  unsigned Inputs() const override { return kResurgence; }
};

// Registers every player behaviour class (and the base) under its own name.
void RegisterPlayerStateBehaviours();

}  // namespace game
