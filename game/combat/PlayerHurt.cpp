// The hits the player takes: weapon hits by the player's state (block and perfect block, dodge,
// parry), effect hits (blocked, dodged or sent back), and the damage that body armour absorbs
// first.

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/tween/Tweens.h"
#include "game/combat/Arrow.h"
#include "game/combat/DamageEffect.h"
#include "game/combat/EffectAttack.h"
#include "game/combat/PlayerC.h"
#include "game/combat/PlayerStateBehaviours.h"

namespace game {

namespace {

bool InUnblockableAttack(const Character& attacker) {
  return attacker.characterState == CharacterState::specialAttack ||
         attacker.characterState == CharacterState::batiAttack;
}

std::string RawDamageText(float h) {
  return fmt::format("{:g}", h);
}

}  // namespace

Character::HurtType PlayerC::Hurt(qf::Collider* other) {
  Character* attacker = AcceptWeaponHit(other);
  if (!attacker) return HurtType::none;
  const float h = attacker->damageFloat * static_cast<float>(attacker->sumAttack);
  switch (characterState) {
    case CharacterState::block:
      // A guard holds only against attackers in front (FrontalAngle.h); from the side or behind
      // the blow lands as if unguarded.
      if (!BlockHoldsAgainst(*attacker)) break;
      if (isEffectiveAnimation) return Parry(*attacker);
      if (!InUnblockableAttack(*attacker)) {
        ChangeBalance(static_cast<float>(attacker->sumAttack));
        PlaySound("Block1");
        return HurtType::withstand;
      }
      break;
    case CharacterState::dodge:
    case CharacterState::invincible:
    case CharacterState::detect:
      return HurtType::dodge;
    case CharacterState::perfectBlock:
      return Parry(*attacker);
    default:
      break;
  }
  const HurtType result = TakeDamage(attacker, h, true, true);
  // The grab and its release reach the player; a push (effect 2) does not.
  const int code = attacker->damageEffect;
  if (!isBati && (code == DamageEffect::grab || code == DamageEffect::release)) ApplyDamageEffect(*attacker, code);
  return result;
}

Character::HurtType PlayerC::Parry(Character& attacker) {
  PlaySound("PerfectBlock1");
  AnimatorSetTrigger("PerfectBlock");
  attacker.ChangeBalance(static_cast<float>(sumAttack));
  attacker.LifebarRefresh();
  attacker.Flick();
  return HurtType::flick;
}

Character::HurtType PlayerC::TakeDamage(Character* attacker, float h, bool reaction, bool balanceGain) {
  isEffectiveAnimation = false;
  RefreshDamage(false);
  const float a = static_cast<float>(ArmorDamageFunction(h));
  if (ArmorHP > 0.0f) {
    ArmorHP -= a;
    if (ArmorHP < 0.0f) {
      HP += ArmorHP;  // the part of the blow the armour could not take
      ArmorHP = 0.0f;
    }
  } else {
    HP -= a;
  }
  if (balanceGain) ChangeBalance(h);
  if (reaction && !isBati) {
    AnimatorSetTrigger("Hurt");
    if (attacker) AnimatorSetInteger("HurtType", attacker->damageEffect);
  }
  if (characterState == CharacterState::hurt && attacker) {
    if (HurtAnimationState* hurt = HurtState()) hurt->AddAttacker(attacker->gameObject()->name);
  }
  if (HP <= 0.0f) {
    HP = 0.0f;
    AnimatorSetFloat("HP", 0.0f);
  }
  DrawHealthBar();
  CreateHPText(RawDamageText(h), DefaultHurtTextColor());
  BloodParticlePlay(attacker, 0);
  PlaySound("Hurt");
  return HurtType::hurt;
}

Character::HurtType PlayerC::EffectHurt(qf::Collider* other) {
  if (isDie || !other || other->tag() != EffectAttack::kEnemyAttackTag) return HurtType::none;
  EffectAttack* effect = EffectAttack::Of(other);
  if (!effect || !effect->ConsumeHurtSwitch(*this)) return HurtType::none;
  // A player in the death state is not hurt any more, by effects as by blades.
  if (characterState == CharacterState::dead) return HurtType::none;
  bool reaction = effect->damageEffect > 0;
  switch (characterState) {
    case CharacterState::block:
      if (effect->damageEffect == 1) {
        if (isEffectiveAnimation) {
          AnimatorSetTrigger("PerfectBlock");
          Reflect(*effect, false);
          return HurtType::flick;
        }
        PlaySound("Block1");
        return HurtType::withstand;
      }
      break;
    case CharacterState::dodge:
    case CharacterState::invincible:
      return HurtType::dodge;
    case CharacterState::perfectBlock:
      if (effect->damageEffect > 0) {
        Reflect(*effect, true);
        return HurtType::flick;
      }
      reaction = false;
      break;
    default:
      break;
  }
  Character* shooter = effect->character.get();
  const float h = effect->power;
  const int code = effect->damageEffect;
  // The reaction code of an effect is its own, not its shooter's.
  const HurtType result = TakeDamage(nullptr, h, reaction, false);
  if (reaction && !isBati) AnimatorSetInteger("HurtType", code);
  if (characterState == CharacterState::hurt && shooter) {
    if (HurtAnimationState* hurt = HurtState()) hurt->AddAttacker(shooter->gameObject()->name);
  }
  effect->OnHit(this);
  return result;
}

void PlayerC::Reflect(EffectAttack& effect, bool replaceSwitch) {
  PlaySound("PerfectBlock1");
  qf::Transform& t = effect.transform();
  qf::GameObject* object = effect.gameObject();
  // Half a turn about its own horizontal axis: it points back the way it came.
  t.SetRotation(t.rotation() * qf::EulerDegrees(qf::Vec3(180.0f, 0.0f, 0.0f)));
  qf::Vec3 target = effect.character ? effect.character->transform().position() : t.position();
  target.y = t.position().y;
  qf::tween::KillTarget(object);
  if (auto* body = object->GetComponent<qf::Rigidbody>()) {
    body->SetVelocity(qf::Vec3(0.0f));
    body->useGravity = false;
    body->isKinematic = true;
  }
  auto flight = qf::tween::Move(t, target, kReflectSeconds);
  if (auto* arrow = dynamic_cast<Arrow*>(&effect)) arrow->flyTween = flight;
  object->tag = std::string(EffectAttack::kPlayerAttackTag);
  effect.character = this;
  effect.power = kReflectPowerFactor * static_cast<float>(sumAttack);
  if (replaceSwitch) effect.hurtSwitch.clear();
  for (const auto& [opponent, open] : hurtSwitch) {
    if (opponent) effect.hurtSwitch[opponent] = true;
  }
}

}  // namespace game
