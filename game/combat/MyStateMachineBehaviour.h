#pragma once
// The base of the player's animation-state behaviours: the player's input gate and state
// bookkeeping. Each sub-machine of the player's controller carries one.
//  - Entering its sub-machine writes the state it stands for into the player and subscribes the
//    HUD's input events the state accepts (Inputs()), forwarding them to the player; leaving the
//    sub-machine removes them.
//  - Entering any state inside it announces the player's state on the bus
//    (characterCutAnimatorState with false and the state) and then listens for the next
//    announcement, which tells it once that the state changed (OnCutState) so it can clean up.
// Subscriptions are counted: subscribing what is held already, or removing what is not held,
// does nothing, so the player's own hand-made idle entry and the level's clean-up never double
// or miss a listener. A behaviour that goes away with its animator removes what it still holds.

#include <nlohmann/json.hpp>

#include "engine/anim/StateMachineBehaviour.h"
#include "engine/core/Ref.h"
#include "game/combat/CharacterState.h"

namespace game {

class HoldAttackControl;
class PlayerC;

class MyStateMachineBehaviour : public qf::StateMachineBehaviour {
 public:
  // The input events a state may accept.
  enum Input : unsigned {
    kAttack = 1u << 0,      // Attck1BtnDown
    kSkill = 1u << 1,       // ReleaseInitiativeSkill
    kDodge = 1u << 2,       // dodge
    kBlock = 1u << 3,       // block
    kJump = 1u << 4,        // jump
    kResurgence = 1u << 5,  // resurgence
  };

  ~MyStateMachineBehaviour() override;

  qf::Ref<PlayerC> player;                               // taken from the animated object when first needed
  CharacterState characterState = CharacterState::none;  // configured, or the class's own

  // The player's state when this behaviour last entered a state. Setting it announces it.
  CharacterState LastState() const { return lastState_; }
  void SetLastState(CharacterState state);

  // Field "characterState": a state number or name.
  void Configure(const nlohmann::json& fields) override;
  // Writes the state into the player and subscribes the inputs.
  void OnStateMachineEnter(qf::Animator& animator, int stateMachinePathHash) override;
  // Announces the player's state.
  void OnStateEnter(qf::Animator& animator, const qf::AnimatorStateInfo& state, int layer) override;
  // Removes the inputs.
  void OnStateMachineExit(qf::Animator& animator, int stateMachinePathHash) override;
  // The next announcement after this behaviour's own: isOutState is whether the announced state
  // differs from the player's (always false as announced). The base stops listening.
  virtual void OnCutState(bool isOutState, CharacterState cutState);

  // Input forwarders.
  void CutDodgeState();
  void CutBlockState(bool press);
  void CutAttackState(HoldAttackControl* changAn);
  void CutAttackState(int consumption);
  void CutRunState();
  void CutResurgenceState();
  void CutJumpState();

  // Fills characterState from the class when it is still none.
  void InitCharacterState();
  // Stops listening for the announcement.
  void RemoveListenerOnCutState();
  // The inputs subscribed now (for tests and the level's clean-up).
  unsigned subscribedInputs() const { return subscribed_; }

 protected:
  virtual CharacterState ClassState() const { return CharacterState::none; }
  virtual unsigned Inputs() const { return 0; }
  // The player of the animated object (found once).
  PlayerC* Player(qf::Animator& animator);

 private:
  void SubscribeInputs(unsigned inputs);
  void UnsubscribeInputs();
  unsigned subscribed_ = 0;
  bool cutSubscribed_ = false;
  CharacterState lastState_ = CharacterState::none;
};

}  // namespace game
