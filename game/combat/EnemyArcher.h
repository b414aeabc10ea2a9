#pragma once
// An enemy that shoots arrows. Its clips draw an arrow into the right hand (OnPrePareShoot) and
// loose it (OnShoot) at a point 20 units straight ahead at chest height; where the player stands
// is the behaviour tree's business (it turns the archer before the shot). A hit taken tells the
// tree the event "MyEvent". In every other respect it is an enemy like the melee one.

#include <optional>
#include <string>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/combat/EnemyC.h"
#include "game/core/LoadManager.h"

namespace game {

class Arrow;

class EnemyArcher : public EnemyC {
 public:
  // The arrow's object template and effect record.
  static constexpr int kArrowEffect = 5;
  // Where a drawn arrow sits in the right hand.
  static constexpr qf::Vec3 kArrowInHandPosition{0.64f, -0.03f, -0.063f};
  static constexpr qf::Vec3 kArrowInHandRotation{173.0f, -87.7f, 0.0f};
  static constexpr qf::Vec3 kArrowInHandScale{0.3f, 0.3f, 0.3f};
  // An arrow flies to the point this far ahead of the archer, one unit above its feet.
  static constexpr float kAimDistance = 20.0f;
  static inline const std::string TreeHurtEvent = "MyEvent";

  qf::Ref<Arrow> arrow;              // the arrow in hand: drawn, not yet shot
  qf::Ref<qf::GameObject> handRObj;  // the right hand (the archer's own object when none is set)

  // The enemy's initialisation, the warning sign and the sound source.
  void GetInitInfo() override;
  // Every physics step of a trigger contact: a weapon hit, otherwise an effect hit.
  void HurtDetection(qf::Collider* collider);
  // Broadcasts the hit to comrades, then tells the tree.
  void OnHurt(const qf::Vec3& attackerPosition);
  // Tree variables "HP", "isListenEvent", "AttackerPos" and the tree event "MyEvent".
  void SendHurtForTree(const qf::Vec3& attackerPosition);
  // Animation event: a new arrow in the right hand, its collider and behaviour off. An arrow still
  // in hand from a draw that was never loosed is put away first, so the hand holds one.
  void OnPrePareShoot(int i);
  // Animation event: the arrow in hand flies to AimPoint under the archer's parent, hitting each
  // opponent of the archer once. Without an arrow in hand nothing is shot.
  void OnShoot(int i);
  // The archer's position + up + forward × 20.
  qf::Vec3 AimPoint() const;
  // The enemy's death; the bow carries no weapon collider to remove.
  void Dead() override;

  void Start() override;
  void OnDestroy() override;
  void Fields(qf::FieldVisitor& v) override;

 private:
  std::optional<ObjectTemplate> arrowTemplate_;
};

}  // namespace game
