#pragma once
// An extra hit collider of a fighter (a foot for a kick, a hand for a grab). Its collider is off
// except between OpenTrigger() and CloseTrigger(), which the attack clips switch through the
// fighter. `myCollider` is set on the object template (or taken from the own object).

#include "game/combat/Weapon.h"

namespace game {

class AttackSite : public Weapon {
 public:
  // Switches the collider off on creation.
  void Awake() override;

  void OpenTrigger();
  void CloseTrigger();
  bool IsOpen() const;
};

}  // namespace game
