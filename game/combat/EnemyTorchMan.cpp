/*
 * Runs the torch man's hits and throws. A hit goes to the comrades, then to the tree, then to
 * onHurt, where a pot in hand has registered its own destruction. Clip events create the pot,
 * light it and throw it, and keroseneObj tells them whether there is one. A throw first ends the
 * pot's tie to the hand and to onHurt, then Launch gives it position and speed, and its effect is
 * initialised last.
 */
#include "game/combat/EnemyTorchMan.h"

#include <cmath>

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/Rigidbody.h"
#include "game/combat/TorchEffectAttack.h"
#include "game/core/EventCenter.h"
#include "game/core/GM.h"
#include "game/core/PathData.h"

namespace game {

float EnemyTorchMan::ThrowSpeed(float distance) {
  // Speed grows with the square root of the distance: 5 units need about 7.4, and 20 units, four
  // times as far, only twice that, about 14.8.
  return std::sqrt(9.8f * distance * 0.5f / (0.52532196f * 0.8509035f));
}

void EnemyTorchMan::GetInitInfo() {
  EnemyC::GetInitInfo();
  CreateAttackTipAndSound();
}

void EnemyTorchMan::Start() {
  Character::Start();  // GetInitInfo
  ConnectBehaviorTree();
  ListenToComrades();
  onTriggerStay.Add(TriggerHandler(this, &EnemyTorchMan::HurtDetection));
  onCollisionExit.Add(CollisionHandler(static_cast<Character*>(this), &Character::StartStranining));
  onCollisionEnter.Add(CollisionHandler(static_cast<Character*>(this), &Character::StopStraining));
  LoadSounds();
  torchTemplate_ = LoadManager::Load<ObjectTemplate>(PathData::EffectAttackArr[kTorchEffect]);
  kerosenePotTemplate_ = LoadManager::Load<ObjectTemplate>(PathData::EffectAttackArr[kKerosenePotEffect]);
}

void EnemyTorchMan::OnDestroy() {
  StopAllRoutines();
  StopListeningToComrades();
}

void EnemyTorchMan::HurtDetection(qf::Collider* collider) {
  qf::Vec3 attackerPosition;
  if (TakeContactHit(collider, attackerPosition)) OnHurt(attackerPosition);
}

void EnemyTorchMan::OnHurt(const qf::Vec3& attackerPosition) {
  EventCenter::Broadcast<Character*>(EventName::hurt, this);
  SendHurtForTree(attackerPosition);
  onHurt.Invoke();
}

void EnemyTorchMan::SendHurtForTree(const qf::Vec3& attackerPosition) {
  TellTreeOfHit(attackerPosition, "Hurt");
}

void EnemyTorchMan::CreateKerosenePot(int /*i*/) {
  if (!kerosenePotTemplate_) return;
  // Destroying the old pot also removes its onHurt callback, so there is one registration for the
  // one pot in hand.
  if (keroseneObj) DestroyKerosenePot();
  qf::Transform& hand = leftHand ? leftHand->transform() : transform();
  qf::GameObject* pot = kerosenePotTemplate_->Instantiate(&hand);
  if (!pot) return;
  pot->transform().SetLocalPosition(kPotInHandPosition);
  keroseneObj = pot;
  onHurt.Add(CallBack<>(this, &EnemyTorchMan::DestroyKerosenePot));
}

void EnemyTorchMan::OpeneKerosenePotFlame(int /*i*/) {
  if (!keroseneObj) return;
  const auto& children = keroseneObj->transform().children();
  if (!children.empty()) children.front()->gameObject()->SetActive(true);
}

void EnemyTorchMan::DestroyKerosenePot() {
  // Runs both from a hit and from CreateKerosenePot; dropping the callback here keeps later hits
  // from calling it with no pot.
  onHurt.Remove(CallBack<>(this, &EnemyTorchMan::DestroyKerosenePot));
  if (keroseneObj) gameObject()->scene().Destroy(keroseneObj.get());
  keroseneObj = {};
}

void EnemyTorchMan::OnThrow(const AnimationEvent& e) {
  const std::vector<EffectAttackData>& records = GM::Instance()->effectAttackDataList;
  if (e.intParameter != 0) {
    qf::GameObject* pot = keroseneObj.get();
    // Without an opponent the pot stays in hand and registered, so a hit still destroys it.
    if (!pot || !opponent) return;
    // From here the pot is no longer in hand: with the callback and the reference gone, a hit on
    // the thrower can't destroy it in flight.
    onHurt.Remove(CallBack<>(this, &EnemyTorchMan::DestroyKerosenePot));
    keroseneObj = {};
    // The pot leaves the hand for the torch man's own parent, keeping its world placement, so it
    // stops moving with the hand.
    pot->transform().SetParent(transform().parent(), true);
    Launch(*pot);
    // The pot gets the effect component if its template has none; a torch without one flies with
    // no effect initialised.
    auto* effect = pot->GetComponent<TorchEffectAttack>();
    if (!effect) effect = pot->AddComponent<TorchEffectAttack>();
    effect->Init(records.at(kKerosenePotEffect), this);
    return;
  }
  if (!torchTemplate_ || !opponent) return;
  qf::GameObject* torch = torchTemplate_->Instantiate(transform().parent());
  if (!torch) return;
  Launch(*torch);
  if (auto* effect = torch->GetComponent<TorchEffectAttack>()) effect->Init(records.at(kTorchEffect), this);
}

void EnemyTorchMan::Launch(qf::GameObject& thrown) {
  thrown.transform().SetPosition(transform().position() + transform().forward() + qf::kUp);
  auto* body = thrown.GetComponent<qf::Rigidbody>();
  if (!body) {
    // A pot in hand has no body: it gets one that falls, and does not pass through the floor.
    body = thrown.AddComponent<qf::Rigidbody>();
    body->collisionDetectionMode = qf::CollisionDetectionMode::Continuous;
  }
  // Measured from the release point, so the position must be set first. With an opponent 6 units
  // straight ahead on level ground, the gap is 5 along and 1 down, about 5.1, which gives a speed
  // of about 7.5.
  const float distance = glm::length(opponent->transform().position() - thrown.transform().position());
  body->SetVelocity(transform().forward() * ThrowSpeed(distance));
}

void EnemyTorchMan::Fields(qf::FieldVisitor& v) {
  EnemyC::Fields(v);
  v("keroseneObj", keroseneObj);
  v("leftHand", leftHand);
}

}  // namespace game
