#pragma once
// An enemy that throws burning torches and kerosene pots, which leave rings of flames where they
// come down. Its clips take a pot into the left hand (CreateKerosenePot), light it
// (OpeneKerosenePotFlame) and throw the pot or a torch (OnThrow) straight ahead, fast enough to
// reach the player's distance; a hit taken while the pot is in hand makes him drop and lose it.
// In every other respect it is an enemy like the melee one.

#include <optional>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/combat/EnemyC.h"
#include "game/core/CallBackList.h"
#include "game/core/LoadManager.h"

namespace game {

class EnemyTorchMan : public EnemyC {
 public:
  // Object templates and effect records of a torch and of a kerosene pot.
  static constexpr int kTorchEffect = 1;
  static constexpr int kKerosenePotEffect = 2;
  // Where the pot sits in the left hand.
  static constexpr qf::Vec3 kPotInHandPosition{-0.136f, -0.096f, 0.0f};

  qf::Ref<qf::GameObject> keroseneObj;  // the pot in hand
  qf::Ref<qf::GameObject> leftHand;     // the left hand (the torch man's own object when none is set)
  CallBackList<> onHurt;                // run when a hit is taken, after the tree was told

  // The speed that carries a throw to an opponent `distance` away: √(9.8 × d × 0.5 / (0.52532196 ×
  // 0.8509035)), about √(10.962 × d); 7.4 at 5 units.
  static float ThrowSpeed(float distance);

  // The enemy's initialisation, the warning sign and the sound source.
  void GetInitInfo() override;
  // Every physics step of a trigger contact: a weapon hit, otherwise an effect hit.
  void HurtDetection(qf::Collider* collider);
  // Broadcasts the hit to comrades, tells the tree (event "Hurt"), then runs onHurt.
  void OnHurt(const qf::Vec3& attackerPosition);
  void SendHurtForTree(const qf::Vec3& attackerPosition);
  // Animation event: a pot in the left hand, lost if a hit comes before it is thrown. A pot still
  // in hand is put away first, so the hand holds one.
  void CreateKerosenePot(int i);
  // Animation event: the pot's flame (its first child) shows.
  void OpeneKerosenePotFlame(int i);
  // The pot in hand is gone; no longer run on a hit.
  void DestroyKerosenePot();
  // Animation event: a non-zero integer throws the pot in hand (nothing without one), zero a new
  // torch; either leaves from ahead of and above the torch man along his forward at
  // ThrowSpeed(distance to the opponent). Nothing is thrown without an opponent.
  void OnThrow(const AnimationEvent& e);

  void Start() override;
  void OnDestroy() override;
  void Fields(qf::FieldVisitor& v) override;

 private:
  // Places a thrown object one unit ahead of and above the torch man and sets it flying towards
  // the opponent's distance (there must be an opponent).
  void Launch(qf::GameObject& thrown);
  std::optional<ObjectTemplate> torchTemplate_;
  std::optional<ObjectTemplate> kerosenePotTemplate_;
};

}  // namespace game
