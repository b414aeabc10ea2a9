#pragma once
// A thrown torch or kerosene pot. It burns out when it touches the ground or a victim: it stops,
// and a torch (effect 1) or a pot (effect 2) leaves a ring of flames where it came down, owned by
// whoever threw it.

#include "game/combat/EffectAttack.h"

namespace game {

class CirculaFlameEffectAttack;

class TorchEffectAttack : public EffectAttack {
 public:
  static constexpr int kTorchIndex = 1;
  static constexpr int kKerosenePotIndex = 2;
  // The flame-ring template and the records of the rings a torch and a pot leave.
  static constexpr int kFlameRingTemplate = 3;
  static constexpr int kTorchRingRecord = 3;
  static constexpr int kKerosenePotRingRecord = 4;

  // The base step, then the torch burns out where it is.
  void OnHit(Character* victim) override;
  // Whether it has already come down (it leaves one ring at most).
  bool burntOut() const { return burntOut_; }

  void Start() override;
  void OnTriggerEnter(qf::Collider* other) override;

 private:
  void BurnOut();
  CirculaFlameEffectAttack* CreateFlameRing();
  bool burntOut_ = false;
};

}  // namespace game
