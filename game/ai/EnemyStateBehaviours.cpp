/*
 * Turns the enemy animator's state changes into game effects such as movement, super armour, death
 * and broadcasts. Overrides of OnStateMachineEnter call the base class first and then add their
 * own effect, while the exit overrides undo or close what the state left open. Effects on the
 * enemy are skipped when enemyC is empty, but animator parameters are still written. The two
 * armoured attacks share one routine handle through StartArmour and StopArmour.
 */
#include "game/ai/EnemyStateBehaviours.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Text.h"
#include "game/combat/EnemyC.h"
#include "game/core/EventCenter.h"
#include "game/overlay/SpecialAttackTip.h"

namespace game {
namespace {

void HideTip(EnemyC& enemy) {
  if (enemy.attackTip) enemy.attackTip->gameObject()->SetActive(false);
}

}  // namespace

void AttackAIStateMachineBehaviour::OnStateMachineExit(qf::Animator& /*animator*/, int /*hash*/) {
  if (!enemyC) return;
  // A zeroed event goes through the same switch that animation events use, so an attack cut short
  // cannot leave its damage window open.
  Character::AnimationEvent close;
  close.intParameter = 0;
  close.floatParameter = 0.0f;
  enemyC->DamageDetermineSwitch(close);
}

void BlockAIStateMachineBehaviour::OnStateMachineEnter(qf::Animator& animator, int hash) {
  AIStateMachineBehaviour::OnStateMachineEnter(animator, hash);
  // A bool parameter stays set until it is written, so clearing it on entry keeps one block
  // request from starting another block later.
  animator.SetBool("Block", false);
}

void DeadAIStateMachineBehaviour::OnStateMachineEnter(qf::Animator& animator, int hash) {
  AIStateMachineBehaviour::OnStateMachineEnter(animator, hash);
  if (!enemyC) return;
  enemyC->Dead();
  qf::GameObject* object = enemyC->gameObject();
  // Destruction is delayed by kCorpseSeconds, so the object is still there after Dead() for the
  // body to be seen.
  object->scene().Destroy(object, kCorpseSeconds);
}

void RunAIStateMachineBehaviour::OnStateEnter(qf::Animator& /*animator*/, const qf::AnimatorStateInfo& /*state*/,
                                              int /*layer*/) {
  // This runs for a state inside the run sub-machine, whereas movement stops only when the whole
  // sub-machine is left.
  if (enemyC) enemyC->StartMove();
}

void RunAIStateMachineBehaviour::OnStateMachineExit(qf::Animator& animator, int /*hash*/) {
  if (enemyC) enemyC->StopMove();
  animator.SetFloat("Velocity", 0.0f);
}

void UnbalanceAIStateMachineBehaviour::OnStateEnter(qf::Animator& animator, const qf::AnimatorStateInfo& /*state*/,
                                                    int /*layer*/) {
  animator.ResetTrigger("Hurt");
}

// currentState is the state that takes over from the unbalance. States other than dead and idle,
// such as executed, change nothing here.
void UnbalanceAIStateMachineBehaviour::OnCutState(CharacterState currentState) {
  if (!enemyC) return;
  if (currentState == CharacterState::dead) {
    if (enemyC->animator) enemyC->animator->SetBool("NotHitDead", true);
  } else if (currentState == CharacterState::idle) {
    enemyC->ExitUnbalance();
  }
}

ArmouredAttackBehaviour::~ArmouredAttackBehaviour() {
  // The routine runs on the enemy; it must not outlive the attack that started it.
  if (specialAttackBati && enemyC) enemyC->StopRoutine(specialAttackBati);
}

void ArmouredAttackBehaviour::StartArmour(const char* tipText) {
  if (!enemyC) return;
  // If the attack is entered again without an exit, the old routine must be stopped before its
  // handle is overwritten; otherwise nothing could stop it any more.
  if (specialAttackBati) enemyC->StopRoutine(specialAttackBati);
  specialAttackBati = enemyC->OpenSpecialAttackBati();
  if (enemyC->attackTip && enemyC->attackTip->Text) enemyC->attackTip->Text->SetText(tipText);
}

void ArmouredAttackBehaviour::StopArmour() {
  if (!enemyC) return;
  // The routine is stopped before the armour is dropped, so that it cannot grant armour again
  // afterwards. Emptying the handle keeps later calls and the destructor from stopping it twice.
  if (specialAttackBati) enemyC->StopRoutine(specialAttackBati);
  specialAttackBati = {};
  enemyC->isBati = false;
  HideTip(*enemyC);
}

void SpecialAttackAIStateMachineBehaviour::OnStateMachineEnter(qf::Animator& animator, int hash) {
  AIStateMachineBehaviour::OnStateMachineEnter(animator, hash);
  StartArmour("刺");
}

void SpecialAttackAIStateMachineBehaviour::OnStateMachineExit(qf::Animator& animator, int /*hash*/) {
  animator.SetBool("IsSpecialAttack", false);
  StopArmour();
}

void BatiAttackAIStateMachineBehaviour::OnStateMachineEnter(qf::Animator& animator, int hash) {
  AIStateMachineBehaviour::OnStateMachineEnter(animator, hash);
  StartArmour("霸");
  // This attack is armoured from its start, while the special attack leaves it to the routine to
  // grant armour after the tip.
  if (enemyC) enemyC->isBati = true;
}

void BatiAttackAIStateMachineBehaviour::OnStateMachineExit(qf::Animator& /*animator*/, int /*hash*/) {
  // The tip is hidden too: an attack left within its first 0.83 s would otherwise keep showing it.
  StopArmour();
}

void ExecutedAIStateMachineBehaviour::OnStateMachineEnter(qf::Animator& animator, int hash) {
  AIStateMachineBehaviour::OnStateMachineEnter(animator, hash);
  // The explicit template argument makes the event carry a Character*, the same type
  // AnnounceDiscovery broadcasts, instead of one deduced from enemyC.
  if (enemyC) EventCenter::Broadcast<Character*>(EventName::SuccessfulExecute, enemyC.get());
}

void VigilantAIStateMachineBehaviour::OnStateMachineEnter(qf::Animator& animator, int hash) {
  AIStateMachineBehaviour::OnStateMachineEnter(animator, hash);
  // Paired with ExitVigilantState on leaving the sub-machine.
  if (enemyC) enemyC->EnterVigilantState();
}

void VigilantAIStateMachineBehaviour::OnStateMachineExit(qf::Animator& /*animator*/, int /*hash*/) {
  if (enemyC) enemyC->ExitVigilantState();
}

}  // namespace game
