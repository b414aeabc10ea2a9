// Resolving the hits an enemy takes: by the state it is in (dead, executed by the player, in a
// super-armoured attack, jumping back, blocking), then plain damage; effect hits; and kicked
// corpses flying into comrades.

#include <cmath>

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/Rigidbody.h"
#include "game/combat/DamageEffect.h"
#include "game/combat/EffectAttack.h"
#include "game/combat/EnemyC.h"

namespace game {

namespace {

// The effect code of effects that break through super armour.
constexpr int kArmourBreakingEffect = 7;

}  // namespace

bool EnemyC::InArmouredAttack() const {
  return characterState == CharacterState::batiAttack || characterState == CharacterState::accumulatorAttack;
}

Character::HurtType EnemyC::ArmouredHit(float damage) {
  HP -= static_cast<float>(ArmorDamageFunction(damage));
  if (HP > 0.0f) {
    ChangeBalance(damage);
    LifebarRefresh();
    PlaySound("Hit1");
    return HurtType::onlyHurt;
  }
  // Hit points never go below 0 (the bar and the tree read them).
  HP = 0.0f;
  AnimatorSetTrigger("Unbalance");
  AnimatorSetTrigger("Hurt");
  AnimatorSetFloat("HP", HP);
  ChangeBalance(damage);
  LifebarRefresh();
  PlaySound("Hit1");
  return HurtType::hurt;
}

Character::HurtType EnemyC::Hurt(qf::Collider* other) {
  Character* attacker = AcceptWeaponHit(other);
  if (!attacker) return HurtType::none;

  // Execution: the player's execution animation kills whatever the hit points or armour.
  if (attacker->characterState == CharacterState::invincible) {
    HP = 0.0f;
    AnimatorSetFloat("HP", 0.0f);
    LifebarRefresh();
    BloodParticlePlay(attacker, 0);
    AnimatorResetTrigger("Hurt");
    if (attacker->damageEffect == DamageEffect::push) {
      // The kick throws the body; a comrade it flies into is hurt.
      if (rigidbody) rigidbody->SetVelocity(attacker->transform().forward() * kExecutionKickSpeed);
      AnimatorSetTrigger("Hurt");
      PlaySound("Kicked");
      onCollisionEnter.Add(CollisionHandler(this, &EnemyC::OnEnemyExecuted));
    } else if (attacker->damageEffect == DamageEffect::plain) {
      AnimatorSetTrigger(characterState == CharacterState::executed ? "Hurt" : "Executed");
      PlayCharacterSound(*attacker, "Hit2");
    }
    return HurtType::hurt;
  }

  const float h = attacker->damageFloat * static_cast<float>(attacker->sumAttack);
  if (InArmouredAttack()) return ArmouredHit(h);

  if (characterState == CharacterState::backJump) return HurtType::dodge;

  if (characterState == CharacterState::block && attacker->characterState != CharacterState::specialAttack &&
      BlockHoldsAgainst(*attacker)) {
    ChangeBalance(static_cast<float>(attacker->sumAttack));
    LifebarRefresh();
    qf::log::Info("成功防御");
    attacker->Flick();
    return HurtType::withstand;
  }

  // A damaging hit: the enemy loses its own attack window.
  isEffectiveAnimation = false;
  RefreshDamage(false);
  HP -= static_cast<float>(ArmorDamageFunction(h));
  ChangeBalance(h);
  if (!isBati) {
    AnimatorSetTrigger("Hurt");
    AnimatorSetInteger("HurtType", attacker->damageEffect);
    ApplyDamageEffect(*attacker, attacker->damageEffect);
  }
  if (HP <= 0.0f) {
    HP = 0.0f;
    AnimatorSetFloat("HP", 0.0f);
    AnimatorSetTrigger("Unbalance");
  }
  LifebarRefresh();
  BloodParticlePlay(attacker, 0);
  PlaySound("Hit1");
  return HurtType::hurt;
}

Character::HurtType EnemyC::EffectHurt(qf::Collider* other) {
  if (isDie || !other || other->tag() != EffectAttack::kPlayerAttackTag) return HurtType::none;
  EffectAttack* effect = EffectAttack::Of(other);
  if (!effect || !effect->ConsumeHurtSwitch(*this)) return HurtType::none;

  const float power = effect->power;
  const bool breaksArmour = effect->damageEffect == kArmourBreakingEffect || effect->isDisregardBlock;
  if (InArmouredAttack() && !breaksArmour) return ArmouredHit(power);

  isEffectiveAnimation = false;
  RefreshDamage(false);
  HP -= static_cast<float>(ArmorDamageFunction(power));
  ChangeBalance(power);
  if (effect->damageEffect > 0) {
    AnimatorSetTrigger("Hurt");
    AnimatorSetInteger("HurtType", effect->damageEffect);
  }
  if (HP <= 0.0f) {
    HP = 0.0f;
    AnimatorSetTrigger("Unbalance");
    AnimatorSetFloat("HP", 0.0f);
  }
  LifebarRefresh();
  BloodParticlePlay(effect->character.get(), 0);
  PlaySound("Hit1");
  effect->OnHit(this);
  return HurtType::hurt;
}

void EnemyC::OnEnemyExecuted(const qf::Collision& collision) {
  if (!collision.gameObject || collision.gameObject->tag != myTag || !rigidbody) return;
  const qf::Vec3 v = rigidbody->velocity();
  const float speed = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
  if (!(speed > kCorpseHitSpeed)) return;
  EnemyC* comrade = collision.gameObject->GetComponent<EnemyC>();
  if (!comrade || comrade == this) return;
  qf::log::Info(fmt::format("死去敌人的速度{}", speed));
  comrade->PlaySound("Kicked");
  comrade->HP -= static_cast<float>(comrade->ArmorDamageFunction(mixHP));
  if (comrade->HP <= 0.0f) {
    comrade->HP = 0.0f;
    comrade->AnimatorSetFloat("HP", 0.0f);
    comrade->AnimatorSetTrigger("Executed");
  }
  comrade->AnimatorSetTrigger("Hurt");
}

}  // namespace game
