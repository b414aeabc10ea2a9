#pragma once
// A fighter for the training ground and for tests: it knows its opponents from the scene, takes
// weapon and effect hits on its body, shows its damage numbers and, when given an attack
// interval, walks up to its nearest living opponent and swings at it in turn with each of its
// attacks. A training dummy is the same fighter without attacks, standing up again after a pause
// when it falls. A fighter that drops more than kFallResetDrop below the point where it started
// (it left the floor) is put back there, so that a run of any length keeps its fighters in play.

#include <string>

#include "engine/core/Math.h"
#include "game/combat/Character.h"

namespace game {

class TrainingFighter : public Character {
 public:
  // Seconds between the starts of two swings; 0 never attacks (a dummy).
  float attackInterval = 0.0f;
  // How many attacks its controller has ("AttackType" 1 to this, in turn).
  int attackTypeCount = 2;
  // Ground-plane distance from which it swings; farther off it walks closer first.
  float attackRange = 1.4f;
  // Seconds after falling before it stands up again; 0 stays down.
  float reviveDelay = 0.0f;
  // A floating life bar from the start (otherwise none is made).
  bool showLifebar = true;

  // Damaging hits taken since it started, weapon and effect hits alike.
  int hitsTaken = 0;

  static constexpr float kFallResetDrop = 5.0f;

  // The nearest opponent that is alive, or null.
  Character* NearestOpponent() const;

  // Weapon hits: the shared resolution, then the damage number and a log line.
  HurtType Hurt(qf::Collider* other) override;
  // Effect hits: a collider of the opposing side's effects whose switch is open for this fighter.
  HurtType EffectHurt(qf::Collider* other) override;
  // Stands up with its body collider at full height again.
  void Resurgence() override;
  void Dead() override;

  // Routes a body contact to Hurt (weapons) or EffectHurt (effects).
  void OnBodyContact(qf::Collider* other);

  void Start() override;
  void Update() override;
  void FixedUpdate() override;
  void Fields(qf::FieldVisitor& v) override;

  // The colour of damage numbers.
  static qf::Vec4 DamageTextColor();

 private:
  // The tag of the effects that can hurt this fighter.
  std::string OpposingEffectTag() const;
  void ReportDamage(const Character* attacker, float damage);
  bool ReadyToAct() const;
  // Puts a fighter that fell off the floor back where it started.
  void CatchFall();
  qf::Vec3 startPosition_{0.0f};
  float nextAttackTime_ = 0.0f;
  int nextAttackType_ = 1;
};

}  // namespace game
