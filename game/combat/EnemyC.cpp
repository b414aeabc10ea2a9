// The enemy's own operations: initialisation, facing, sprint attack, balance, vigilance, comrades
// being hurt, the special-attack warning and death.

#include "game/combat/EnemyC.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/bt/BehaviorTree.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/Shapes.h"
#include "game/combat/Weapon.h"
#include "game/core/StaticVariable.h"
#include "game/overlay/Lifebar.h"
#include "game/overlay/SpecialAttackTip.h"

namespace game {

void EnemyC::GetInitInfo() {
  Character::GetInitInfo();
  // When no such object is in the scene, the opponent keeps its earlier value.
  if (qf::GameObject* player = gameObject()->scene().Find(StaticVariable::PlayerTag)) opponent = player;
}

void EnemyC::FaceTowards(const qf::Vec3& point) {
  const qf::Vec3 own = transform().position();
  // Taking the own height keeps the turn about the vertical axis; a higher or lower target would
  // otherwise tilt the body.
  const qf::Vec3 level(point.x, own.y, point.z);
  const qf::Vec3 d = level - own;
  // Standing on the point itself gives no direction; keep the current facing.
  if (d.x * d.x + d.z * d.z < 1e-8f) return;
  transform().LookAt(level);
}

void EnemyC::AnimationMove(const std::string& str) {
  if (opponent) FaceTowards(opponent->transform().position());
  Character::AnimationMove(str);
}

void EnemyC::SprintAttack(float time) {
  // Time is a divisor below; written this way the test also rejects NaN, which `time <= 0` would
  // let through.
  if (!opponent || !(time > 0.0f)) return;
  FaceTowards(opponent->transform().position());
  const float d = DistanceXZToTransform(opponent->transform());
  // With time 0.5, an opponent 7 units away is capped to 3.5 and gives a speed of 7, while one 2
  // units away gives a speed of 4 and is not overrun.
  if (rigidbody) rigidbody->SetVelocity(transform().forward() * (std::min(d, kSprintMaxDistance) / time));
  onCollisionEnter.Add(CollisionHandler(static_cast<Character*>(this), &Character::SetColliderVelocity0));
  Invoke(
      time, [this] { SetVelocity0(); }, "SetVelocity0");
}

void EnemyC::OnCollisionBelowAttack(const qf::Collision& collision) {
  if (!collision.gameObject || collision.gameObject->tag != StaticVariable::PlayerTag) return;
  Character* player = collision.gameObject->GetComponent<Character>();
  if (!player || collision.contacts.empty() || player->characterState != CharacterState::strain) return;
  AnimatorSetTrigger("BeDetect");
  player->AnimatorSetTrigger("Detect");
  // The handler removes itself after a success, so lasting contact does not fire the two triggers
  // again at each step; until then it keeps testing.
  onCollisionStay.Remove(CollisionHandler(this, &EnemyC::OnCollisionBelowAttack));
}

void EnemyC::ChangeBalance(float value) {
  SetBalance(balance() + value);
  if (lifebar) DrawBalanceBar();
}

void EnemyC::RecoverBalance() {
  // The balance goes in negated so that the change is a drop. By the stated rule, balance 50 at
  // half HP loses 0.7 × 50 = 35 and keeps 15.
  ChangeBalance(RecouverBalanceRules(-balance()));
}

void EnemyC::ExitUnbalance() {
  // With a maximum of 60 this asks for a drop of 10, whatever the current balance is.
  ChangeBalance(-mixBalance / 6.0f);
}

void EnemyC::EnterVigilantState() {
  if (behaviorTree) behaviorTree->SetVariableValue("ViewRadiu", kVigilantViewRadius);
}

void EnemyC::ExitVigilantState() {
  if (behaviorTree) behaviorTree->SetVariableValue("ViewRadiu", kCalmViewRadius);
}

void EnemyC::OnListenHurtEvent(Character* character) {
  if (!character || character == this || isDie) return;
  // The hurt event carries any Character, so this cast lets only fellow enemies raise the alarm.
  if (!dynamic_cast<EnemyC*>(character)) return;
  // An enemy in another state carries on undisturbed, since the trigger would break into what it
  // is doing.
  if (characterState != CharacterState::idle && characterState != CharacterState::vigilant) return;
  if (DistanceXZToTransform(character->transform()) > kComradeAlertRange) return;
  AnimatorSetTrigger("Vigilant");
  FaceTowards(character->transform().position());
}

qf::RoutineHandle EnemyC::OpenSpecialAttackBati() {
  return StartRoutine(SpecialAttackBati());
}

qf::Routine EnemyC::SpecialAttackBati() {
  if (attackTip) attackTip->gameObject()->SetActive(true);
  co_await qf::WaitForSeconds{kSpecialBatiDelay};
  isBati = true;
  // Tested again because the sign may have gone during the wait.
  if (attackTip) attackTip->gameObject()->SetActive(false);
}

void PlayCharacterSound(Character& character, const std::string& clipName) {
  // Looked up with find, so asking for an unknown clip does not add an empty entry to the
  // dictionary.
  const auto it = character.audioClipDic.find(clipName);
  if (!character.audioSource || it == character.audioClipDic.end() || !it->second) return;
  character.audioSource->PlayOneShot(it->second);
}

void EnemyC::PlaySound(const std::string& clipName) {
  PlayCharacterSound(*this, clipName);
}

void EnemyC::Dead() {
  DieAndClearUp();
  if (weapon) {
    // Only the collider is destroyed; the weapon's object stays with the body.
    if (qf::Collider* c = weapon->gameObject()->GetComponent<qf::Collider>()) gameObject()->scene().Destroy(c);
  }
}

void EnemyC::DieAndClearUp() {
  // Sent first, while isDie is not yet set by this death and the life bar still exists.
  SendDeadEvent();
  Character::Dead();  // capsule height 0, isDie, every timed routine stopped
  // The showing routine has just been stopped with the others, so the flag is cleared here instead
  // of being left to it.
  lifebarShowing_ = false;
  // Goes past ChangeBalance, which would redraw a bar that is about to be destroyed.
  SetBalance(0.0f);
  if (lifebar) {
    lifebar->StopFollowing();
    gameObject()->scene().Destroy(lifebar->gameObject());
    lifebar = {};
  }
  SetEnabled(false);
}

void EnemyC::Fields(qf::FieldVisitor& v) {
  Character::Fields(v);
  v("attackRange", attackRange);
  v("detectionRange", detectionRange);
  v("behaviorTree", behaviorTree);
  // The kind is stored as its integer value, so reordering the CharacterKind enumerators would
  // change the meaning of data already saved.
  v.Value(
      "characterKind", [this] { return nlohmann::json(static_cast<int>(characterKind)); },
      [this](const nlohmann::json& j) { characterKind = static_cast<CharacterKind>(j.get<int>()); });
  v("opponent", opponent);
  v("attackTip", attackTip);
}

}  // namespace game
