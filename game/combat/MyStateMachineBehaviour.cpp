/*
 * Connects a sub-machine of the animator to the player through EventCenter. Entry resolves the
 * state, stores it in the player and adds the input forwarders; exit takes them off again.
 * VisitInput is the one table that pairs an input with its event and callback, and both adding and
 * removing go through it, so they stay in step. The mask subscribed_ and the flag cutSubscribed_
 * record what is registered, and the destructor relies on them to withdraw the rest.
 */
#include "game/combat/MyStateMachineBehaviour.h"

#include <optional>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "game/combat/PlayerC.h"
#include "game/core/EventCenter.h"

namespace game {

namespace {

using Self = MyStateMachineBehaviour;

// Adding and removing both build the callback here, so the one handed to RemoveListener equals the
// one that was added.
CallBack<bool, CharacterState> CutListener(Self* self) {
  return CallBack<bool, CharacterState>(self, &Self::OnCutState);
}

// The forwarder of each input, and its event.
template <class Visit>
void VisitInput(Self* self, unsigned input, Visit&& visit) {
  // input must be a single flag: a combined mask such as kAttack | kSkill (3) matches no case and
  // visits nothing.
  switch (input) {
    case Self::kAttack:
      // CutAttackState is overloaded, so the cast picks the version whose parameter fits the
      // event; the skill case below does the same for int.
      visit(EventName::Attck1BtnDown,
            CallBack<HoldAttackControl*>(self, static_cast<void (Self::*)(HoldAttackControl*)>(&Self::CutAttackState)));
      break;
    case Self::kSkill:
      visit(EventName::ReleaseInitiativeSkill,
            CallBack<int>(self, static_cast<void (Self::*)(int)>(&Self::CutAttackState)));
      break;
    case Self::kDodge:
      visit(EventName::dodge, CallBack<>(self, &Self::CutDodgeState));
      break;
    case Self::kBlock:
      visit(EventName::block, CallBack<bool>(self, &Self::CutBlockState));
      break;
    case Self::kJump:
      visit(EventName::jump, CallBack<>(self, &Self::CutJumpState));
      break;
    case Self::kResurgence:
      visit(EventName::resurgence, CallBack<>(self, &Self::CutResurgenceState));
      break;
    default:
      break;
  }
}

constexpr unsigned kAllInputs[] = {Self::kAttack, Self::kSkill, Self::kDodge,
                                   Self::kBlock,  Self::kJump,  Self::kResurgence};

}  // namespace

MyStateMachineBehaviour::~MyStateMachineBehaviour() {
  UnsubscribeInputs();
  RemoveListenerOnCutState();
}

void MyStateMachineBehaviour::Configure(const nlohmann::json& fields) {
  // Without the field, characterState keeps the value it had.
  if (!fields.is_object() || !fields.contains("characterState")) return;
  const nlohmann::json& value = fields["characterState"];
  std::optional<CharacterState> state;
  if (value.is_number_integer()) state = CharacterStateFromNumber(value.get<long long>());
  if (value.is_string()) state = CharacterStateFromName(value.get<std::string>());
  // An unknown name or a value of another type ends as none, which InitCharacterState later
  // replaces with ClassState().
  characterState = state.value_or(CharacterState::none);
}

void MyStateMachineBehaviour::InitCharacterState() {
  if (characterState == CharacterState::none) characterState = ClassState();
}

PlayerC* MyStateMachineBehaviour::Player(qf::Animator& animator) {
  // The lookup repeats for as long as it finds nothing, so an animator without a player returns
  // null each time.
  if (!player) player = animator.gameObject()->GetComponent<PlayerC>();
  return player.get();
}

void MyStateMachineBehaviour::OnStateMachineEnter(qf::Animator& animator, int /*stateMachinePathHash*/) {
  // Must come before the state is copied into the player, or an unconfigured behaviour would write
  // none.
  InitCharacterState();
  PlayerC* p = Player(animator);
  if (!p) return;  // not the player's animator
  p->characterState = characterState;
  SubscribeInputs(Inputs());
}

void MyStateMachineBehaviour::OnStateEnter(qf::Animator& animator, const qf::AnimatorStateInfo& /*state*/,
                                           int /*layer*/) {
  // Announces the state held by the player, which may differ from this behaviour's own if
  // something has written it since the sub-machine was entered.
  if (PlayerC* p = Player(animator)) SetLastState(p->characterState);
}

void MyStateMachineBehaviour::OnStateMachineExit(qf::Animator& /*animator*/, int /*stateMachinePathHash*/) {
  UnsubscribeInputs();
}

void MyStateMachineBehaviour::SetLastState(CharacterState state) {
  lastState_ = state;
  const bool isOutState = player && player->characterState != state;
  // The broadcast comes before the listener is added; the other way round, this behaviour would
  // receive its own announcement and stop listening at once.
  EventCenter::Broadcast<bool, CharacterState>(EventName::characterCutAnimatorState, isOutState, state);
  if (!cutSubscribed_) {
    cutSubscribed_ = true;
    EventCenter::AddListener(EventName::characterCutAnimatorState, CutListener(this));
  }
}

void MyStateMachineBehaviour::OnCutState(bool /*isOutState*/, CharacterState /*cutState*/) {
  // An override has to call this version or RemoveListenerOnCutState itself, otherwise the
  // listener stays for further announcements.
  RemoveListenerOnCutState();
}

void MyStateMachineBehaviour::RemoveListenerOnCutState() {
  if (!cutSubscribed_) return;
  cutSubscribed_ = false;
  EventCenter::RemoveListener(EventName::characterCutAnimatorState, CutListener(this));
}

void MyStateMachineBehaviour::SubscribeInputs(unsigned inputs) {
  for (unsigned input : kAllInputs) {
    // Only the missing inputs are added: with kAttack held (1) and kAttack | kDodge asked for (5),
    // attack is skipped, dodge is added and subscribed_ becomes 5.
    if (!(inputs & input) || (subscribed_ & input)) continue;
    subscribed_ |= input;
    VisitInput(this, input, [](EventName name, auto listener) { EventCenter::AddListener(name, listener); });
  }
}

void MyStateMachineBehaviour::UnsubscribeInputs() {
  for (unsigned input : kAllInputs) {
    if (!(subscribed_ & input)) continue;
    subscribed_ &= ~input;
    VisitInput(this, input, [](EventName name, auto listener) { EventCenter::RemoveListener(name, listener); });
  }
}

// ---- Forwarders ----

void MyStateMachineBehaviour::CutDodgeState() {
  // Like the other forwarders, drops the input when there is no player to receive it.
  if (player) player->Dodge();
}

void MyStateMachineBehaviour::CutBlockState(bool press) {
  if (player) player->Block(press);
}

void MyStateMachineBehaviour::CutAttackState(HoldAttackControl* changAn) {
  if (player) player->OnPointDownAttack(changAn);
}

void MyStateMachineBehaviour::CutAttackState(int consumption) {
  if (player) player->InitiativeSkill(consumption);
}

void MyStateMachineBehaviour::CutRunState() {
  if (player) player->Move();
}

void MyStateMachineBehaviour::CutResurgenceState() {
  if (player) player->Resurgence();
}

void MyStateMachineBehaviour::CutJumpState() {
  if (player) player->Jump();
}

}  // namespace game
