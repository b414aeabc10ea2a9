/*
 * Runs a ranged enemy from its start to its death, with each shot split over two animation events.
 * Start links the tree, loads the arrow template and subscribes to trigger contacts.
 * OnPrePareShoot puts an inert arrow in the hand and OnShoot arms and releases it; the arrow
 * member links the two, filled by the draw and emptied by the shot. A contact runs from
 * HurtDetection through OnHurt to the tree.
 */
#include "game/combat/EnemyArcher.h"

#include "engine/bt/BehaviorTree.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/combat/Arrow.h"
#include "game/core/EventCenter.h"
#include "game/core/GM.h"
#include "game/core/PathData.h"

namespace game {

void EnemyArcher::GetInitInfo() {
  EnemyC::GetInitInfo();
  CreateAttackTipAndSound();
}

void EnemyArcher::Start() {
  Character::Start();  // GetInitInfo
  ConnectBehaviorTree();
  if (behaviorTree) {
    // The opponent is looked up during Character::Start, so this must stay after that call.
    behaviorTree->SetVariableValue("TargetEntity", opponent);
    behaviorTree->SetVariableValue("HP", HP);
  }
  GetNearllyOppsizeCharacter();
  arrowTemplate_ = LoadManager::Load<ObjectTemplate>(PathData::EffectAttackArr[kArrowEffect]);
  ListenToComrades();
  onTriggerStay.Add(TriggerHandler(this, &EnemyArcher::HurtDetection));
  LoadSounds();
}

void EnemyArcher::OnDestroy() {
  StopAllRoutines();
  StopListeningToComrades();
}

void EnemyArcher::HurtDetection(qf::Collider* collider) {
  qf::Vec3 attackerPosition;
  // The position is filled in only when the contact did damage, so it is not read otherwise.
  if (TakeContactHit(collider, attackerPosition)) OnHurt(attackerPosition);
}

void EnemyArcher::OnHurt(const qf::Vec3& attackerPosition) {
  // The archer listens to this event as well; OnListenHurtEvent ignores a character that is the
  // listener itself.
  EventCenter::Broadcast<Character*>(EventName::hurt, this);
  SendHurtForTree(attackerPosition);
  qf::log::Info("执行Onhurt");
}

void EnemyArcher::SendHurtForTree(const qf::Vec3& attackerPosition) {
  qf::log::Info("执行SendHurtForTree");
  TellTreeOfHit(attackerPosition, TreeHurtEvent);
}

void EnemyArcher::OnPrePareShoot(int /*i*/) {
  if (!arrowTemplate_) return;
  if (arrow) gameObject()->scene().Destroy(arrow->gameObject());
  qf::Transform& hand = handRObj ? handRObj->transform() : transform();
  qf::GameObject* arrowObject = arrowTemplate_->Instantiate(&hand);
  if (!arrowObject) return;
  Arrow* drawn = arrowObject->GetComponent<Arrow>();
  if (!drawn) {
    gameObject()->scene().Destroy(arrowObject);
    return;
  }
  // Off until OnShoot, so an arrow still in the hand touches nobody during the draw.
  if (auto* collider = arrowObject->GetComponent<qf::Collider>()) collider->SetEnabled(false);
  drawn->SetEnabled(false);
  qf::Transform& t = arrowObject->transform();
  t.SetLocalPosition(kArrowInHandPosition);
  t.SetLocalEulerAngles(kArrowInHandRotation);
  t.SetLocalScale(kArrowInHandScale);
  arrow = drawn;
}

qf::Vec3 EnemyArcher::AimPoint() const {
  // An archer at the origin facing +z aims at (0, 1, 20).
  return transform().position() + qf::kUp + transform().forward() * kAimDistance;
}

void EnemyArcher::OnShoot(int /*i*/) {
  Arrow* loosed = arrow.get();
  if (!loosed) return;
  // Emptied before the flight: a repeated event without a new draw shoots nothing, and the next
  // draw does not destroy the arrow in the air.
  arrow = {};
  qf::GameObject* arrowObject = loosed->gameObject();
  auto* body = arrowObject->GetComponent<qf::Rigidbody>();
  if (!body) body = arrowObject->AddComponent<qf::Rigidbody>();
  body->useGravity = false;
  // The arrow gets its numbers before its collider and behaviour come on, so no contact meets an
  // unprepared one.
  loosed->Init(GM::Instance()->effectAttackDataList.at(kArrowEffect), this);
  if (auto* collider = arrowObject->GetComponent<qf::Collider>()) collider->SetEnabled(true);
  loosed->SetEnabled(true);
  loosed->Ejection(AimPoint(), transform().parent());
  // Set outright, so the side does not depend on the tag the archer carries.
  arrowObject->tag = std::string(EffectAttack::kEnemyAttackTag);
}

void EnemyArcher::Dead() {
  DieAndClearUp();
}

void EnemyArcher::Fields(qf::FieldVisitor& v) {
  EnemyC::Fields(v);
  v("arrow", arrow);
  v("handRObj", handRObj);
}

}  // namespace game
