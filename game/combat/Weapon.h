#pragma once
// A melee hit collider: the component on a weapon's trigger collider. The collider carries the tag
// "PlayerWeapons" or "EnemyWeapons"; a victim whose body it touches reads `character` to find the
// attacker and that attacker's hurt switch.

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/world/WeaponData.h"

namespace qf {
class Collider;
}

namespace game {

class Character;

class Weapon : public qf::Component {
 public:
  qf::Ref<Character> character;            // the wielder; found on the parents when not set
  std::shared_ptr<WeaponData> weaponData;  // the player's weapon record (none for enemies)
  qf::Ref<qf::Collider> myCollider;        // the own collider; taken on creation when not set

  // Takes the wielder from the parents and the own collider, where the template left them unset.
  void Awake() override;
  void Fields(qf::FieldVisitor& v) override;
};

}  // namespace game
