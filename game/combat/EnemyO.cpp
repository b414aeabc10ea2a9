/*
 * Turns trigger contacts into hits on the melee enemy. The handler added in Start runs
 * HurtDetection, and an accepted hit goes through OnHurt to the comrades and then to the behaviour
 * tree. Start initialises the character before connecting tree and listeners; OnDestroy ends the
 * routines and the listening.
 */
#include "game/combat/EnemyO.h"

#include "engine/core/Fields.h"
#include "game/combat/AttackSite.h"
#include "game/core/EventCenter.h"

namespace game {

void EnemyO::GetInitInfo() {
  EnemyC::GetInitInfo();
  CreateAttackTipAndSound();
}

void EnemyO::Start() {
  Character::Start();  // GetInitInfo
  // Comes after Character::Start, so a test enemy ends with 0 whatever the initialisation gave the
  // ranges.
  if (testModle) attackRange = detectionRange = 0.0f;
  ConnectBehaviorTree();
  ListenToComrades();
  onTriggerStay.Add(TriggerHandler(this, &EnemyO::HurtDetection));
  onCollisionExit.Add(CollisionHandler(static_cast<Character*>(this), &Character::StartStranining));
  onCollisionEnter.Add(CollisionHandler(static_cast<Character*>(this), &Character::StopStraining));
  LoadSounds();
}

void EnemyO::OnDestroy() {
  StopAllRoutines();
  StopListeningToComrades();
}

void EnemyO::HurtDetection(qf::Collider* collider) {
  qf::Vec3 attackerPosition;
  if (TakeContactHit(collider, attackerPosition)) OnHurt(attackerPosition);
}

void EnemyO::OnHurt(const qf::Vec3& attackerPosition) {
  EventCenter::Broadcast<Character*>(EventName::hurt, this);
  SendHurtForTree(attackerPosition);
}

void EnemyO::SendHurtForTree(const qf::Vec3& attackerPosition) {
  TellTreeOfHit(attackerPosition, "Hurt");
}

void EnemyO::Fields(qf::FieldVisitor& v) {
  EnemyC::Fields(v);
  v("testModle", testModle);
  v("myAttackSites", myAttackSites);
}

}  // namespace game
