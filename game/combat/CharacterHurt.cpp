// Resolving a weapon hit on a fighter, defence, and the announcement of a death.

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/tween/Tweens.h"
#include "game/combat/Character.h"
#include "game/combat/DamageEffect.h"
#include "game/combat/FrontalAngle.h"
#include "game/core/EventCenter.h"

namespace game {

namespace {

// The grab holds the victim above the attacker's hands, turned over.
const qf::Vec3 kGrabLocalPosition{0.0f, 1.5f, 0.12f};
const qf::Vec3 kGrabLocalEuler{180.0f, 0.0f, 0.0f};
constexpr float kReleaseDistance = 1.0f;
constexpr float kReleaseSeconds = 0.3f;

// A world direction expressed in the space of t's parent (a relative local move).
qf::Vec3 InParentSpace(const qf::Transform& t, const qf::Vec3& worldDirection) {
  const qf::Transform* parent = t.parent();
  return parent ? parent->InverseTransformDirection(worldDirection) : worldDirection;
}

}  // namespace

Character* Character::AcceptWeaponHit(qf::Collider* other) {
  if (isDie) return nullptr;
  if (!other || other->tag() != oWeaponTag) return nullptr;
  Character* attacker = AttackerOf(other);
  if (!attacker || !ConsumeHurtSwitch(*attacker)) return nullptr;
  if (characterState == CharacterState::dead) return nullptr;
  return attacker;
}

Character::HurtType Character::Hurt(qf::Collider* other) {
  Character* attacker = AcceptWeaponHit(other);
  if (!attacker) return HurtType::none;

  // Execution: the attacker's execution animation kills whatever the hit points or armour.
  if (attacker->characterState == CharacterState::invincible) {
    HP = 0.0f;
    DrawHealthBar();
    BloodParticlePlay(attacker, 0);
    if (attacker->damageEffect == DamageEffect::plain) {
      AnimatorSetInteger("HurtType", DamageEffect::push);
      qf::log::Info("处决效果1");
    } else if (attacker->damageEffect == DamageEffect::push) {
      AnimatorSetFloat("HP", HP);
      if (rigidbody) rigidbody->SetVelocity(attacker->transform().forward() * kExecutionKickSpeed);
      SendDeadEventLater(kExecutionKickDeathDelay);
      qf::log::Info("处决效果2");
    }
    AnimatorSetTrigger("Hurt");
    return HurtType::hurt;
  }

  // Block: holds against ordinary attacks from the front; from the side or behind it fails and the
  // hit lands as if unguarded.
  if (characterState == CharacterState::block && attacker->characterState != CharacterState::specialAttack &&
      BlockHoldsAgainst(*attacker)) {
    ChangeBalance(static_cast<float>(attacker->sumAttack));
    qf::log::Info("成功防御");
    attacker->Flick();
    return HurtType::withstand;
  }

  const float h = attacker->damageFloat * static_cast<float>(attacker->sumAttack);

  // Super armour: the hit costs hit points and balance but does not interrupt.
  if (isBati) {
    const bool wasAlive = HP > 0.0f;
    HP -= static_cast<float>(ArmorDamageFunction(h));
    if (HP > 0.0f) {
      DrawHealthBar();
      ChangeBalance(h);
      return HurtType::onlyHurt;
    }
    HP = 0.0f;
    if (wasAlive) SendDeadEvent();
    AnimatorSetFloat("HP", HP);
    AnimatorSetTrigger("Hurt");
    DrawHealthBar();
    ChangeBalance(h);
    return HurtType::hurt;
  }

  if (characterState == CharacterState::backJump) return HurtType::dodge;

  // A damaging hit: this fighter loses its own attack window.
  isEffectiveAnimation = false;
  RefreshDamage(false);
  const bool wasAlive = HP > 0.0f;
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
    // A fighter is announced dead once, by the hit that took its last hit points.
    if (wasAlive) SendDeadEvent();
  }
  DrawHealthBar();
  BloodParticlePlay(attacker, 0);
  return HurtType::hurt;
}

bool Character::BlockHoldsAgainst(const Character& attacker) const {
  const float angle = TwoTransformAngle(transform(), attacker.transform());
  if (angle <= kBlockHoldAngle) return true;
  qf::log::Info(fmt::format("成功防御失败 angle: {}", angle));
  return false;
}

void Character::ApplyDamageEffect(Character& attacker, int code) {
  switch (code) {
    case DamageEffect::push:
      if (rigidbody) rigidbody->SetVelocity(-attacker.transform().forward() * DamageEffect::pushSpeed);
      break;
    case DamageEffect::grab:
      if (rigidbody) {
        rigidbody->isKinematic = true;
        rigidbody->useGravity = false;
      }
      transform().SetParent(&attacker.transform());
      transform().SetLocalPosition(kGrabLocalPosition);
      transform().SetLocalEulerAngles(kGrabLocalEuler);
      break;
    case DamageEffect::release: {
      transform().SetParent(attacker.transform().parent());
      transform().SetLocalEulerAngles(qf::Vec3(0.0f));
      if (rigidbody) rigidbody->SetVelocity(qf::Vec3(0.0f));
      const qf::Vec3 offset = InParentSpace(transform(), attacker.transform().forward() * kReleaseDistance);
      qf::tween::LocalMoveBy(transform(), offset, kReleaseSeconds);
      if (rigidbody) {
        rigidbody->isKinematic = false;
        rigidbody->useGravity = true;
      }
      break;
    }
    default:
      break;
  }
}

int Character::ArmorDamageFunction(float hurtValue0) {
  // Damage shrinks hyperbolically with defence: each point of defence adds 6 % to what a blow must
  // overcome, so defence always helps but never makes a fighter immune. A blow that would cost at
  // least one point undefended still costs one. Halves round to even.
  if (!(hurtValue0 > 0.0f)) return 0;
  const float defence = static_cast<float>(std::max(0, sumDefense));
  const float reduced = hurtValue0 / (1.0f + 0.06f * defence);
  const int rounded = static_cast<int>(std::nearbyint(reduced));
  const int undefended = static_cast<int>(std::nearbyint(hurtValue0));
  return std::max(rounded, std::min(1, undefended));
}

void Character::SendDeadEvent() {
  EventCenter::Broadcast<Character*>(EventName::killed, this);
}

void Character::SendDeadEventLater(float seconds) {
  Invoke(
      seconds, [this] { SendDeadEvent(); }, "SendDeadEvent");
}

}  // namespace game
