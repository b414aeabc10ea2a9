#include "game/combat/EnemyO.h"

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/bt/BehaviorTree.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Collider.h"
#include "game/combat/AttackSite.h"
#include "game/core/EventCenter.h"
#include "game/core/LoadManager.h"
#include "game/overlay/SpecialAttackTip.h"

namespace game {

void EnemyO::GetInitInfo() {
  EnemyC::GetInitInfo();
  if (qf::GameObject* parent = gameObject()->scene().Find("Canvas/Lifebars")) {
    if (const auto tipTemplate = LoadManager::Load<ObjectTemplate>(SpecialAttackTipPath)) {
      if (qf::GameObject* tipObject = tipTemplate->Instantiate(&parent->transform())) {
        attackTip = tipObject->GetComponentInChildren<SpecialAttackTip>(true);
        if (attackTip) {
          attackTip->targetTransform = gameObject();
          attackTip->targetHeight = characterHeight;
        }
      }
    }
  }
  if (qf::AudioSource* source = GetComponent<qf::AudioSource>()) {
    audioSource = source;
    source->maxDistance = kAudibleDistance;
  }
}

void EnemyO::Start() {
  Character::Start();  // GetInitInfo
  if (testModle) attackRange = detectionRange = 0.0f;
  behaviorTree = GetComponent<qf::BehaviorTree>();
  navMeshAgent = GetComponent<qf::NavMeshAgent>();
  if (behaviorTree) {
    behaviorTree->SetVariableValue("MyEntity", qf::Ref<qf::GameObject>(gameObject()));
    behaviorTree->SetVariableValue("MyCharacter", qf::Ref<EnemyC>(this));
    behaviorTree->SetVariableValue("InitialPos", initialPos);
  }
  EventCenter::AddListener(EventName::killed, CallBack<Character*>(static_cast<Character*>(this), &Character::OnKill));
  onTriggerStay.Add(TriggerHandler(this, &EnemyO::HurtDetection));
  onCollisionExit.Add(CollisionHandler(static_cast<Character*>(this), &Character::StartStranining));
  onCollisionEnter.Add(CollisionHandler(static_cast<Character*>(this), &Character::StopStraining));
  LoadSounds();
  EventCenter::AddListener(EventName::hurt,
                           CallBack<Character*>(static_cast<EnemyC*>(this), &EnemyC::OnListenHurtEvent));
  subscribed_ = true;
}

void EnemyO::OnDestroy() {
  StopAllRoutines();
  if (!subscribed_) return;
  subscribed_ = false;
  EventCenter::RemoveListener(EventName::killed,
                              CallBack<Character*>(static_cast<Character*>(this), &Character::OnKill));
  EventCenter::RemoveListener(EventName::hurt,
                              CallBack<Character*>(static_cast<EnemyC*>(this), &EnemyC::OnListenHurtEvent));
}

void EnemyO::HurtDetection(qf::Collider* collider) {
  if (!collider) return;
  if (Hurt(collider) != HurtType::hurt && EffectHurt(collider) != HurtType::hurt) return;
  qf::Vec3 position = collider->transform().position();
  position.y = transform().position().y;
  OnHurt(position);
}

void EnemyO::OnHurt(const qf::Vec3& attackerPosition) {
  EventCenter::Broadcast<Character*>(EventName::hurt, this);
  SendHurtForTree(attackerPosition);
}

void EnemyO::SendHurtForTree(const qf::Vec3& attackerPosition) {
  if (!behaviorTree) return;
  behaviorTree->SetVariableValue("HP", animator ? animator->GetFloat("HP") : HP);
  behaviorTree->SendEvent("Hurt");
  behaviorTree->SetVariableValue("isListenEvent", true);
  behaviorTree->SetVariableValue("AttackerPos", attackerPosition);
}

void EnemyO::Fields(qf::FieldVisitor& v) {
  EnemyC::Fields(v);
  v("testModle", testModle);
  v("myAttackSites", myAttackSites);
}

}  // namespace game
