/*
 * Does the player's own work on entering, updating and leaving the sub-machines of its animator.
 * Entry overrides run the base class first and only then read the player, while exit overrides
 * finish with the base class, so their own clean-up still comes before it. What one hook sets up
 * (a stick listener, a speed, a flag, a collider height) a later hook takes back, so the pairs
 * must stay balanced. The run and the sprint share one such pair: the run adds the stick listener,
 * and the sprint removes it.
 */
#include "game/combat/PlayerStateBehaviours.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/Shapes.h"
#include "game/combat/PlayerC.h"
#include "game/core/EventCenter.h"

namespace game {

namespace {

// Add and Remove each get a freshly built callback, so a removal depends on two callbacks with the
// same player and method counting as equal. Building both here keeps them identical.
CallBack<> StickMover(PlayerC* player) {
  return CallBack<>(player, &PlayerC::MoveByRocker);
}

// Built in one place for the same reason as StickMover: the dodge adds it on entry and must remove
// the same pair on exit.
CallBack<const qf::Collision&> DetectListener(PlayerC* player) {
  return CallBack<const qf::Collision&>(player, &PlayerC::Detect);
}

}  // namespace

// ---- Idle, run, sprint ----

void IdleAnimationState::OnStateUpdate(qf::Animator&, const qf::AnimatorStateInfo&, int) {
  CutRunState();
}

// The handle returned by EnterRun is kept in toSprint, because the exit has to give that same
// timer back to ExitRun.
void RunAnimationState::OnStateMachineEnter(qf::Animator& animator, int hash) {
  MyStateMachineBehaviour::OnStateMachineEnter(animator, hash);
  PlayerC* p = player.get();
  if (!p) return;
  p->onRocking.Add(StickMover(p));
  toSprint = p->EnterRun();
  p->StartMove();
}

void RunAnimationState::OnStateUpdate(qf::Animator&, const qf::AnimatorStateInfo&, int) {
  CutRunState();
}

void RunAnimationState::OnCutState(bool isOutState, CharacterState cutState) {
  MyStateMachineBehaviour::OnCutState(isOutState, cutState);
  // A cut to the sprint leaves the listener on, and SprintAnimationState takes it off at its own
  // exit. For instance, run to dodge removes it here, while run to sprint to dodge removes it when
  // the sprint ends.
  if (cutState != CharacterState::sprint && player) player->onRocking.Remove(StickMover(player.get()));
}

void RunAnimationState::OnStateMachineExit(qf::Animator& animator, int hash) {
  if (PlayerC* p = player.get()) {
    p->StopMove();
    p->ExitRun(toSprint);
  }
  // Cleared even when the player is gone, so no old timer handle survives into the next run.
  toSprint = {};
  MyStateMachineBehaviour::OnStateMachineExit(animator, hash);
}

void SprintAnimationState::OnStateMachineEnter(qf::Animator& animator, int hash) {
  MyStateMachineBehaviour::OnStateMachineEnter(animator, hash);
  PlayerC* p = player.get();
  if (!p) return;
  // A second entry without an exit in between must not add the sprint speed twice; the footsteps
  // are started either way.
  if (!sprinting_) {
    sprinting_ = true;
    p->EnterSprint();
  }
  p->StartMove();
}

void SprintAnimationState::OnStateUpdate(qf::Animator&, const qf::AnimatorStateInfo&, int) {
  CutRunState();
}

void SprintAnimationState::OnStateMachineExit(qf::Animator& animator, int hash) {
  if (PlayerC* p = player.get()) {
    // This listener was added by the run, not by the sprint's own entry.
    p->onRocking.Remove(StickMover(p));
    p->StopMove();
    // Only a sprint that added its speed takes it away again.
    if (sprinting_) p->ExitSprint();
  }
  // Reset outside the player check, so the next entry adds the speed again whatever happened to
  // this player.
  sprinting_ = false;
  MyStateMachineBehaviour::OnStateMachineExit(animator, hash);
}

void SprintAnimationState::OnCutState(bool isOutState, CharacterState cutState) {
  MyStateMachineBehaviour::OnCutState(isOutState, cutState);
  if (cutState != CharacterState::attack && player) player->AnimatorResetTrigger("Works");
}

// ---- Attack, charge ----

void AttackAnimationState::OnStateUpdate(qf::Animator&, const qf::AnimatorStateInfo&, int) {
  CutRunState();
}

void ChargeAnimationState::OnStateMachineEnter(qf::Animator& animator, int hash) {
  MyStateMachineBehaviour::OnStateMachineEnter(animator, hash);
  PlayerC* p = player.get();
  if (!p) return;
  // The button was let go between the charge point and this state (the release reached the
  // attack's own receiver): nothing is left to report it, so the charge is released at once, as
  // an early release is.
  if (!p->AttackPressing) {
    // Index 0 goes straight to OnTrigger, the same method the button's callback reaches below.
    p->OnTrigger(0);
    return;
  }
  if (!p->currentChangan) return;
  // The callback is stored on the button and may outlive this call, so it holds a Ref and tests it
  // before use instead of keeping the raw pointer.
  p->currentChangan->onTrigger = [self = qf::Ref<PlayerC>(p)](int index) {
    if (self) self->OnTrigger(index);
  };
}

// ---- Block, perfect block ----

void BlockAnimationState::OnStateMachineEnter(qf::Animator& animator, int hash) {
  MyStateMachineBehaviour::OnStateMachineEnter(animator, hash);
  if (player) player->isEffectiveAnimation = true;
}

void BlockAnimationState::OnStateUpdate(qf::Animator&, const qf::AnimatorStateInfo&, int) {
  CutRunState();
}

// Runs for each state left inside the block, not just the first; later calls merely write false
// again.
void BlockAnimationState::OnStateExit(qf::Animator&, const qf::AnimatorStateInfo&, int) {
  if (player) player->isEffectiveAnimation = false;
}

void BlockAnimationState::OnStateMachineExit(qf::Animator& animator, int hash) {
  if (PlayerC* p = player.get()) {
    p->AnimatorSetBool("IsBlock", false);
    // Called by hand with a default event, so the attack window is handled even when no clip event
    // arrives. The method is virtual, so a PlayerO runs its own override, trail included.
    p->DamageDetermineSwitch(Character::AnimationEvent{});
  }
  MyStateMachineBehaviour::OnStateMachineExit(animator, hash);
}

// ---- Dodge, detect ----

void DodgeAnimationState::OnStateMachineEnter(qf::Animator& animator, int hash) {
  MyStateMachineBehaviour::OnStateMachineEnter(animator, hash);
  PlayerC* p = player.get();
  if (!p) return;
  p->OnDoge();
  // The flag keeps Detect on the collision list once at most, however often the sub-machine is
  // entered before it is left.
  if (!detecting_) {
    detecting_ = true;
    p->onCollisionEnter.Add(DetectListener(p));
  }
}

void DodgeAnimationState::OnStateMachineExit(qf::Animator& animator, int hash) {
  if (PlayerC* p = player.get()) {
    // Stops the body dead, so the dodge's speed is not carried into the next state.
    if (p->rigidbody) p->rigidbody->SetVelocity(qf::Vec3(0.0f));
    if (detecting_) p->onCollisionEnter.Remove(DetectListener(p));
  }
  detecting_ = false;
  MyStateMachineBehaviour::OnStateMachineExit(animator, hash);
}

void DetectAnimationState::OnStateMachineEnter(qf::Animator& animator, int hash) {
  MyStateMachineBehaviour::OnStateMachineEnter(animator, hash);
  // The turn is requested once, on entry, towards the player's current nearllyOppsizeCharacter.
  if (PlayerC* p = player.get()) p->CorrectionAttackRotation(p->nearllyOppsizeCharacter, PlayerC::kExecuteRange);
}

void DetectAnimationState::OnStateUpdate(qf::Animator&, const qf::AnimatorStateInfo&, int) {
  CutRunState();
}

// ---- Hurt ----

void HurtAnimationState::AddAttacker(const std::string& name) {
  if (std::find(attackerNameList.begin(), attackerNameList.end(), name) == attackerNameList.end())
    attackerNameList.push_back(name);
}

void HurtAnimationState::OnStateEnter(qf::Animator& animator, const qf::AnimatorStateInfo& state, int layer) {
  MyStateMachineBehaviour::OnStateEnter(animator, state, layer);
  ++continuousHurtCount;
  // The count is raised before the test, so with a limit of 3 the fourth hurt state in a row is
  // the first that can set the trigger, and then only with at least two names listed. Further
  // states in the same sequence set it again.
  if (continuousHurtCount > kHurtsBeforeResistance && attackerNameList.size() > 1 && player)
    player->AnimatorSetTrigger("HurtResistance");
}

void HurtAnimationState::OnStateUpdate(qf::Animator&, const qf::AnimatorStateInfo&, int) {
  CutRunState();
}

// Leaving the sub-machine ends the sequence: the next hurt starts again at zero with no attackers.
void HurtAnimationState::OnStateMachineExit(qf::Animator& animator, int hash) {
  attackerNameList.clear();
  continuousHurtCount = 0;
  MyStateMachineBehaviour::OnStateMachineExit(animator, hash);
}

// ---- Flick, unbalance, invincible ----

void FlickAnimationState::OnStateUpdate(qf::Animator&, const qf::AnimatorStateInfo&, int) {
  CutRunState();
}

void UnbalanceAnimationState::OnStateMachineExit(qf::Animator& animator, int hash) {
  if (player) player->ExitUnbalance();
  MyStateMachineBehaviour::OnStateMachineExit(animator, hash);
}

// Uses the same flag as the block, but holds it for the whole sub-machine instead of dropping it
// when a state is left.
void InvincibleAnimationState::OnStateMachineEnter(qf::Animator& animator, int hash) {
  MyStateMachineBehaviour::OnStateMachineEnter(animator, hash);
  if (player) player->isEffectiveAnimation = true;
}

void InvincibleAnimationState::OnStateMachineExit(qf::Animator& animator, int hash) {
  if (player) player->isEffectiveAnimation = false;
  MyStateMachineBehaviour::OnStateMachineExit(animator, hash);
}

// ---- Jump, falling ----

void JumpAnimationState::OnStateMachineEnter(qf::Animator& animator, int hash) {
  MyStateMachineBehaviour::OnStateMachineEnter(animator, hash);
  PlayerC* p = player.get();
  if (!p) return;
  p->h0 = p->transform().position().y;
  // The velocity is replaced, not added to, so horizontal speed from before the jump is lost and
  // sideways movement is left to the stick listener. h0 keeps the height from before the impulse.
  if (p->rigidbody) p->rigidbody->SetVelocity(qf::Vec3(0.0f, PlayerC::kJumpSpeed, 0.0f));
  p->onRocking.Add(StickMover(p));
}

void JumpAnimationState::OnStateUpdate(qf::Animator&, const qf::AnimatorStateInfo&, int) {
  CutRunState();
}

void JumpAnimationState::OnStateMachineExit(qf::Animator& animator, int hash) {
  if (PlayerC* p = player.get()) p->onRocking.Remove(StickMover(p));
  MyStateMachineBehaviour::OnStateMachineExit(animator, hash);
}

// The fall adds and removes its own stick listener, independent of the one the jump takes off at
// its exit.
void StrainAnimationState::OnStateMachineEnter(qf::Animator& animator, int hash) {
  MyStateMachineBehaviour::OnStateMachineEnter(animator, hash);
  if (PlayerC* p = player.get()) p->onRocking.Add(StickMover(p));
}

void StrainAnimationState::OnStateMachineExit(qf::Animator& animator, int hash) {
  if (PlayerC* p = player.get()) p->onRocking.Remove(StickMover(p));
  MyStateMachineBehaviour::OnStateMachineExit(animator, hash);
}

// ---- Dead ----

void DeadAnimationState::OnStateMachineEnter(qf::Animator& animator, int hash) {
  MyStateMachineBehaviour::OnStateMachineEnter(animator, hash);
  PlayerC* p = player.get();
  if (!p) return;
  // The death is announced before the collider and animator parameters change, so listeners called
  // during the broadcast still find them as they were.
  EventCenter::Broadcast(EventName::dead);
  if (p->myCollider) p->myCollider->height = 0.0f;
  p->isBati = false;
  p->AnimatorSetBool("IsBlock", false);
  p->AnimatorResetTrigger("Attack");
}

void DeadAnimationState::OnStateMachineExit(qf::Animator& animator, int hash) {
  if (PlayerC* p = player.get()) {
    // Undoes the flattening done on entry; a characterHeight of zero or less is not written back.
    if (p->myCollider && p->characterHeight > 0.0f) p->myCollider->height = p->characterHeight;
  }
  MyStateMachineBehaviour::OnStateMachineExit(animator, hash);
}

// Each string is the key its class is registered under, so a new behaviour needs its own line here
// and a renamed class needs its key checked.
void RegisterPlayerStateBehaviours() {
  auto& r = qf::StateMachineBehaviourRegistry::Instance();
  r.Register<MyStateMachineBehaviour>("MyStateMachineBehaviour");
  r.Register<IdleAnimationState>("IdleAnimationState");
  r.Register<RunAnimationState>("RunAnimationState");
  r.Register<SprintAnimationState>("SprintAnimationState");
  r.Register<AttackAnimationState>("AttackAnimationState");
  r.Register<ChargeAnimationState>("ChargeAnimationState");
  r.Register<BlockAnimationState>("BlockAnimationState");
  r.Register<PerfectBlockAnimationState>("PerfectBlockAnimationState");
  r.Register<DodgeAnimationState>("DodgeAnimationState");
  r.Register<DetectAnimationState>("DetectAnimationState");
  r.Register<HurtAnimationState>("HurtAnimationState");
  r.Register<FlickAnimationState>("FlickAnimationState");
  r.Register<UnbalanceAnimationState>("UnbalanceAnimationState");
  r.Register<InvincibleAnimationState>("InvincibleAnimationState");
  r.Register<JumpAnimationState>("JumpAnimationState");
  r.Register<StrainAnimationState>("StrainAnimationState");
  r.Register<DeadAnimationState>("DeadAnimationState");
}

}  // namespace game
