/*
 * Runs a fighter that finds its own targets and reports the hits it takes. Start sets the blade
 * tags, the opponents and the contact handler; after that Update swings at a target in range,
 * while FixedUpdate walks towards one out of range. Both ask ReadyToAct and NearestOpponent first.
 * Contacts enter through OnBodyContact, which hands them to Hurt or EffectHurt, and damage from
 * either ends in ReportDamage.
 */
#include "game/combat/TrainingFighter.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/Shapes.h"
#include "game/combat/EffectAttack.h"
#include "game/combat/Weapon.h"

namespace game {

namespace {

// Damage numbers are written in whole points.
int WholePoints(float value) {
  // Halves round away from zero, so 12.5 is shown as 13.
  return static_cast<int>(std::lround(value));
}

// The ground-plane direction from one point to another (zero when they coincide).
qf::Vec3 FlatDirection(const qf::Vec3& from, const qf::Vec3& to) {
  const qf::Vec3 d(to.x - from.x, 0.0f, to.z - from.z);
  const float length = glm::length(d);
  // Points closer than 0.0001 give zero, which avoids dividing by a vanishing length.
  return length > 1e-4f ? d / length : qf::Vec3(0.0f);
}

// Turns a fighter about the vertical to face along a ground-plane direction.
void Face(qf::Transform& t, const qf::Vec3& direction) {
  // Yaw is measured from +z towards +x: direction (0, 0, 1) gives 0 degrees and (1, 0, 0) gives
  // 90. A zero direction keeps the present facing.
  if (glm::length(direction) > 0.0f)
    t.SetEulerAngles(qf::Vec3(0.0f, glm::degrees(std::atan2(direction.x, direction.z)), 0.0f));
}

}  // namespace

// Cinnabar: damage numbers read on the paper-coloured ground.
qf::Vec4 TrainingFighter::DamageTextColor() {
  return qf::Vec4(0.722f, 0.196f, 0.165f, 1.0f);
}

void TrainingFighter::Start() {
  Character::Start();
  // The template's blades belong to whichever side the fighter was put on.
  const std::string_view bladeTag = myTag == kEnemyTag ? kEnemyWeaponsTag : kPlayerWeaponsTag;
  for (Weapon* blade : gameObject()->GetComponentsInChildren<Weapon>(true)) blade->gameObject()->tag = bladeTag;
  GetNearllyOppsizeCharacter();
  TriggerAdd(SetTriggerType::Stay, TriggerHandler(this, &TrainingFighter::OnBodyContact));
  if (showLifebar) CreateLifebar();
  // A short breath before the first swing, so that a scene is seen standing first.
  nextAttackTime_ = qf::Time::time() + 0.5f;
  startPosition_ = transform().position();
}

void TrainingFighter::CatchFall() {
  // The drop is measured from the start height: a fighter that started at y = 2 is put back once y
  // is -3 or lower.
  if (transform().position().y > startPosition_.y - kFallResetDrop) return;
  transform().SetPosition(startPosition_);
  // Otherwise the speed gathered in the fall would carry on from the start point.
  if (rigidbody) rigidbody->SetVelocity(qf::Vec3(0.0f));
  qf::log::Warningf("{}掉出场地，回到原处", gameObject()->name);
}

Character* TrainingFighter::NearestOpponent() const {
  Character* best = nullptr;
  // Infinity lets the first living opponent win; on a tie the earlier one in the list stays, as
  // the comparison is strict.
  float bestDistance = std::numeric_limits<float>::infinity();
  for (const auto& opponent : nearllyOppsizeCharacter) {
    if (!opponent || opponent->isDie) continue;
    const float d = DistanceXZToTransform(opponent->transform());
    if (d < bestDistance) {
      bestDistance = d;
      best = opponent.get();
    }
  }
  return best;
}

bool TrainingFighter::ReadyToAct() const {
  // Both updates ask here, so an interval of 0 stops the walking as well as the swinging.
  return attackInterval > 0.0f && !isDie && characterState == CharacterState::idle;
}

void TrainingFighter::Update() {
  if (!ReadyToAct() || qf::Time::time() < nextAttackTime_) return;
  Character* target = NearestOpponent();
  if (!target || DistanceXZToTransform(target->transform()) > attackRange) return;
  const qf::Vec3 towards = FlatDirection(transform().position(), target->transform().position());
  Face(transform(), towards);
  Attack(nextAttackType_);
  // Cycles through 1 to attackTypeCount: with 2 attacks, 1 % 2 + 1 = 2, then 2 % 2 + 1 = 1. The
  // max keeps a count of 0 from causing a modulo by zero.
  nextAttackType_ = nextAttackType_ % std::max(1, attackTypeCount) + 1;
  nextAttackTime_ = qf::Time::time() + attackInterval;
}

void TrainingFighter::FixedUpdate() {
  // Comes before the readiness check so that dummies and dead fighters are put back too.
  CatchFall();
  if (!ReadyToAct()) return;
  Character* target = NearestOpponent();
  // The counterpart of the range test in Update: at exactly attackRange the fighter stops walking
  // and may swing.
  if (!target || DistanceXZToTransform(target->transform()) <= attackRange) return;
  const qf::Vec3 towards = FlatDirection(transform().position(), target->transform().position());
  Face(transform(), towards);
  Move(towards);
}

void TrainingFighter::OnBodyContact(qf::Collider* other) {
  if (!other) return;
  if (other->tag() == oWeaponTag) {
    Hurt(other);
  } else if (EffectAttack::Of(other)) {
    EffectHurt(other);
  }
}

Character::HurtType TrainingFighter::Hurt(qf::Collider* other) {
  // Read before the base call, because the damage reported is the HP lost across that call.
  const float before = HP;
  Character* attacker = AttackerOf(other);
  const HurtType result = Character::Hurt(other);
  if (result == HurtType::hurt || result == HurtType::onlyHurt) ReportDamage(attacker, before - HP);
  return result;
}

std::string TrainingFighter::OpposingEffectTag() const {
  return std::string(myTag == kEnemyTag ? EffectAttack::kPlayerAttackTag : EffectAttack::kEnemyAttackTag);
}

Character::HurtType TrainingFighter::EffectHurt(qf::Collider* other) {
  // The tag is tested before the effect's switch, so an effect of the fighter's own side never
  // reaches ConsumeHurtSwitch here.
  if (isDie || !other || other->tag() != OpposingEffectTag()) return HurtType::none;
  EffectAttack* effect = EffectAttack::Of(other);
  if (!effect || !effect->ConsumeHurtSwitch(*this)) return HurtType::none;
  if (characterState == CharacterState::dead) return HurtType::none;

  Character* attacker = effect->character.get();
  const float before = HP;
  HP -= static_cast<float>(ArmorDamageFunction(effect->power));
  // With isBati set, or a damageEffect of 0 or less, the HP is still lost but no hurt animation is
  // requested.
  if (!isBati && effect->damageEffect > 0) {
    AnimatorSetTrigger("Hurt");
    AnimatorSetInteger("HurtType", effect->damageEffect);
  }
  if (HP <= 0.0f) {
    // Clamping before the report limits the number shown to the HP that was left: a hit of 25 on a
    // fighter with 10 HP is reported as 10.
    HP = 0.0f;
    AnimatorSetFloat("HP", 0.0f);
    // Only the hit that brings HP down from above 0 sends the event; a further hit at 0 HP does
    // not repeat it.
    if (before > 0.0f) SendDeadEvent();
  }
  DrawHealthBar();
  BloodParticlePlay(attacker, 0);
  ReportDamage(attacker, before - HP);
  // Left until nothing more is read from the effect, since OnHit may end it, as a torch does by
  // burning out.
  effect->OnHit(this);
  return HurtType::hurt;
}

void TrainingFighter::ReportDamage(const Character* attacker, float damage) {
  ++hitsTaken;
  CreateHPText(std::to_string(WholePoints(damage)), DamageTextColor());
  const std::string attackerName = attacker ? attacker->gameObject()->name : "?";
  qf::log::Infof("{}被{}击中，伤害{}，生命{}/{}", gameObject()->name, attackerName, WholePoints(damage),
                 WholePoints(HP), WholePoints(mixHP));
  if (HP <= 0.0f) qf::log::Infof("{}倒下", gameObject()->name);
}

void TrainingFighter::Dead() {
  Character::Dead();
  // With a delay of 0 nothing is scheduled, and the fighter stays down until something else calls
  // Resurgence.
  if (reviveDelay > 0.0f)
    Invoke(
        reviveDelay, [this] { Resurgence(); }, "Revive");
}

void TrainingFighter::Resurgence() {
  Character::Resurgence();
  qf::log::Infof("{}重新站起", gameObject()->name);
}

void TrainingFighter::Fields(qf::FieldVisitor& v) {
  Character::Fields(v);
  v("attackInterval", attackInterval);
  v("attackTypeCount", attackTypeCount);
  v("attackRange", attackRange);
  v("reviveDelay", reviveDelay);
  v("showLifebar", showLifebar);
}

}  // namespace game
