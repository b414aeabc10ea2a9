#pragma once
// The archer's arrow. Ejection sends it to a point in 3 s (the tween "fly"), after which it is
// gone; an arrow that hits a victim sticks in it and is gone 1 s later. No arrow outlives 200 s.

#include <memory>

#include "engine/core/Math.h"
#include "game/combat/EffectAttack.h"

namespace qf {
class Tween;
class Transform;
}  // namespace qf

namespace game {

class Arrow : public EffectAttack {
 public:
  static constexpr float kFlightSeconds = 3.0f;
  static constexpr float kStuckSeconds = 1.0f;
  static constexpr float kLongestLife = 200.0f;

  std::shared_ptr<qf::Tween> flyTween;  // the flight

  // Puts the arrow under parent and moves its local position to point in 3 s (a flight already
  // under way ends: a parried arrow is sent back this way after a new Init).
  void Ejection(const qf::Vec3& point, qf::Transform* parent);
  // The base step, then the flight stops and the arrow sticks in the victim.
  void OnHit(Character* victim) override;

  void Awake() override;
};

}  // namespace game
