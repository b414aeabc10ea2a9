/*
 * Flies an effect attack along a straight line at a velocity fixed once in Init.
 */
#include "game/combat/StraightFlightEffectAttack.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace game {

void StraightFlightEffectAttack::Init(const EffectAttackData& effectAttackData, Character* releaser,
                                      const qf::Vec3& dir) {
  EffectAttack::Init(effectAttackData, releaser);
  // The direction is not normalised here, so its length scales the speed.
  flightVelocity_ = dir * effectAttackData.speed;
}

void StraightFlightEffectAttack::Start() {
  TakeCollider();
  DestroyAfterLifetime();
}

void StraightFlightEffectAttack::FixedUpdate() {
  qf::Transform& t = transform();
  // At speed 10 and a step of 0.02 s, a unit direction moves it 0.2.
  t.SetPosition(t.position() + flightVelocity_ * qf::Time::fixedDeltaTime());
}

}  // namespace game
