/*
 * Ends a thrown effect at its first contact with the ground or a victim. The trigger callback and
 * OnHit both lead to BurnOut, which burntOut_ lets through once. BurnOut stops the body, may leave
 * a flame ring and then destroys the effect's own object.
 */
#include "game/combat/TorchEffectAttack.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/resources/Template.h"
#include "game/combat/CirculaFlameEffectAttack.h"
#include "game/core/GM.h"
#include "game/core/PathData.h"
#include "game/core/StaticVariable.h"

namespace game {

void TorchEffectAttack::Start() {
  TakeCollider();
  DestroyAfterLifetime();
}

void TorchEffectAttack::OnTriggerEnter(qf::Collider* other) {
  if (other && other->tag() == StaticVariable::groundTag) BurnOut();
}

void TorchEffectAttack::OnHit(Character* victim) {
  EffectAttack::OnHit(victim);
  BurnOut();
}

void TorchEffectAttack::BurnOut() {
  // The ground and a victim can both be touched in one physics step; the torch comes down once.
  if (burntOut_) return;
  burntOut_ = true;
  if (auto* body = gameObject()->GetComponent<qf::Rigidbody>()) body->SetVelocity(qf::Vec3(0.0f));
  if (effectIndex == kTorchIndex || effectIndex == kKerosenePotIndex) CreateFlameRing();
  gameObject()->scene().Destroy(gameObject());
}

CirculaFlameEffectAttack* TorchEffectAttack::CreateFlameRing() {
  const std::vector<EffectAttackData>& records = GM::Instance()->effectAttackDataList;
  // at() throws when the record list is too short: a torch needs at least 4 records, a pot at
  // least 5.
  const EffectAttackData& record = records.at(effectIndex == kTorchIndex ? kTorchRingRecord : kKerosenePotRingRecord);
  // The ring goes beside the torch, under the same parent, because the torch itself is destroyed
  // right afterwards.
  qf::GameObject* ringObject = qf::Instantiate(PathData::EffectAttackArr[kFlameRingTemplate], transform().parent());
  if (!ringObject) return nullptr;
  auto* ring = ringObject->GetComponent<CirculaFlameEffectAttack>();
  if (!ring) {
    ringObject->scene().Destroy(ringObject);
    return nullptr;
  }
  ring->Init(record, character.get());
  const qf::Vec3 here = transform().position();
  // Only x and z are kept: a torch burning out at (2, 1.5, 3) leaves its ring at (2, 0, 3).
  ringObject->transform().SetPosition(qf::Vec3(here.x, 0.0f, here.z));
  return ring;
}

}  // namespace game
