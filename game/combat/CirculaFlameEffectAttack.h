#pragma once
// A ring of flames on the ground, left by a torch or a kerosene pot. It hurts every opponent of
// its owner who stands in it, once per hurtRefreshTime, until its lifetime is over. Effect 3
// spreads outwards ring by ring (one every 0.3 s); any other effect flares up all at once.

#include <string>

#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "game/combat/EffectAttack.h"

namespace qf {
class SphereCollider;
}

namespace game {

class CirculaFlameEffectAttack : public EffectAttack {
 public:
  static constexpr int kExpandingIndex = 3;
  static constexpr int kRingCount = 4;
  static constexpr float kExpandingRingInterval = 0.3f;
  static constexpr float kExpandingRingSpacing = 2.5f;
  static constexpr float kInstantRingSpacing = 2.0f;
  // The collider reaches this far past the outermost flames.
  static constexpr float kColliderMargin = 0.7f;

  std::string flamePrb;  // the single flame's template

  // Where the flames of ring i (1 to 4) stand, in the ring's own space: expanding rings have
  // i + 1 flames at radius 2.5 i, instant ones 2 i + 1 flames at radius 2 i; flame k stands at
  // angle k × ⌊360 / count⌋ degrees from the ring's forward axis.
  static std::vector<qf::Vec3> FlameLayout(bool expanding, int ring);
  // The collider radius once ring i stands.
  static float ColliderRadius(bool expanding, int ring);
  // How many rings stand now.
  int builtRings() const { return builtRings_; }

  void Start() override;

 private:
  qf::Routine BuildExpandingRings();
  void BuildRing(bool expanding, int ring);
  int builtRings_ = 0;
};

}  // namespace game
