#pragma once
// An effect that flies straight on (the player's sword energy): every physics step it advances
// along its direction at the record's speed, and it is gone after its lifetime.

#include "engine/core/Math.h"
#include "game/combat/EffectAttack.h"

namespace game {

class StraightFlightEffectAttack : public EffectAttack {
 public:
  using EffectAttack::Init;
  // The base Init, then the flight: dir × data.speed units per second.
  virtual void Init(const EffectAttackData& effectAttackData, Character* releaser, const qf::Vec3& dir);

  // The flight velocity (zero until Init with a direction).
  const qf::Vec3& flightVelocity() const { return flightVelocity_; }

  void Start() override;
  void FixedUpdate() override;

 private:
  qf::Vec3 flightVelocity_{0.0f};
};

}  // namespace game
