// What every concrete enemy (the melee enemy, the archer, the torch man) does when it is created
// and when a hit reaches it: the warning sign and sounds, the link to its behaviour tree, the bus
// listeners, resolving a contact of its body and telling the tree of a hit.

#include <string>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/bt/BehaviorTree.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Collider.h"
#include "game/combat/EnemyC.h"
#include "game/core/EventCenter.h"
#include "game/core/LoadManager.h"
#include "game/core/PathData.h"
#include "game/overlay/SpecialAttackTip.h"

namespace game {

namespace {

// Turns "Sound/Enemy/Hit" into "Hit"; a path without a slash comes back whole, and an extension,
// if there is one, is kept. The result is the key PlaySound looks up.
std::string ClipNameOf(const std::string& path) {
  const auto slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

// The sign and the sound are set up independently. If the parent, the template or the instance is
// missing, the enemy gets no new sign, and SpecialAttackBati copes with an empty attackTip.
void EnemyC::CreateAttackTipAndSound() {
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

void EnemyC::ConnectBehaviorTree() {
  behaviorTree = GetComponent<qf::BehaviorTree>();
  // Fetched before the tree is tested, so an enemy without a tree still gets its agent.
  navMeshAgent = GetComponent<qf::NavMeshAgent>();
  if (!behaviorTree) return;
  behaviorTree->SetVariableValue("MyEntity", qf::Ref<qf::GameObject>(gameObject()));
  behaviorTree->SetVariableValue("MyCharacter", qf::Ref<EnemyC>(this));
  behaviorTree->SetVariableValue("InitialPos", initialPos);
}

void EnemyC::ListenToComrades() {
  // The flag pairs each registration with one removal, so a second call does not make the enemy
  // react twice to one event.
  if (listeningToComrades_) return;
  EventCenter::AddListener(EventName::killed, CallBack<Character*>(static_cast<Character*>(this), &Character::OnKill));
  EventCenter::AddListener(EventName::hurt, CallBack<Character*>(this, &EnemyC::OnListenHurtEvent));
  listeningToComrades_ = true;
}

void EnemyC::StopListeningToComrades() {
  if (!listeningToComrades_) return;
  listeningToComrades_ = false;
  // The callback is built from the same pointer type and method as in ListenToComrades, so that it
  // names the listener added there; change both together.
  EventCenter::RemoveListener(EventName::killed,
                              CallBack<Character*>(static_cast<Character*>(this), &Character::OnKill));
  EventCenter::RemoveListener(EventName::hurt, CallBack<Character*>(this, &EnemyC::OnListenHurtEvent));
}

bool EnemyC::TakeContactHit(qf::Collider* collider, qf::Vec3& attackerPosition) {
  if (!collider) return false;
  // A weapon hit that hurts ends the test, so EffectHurt is not tried and one contact does not
  // count twice. If neither returns hurt, attackerPosition stays untouched.
  if (Hurt(collider) != HurtType::hurt && EffectHurt(collider) != HurtType::hurt) return false;
  attackerPosition = collider->transform().position();
  // A collider at (3, 1.4, 2) touching an enemy at height 0 gives (3, 0, 2), so the direction to
  // the attacker stays level.
  attackerPosition.y = transform().position().y;
  return true;
}

void EnemyC::TellTreeOfHit(const qf::Vec3& attackerPosition, const std::string& treeEvent) {
  if (!behaviorTree) return;
  // The animator's value comes first, and the HP member serves only when there is no animator. It
  // is written before the event, so whatever the event wakes can read the new value.
  behaviorTree->SetVariableValue("HP", animator ? animator->GetFloat("HP") : HP);
  behaviorTree->SendEvent(treeEvent);
  behaviorTree->SetVariableValue("isListenEvent", true);
  behaviorTree->SetVariableValue("AttackerPos", attackerPosition);
}

void EnemyC::LoadSounds() {
  // Cleared first, so a repeated call rebuilds the dictionary. Without an audio service it stays
  // empty and PlaySound does nothing.
  audioClipDic.clear();
  auto* audio = qf::Engine::Current().FindService<qf::AudioSystem>();
  if (!audio) return;
  for (const std::string& path : PathData::Enemy1AudioClipPathArr) {
    // A clip that is not there is left out: playing it then only warns.
    if (auto clip = audio->LoadClip(path)) audioClipDic[ClipNameOf(path)] = std::move(clip);
  }
}

}  // namespace game
