#pragma once
// Damage that travels or lingers on its own: sword energy, arrows, torches, kerosene pots and the
// rings of flames they leave. An effect carries its own damage (`power`), its effect code and its
// own hurt switch over the opponents of the fighter that released it. A victim's EffectHurt finds
// the effect on the touching collider, closes its entry (ConsumeHurtSwitch), takes the damage and
// calls OnHit, which re-opens the entry after `hurtRefreshTime` for effects that linger.

#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/combat/Character.h"
#include "game/world/EffectAttackData.h"

namespace qf {
class Collider;
}

namespace game {

class EffectAttack : public qf::Component {
 public:
  // Tags an effect takes from its releaser ("Player" → "PlayerAttack", "Enemy" → "EnemyAttack").
  static constexpr std::string_view kPlayerAttackTag = "PlayerAttack";
  static constexpr std::string_view kEnemyAttackTag = "EnemyAttack";

  qf::Ref<Character> character;      // who released it (after a parry: the player)
  qf::Ref<qf::Collider> myCollider;  // the effect's trigger collider
  int effectIndex = 0;               // the id of its EffectAttackData
  float power = 0.0f;                // damage per hit
  int damageEffect = 0;              // effect code; 0 = no hit reaction
  Character::HurtSwitch hurtSwitch;  // per opponent: may the effect hit it now
  float destroyTime = 0.0f;          // lifetime in seconds
  float hurtRefreshTime = 0.0f;      // seconds before the same victim can be hit again (0 = once)
  bool isDisregardBlock = false;     // hits even super-armoured enemies

  // Must be called right after the effect is created, before it starts: takes its numbers from
  // the record and the releaser, arms the switch for every opponent the releaser knows and takes
  // the releaser's side as its tag. A releaser that is gone leaves an effect that hits nobody.
  virtual void Init(const EffectAttackData& effectAttackData, Character* releaser);
  // A victim took the hit: after hurtRefreshTime (when positive) the victim may be hit again.
  virtual void OnHit(Character* victim);

  // Victim side: closes the victim's entry; false (no hit) when it was not open.
  bool ConsumeHurtSwitch(Character& victim);
  bool IsHurtSwitchOpen(const Character& victim) const;
  // The effect a touching collider belongs to (on its object or above it), or null.
  static EffectAttack* Of(const qf::Collider* collider);
  // The tag an effect released by a fighter with this tag carries ("" when neither side).
  static std::string_view AttackTagFor(std::string_view releaserTag);

  void Fields(qf::FieldVisitor& v) override;

 protected:
  // Takes the own collider when the template left myCollider unset.
  void TakeCollider();
  // Destroys the effect destroyTime seconds from now.
  void DestroyAfterLifetime();

 private:
  qf::Routine ReopenAfterRefresh(qf::Ref<Character> victim);
};

}  // namespace game
