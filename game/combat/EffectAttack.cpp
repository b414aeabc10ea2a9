/*
 * Holds the damage of a released effect and decides, opponent by opponent, whether it may strike.
 * Init copies the record's numbers and opens one switch entry for each opponent its releaser
 * knows. A victim reaches the effect through Of and closes its entry with ConsumeHurtSwitch; OnHit
 * then starts a routine that opens the entry again. All of them work on hurtSwitch, so nothing can
 * be hit until Init has filled it.
 */
#include "game/combat/EffectAttack.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider.h"
#include "game/core/StaticVariable.h"

namespace game {

void EffectAttack::Init(const EffectAttackData& effectAttackData, Character* releaser) {
  character = releaser;
  // Damage is fixed at release: basicPow 10, powCoefficient 0.5 and sumAttack 40 give 10 + 20 =
  // 30, and a later change of the releaser's attack does not alter it.
  power = effectAttackData.basicPow +
          effectAttackData.powCoefficient * static_cast<float>(releaser ? releaser->sumAttack : 0);
  effectIndex = effectAttackData.id;
  damageEffect = effectAttackData.damage;
  destroyTime = effectAttackData.destroyTime;
  hurtRefreshTime = effectAttackData.hurtRefreshTime;
  isDisregardBlock = effectAttackData.isDisregardBlock;

  // A fresh effect may hit each opponent of its releaser once; without a releaser it hits nobody.
  hurtSwitch.clear();
  if (!releaser) return;
  // Only the opponents are taken over, not their state: an entry the releaser has closed at this
  // moment still starts open here.
  for (const auto& entry : releaser->hurtSwitch) hurtSwitch[entry.first] = true;

  const std::string_view tag = AttackTagFor(releaser->gameObject()->tag);
  // A releaser on neither side leaves the tag as it was, although the switch is already armed.
  if (tag.empty()) return;
  gameObject()->tag = std::string(tag);
  // Victims read the tag of the collider that touched them.
  if (myCollider && myCollider->gameObject() != gameObject()) myCollider->gameObject()->tag = std::string(tag);
}

void EffectAttack::OnHit(Character* victim) {
  if (!victim || hurtRefreshTime <= 0.0f) return;
  StartRoutine(ReopenAfterRefresh(qf::Ref<Character>(victim)));
}

qf::Routine EffectAttack::ReopenAfterRefresh(qf::Ref<Character> victim) {
  co_await qf::WaitForSeconds{hurtRefreshTime};
  if (!victim) co_return;  // destroyed while waiting
  auto entry = hurtSwitch.find(victim);
  // Looked up with find, so a victim that is not listed does not gain an entry.
  if (entry != hurtSwitch.end()) entry->second = true;
}

bool EffectAttack::ConsumeHurtSwitch(Character& victim) {
  // Testing and closing happen in one call, so a second contact before the refresh finds the entry
  // closed. An unlisted victim counts as closed.
  auto entry = hurtSwitch.find(qf::Ref<Character>(&victim));
  if (entry == hurtSwitch.end() || !entry->second) return false;
  entry->second = false;
  return true;
}

bool EffectAttack::IsHurtSwitchOpen(const Character& victim) const {
  // A Ref names its target by instance id; it does not change the victim.
  auto entry = hurtSwitch.find(qf::Ref<Character>(const_cast<Character*>(&victim)));
  return entry != hurtSwitch.end() && entry->second;
}

EffectAttack* EffectAttack::Of(const qf::Collider* collider) {
  if (!collider || !collider->gameObject()) return nullptr;
  return collider->gameObject()->GetComponentInParent<EffectAttack>();
}

std::string_view EffectAttack::AttackTagFor(std::string_view releaserTag) {
  if (releaserTag == Character::kEnemyTag) return kEnemyAttackTag;
  if (releaserTag == StaticVariable::PlayerTag) return kPlayerAttackTag;
  return {};
}

void EffectAttack::TakeCollider() {
  if (!myCollider) myCollider = gameObject()->GetComponent<qf::Collider>();
}

void EffectAttack::DestroyAfterLifetime() {
  gameObject()->scene().Destroy(gameObject(), destroyTime);
}

void EffectAttack::Fields(qf::FieldVisitor& v) {
  v("character", character);
  v("myCollider", myCollider);
  v("effectIndex", effectIndex);
  v("power", power);
  v("damageEffect", damageEffect);
  v("destroyTime", destroyTime);
  v("hurtRefreshTime", hurtRefreshTime);
  v("isDisregardBlock", isDisregardBlock);
}

}  // namespace game
