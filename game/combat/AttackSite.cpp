/*
 * Switches a weapon's collider on and off: closed once the base Awake has run, and reported closed
 * when there is none.
 */
#include "game/combat/AttackSite.h"

#include "engine/physics/Collider.h"

namespace game {

void AttackSite::Awake() {
  Weapon::Awake();
  CloseTrigger();
}

void AttackSite::OpenTrigger() {
  if (myCollider) myCollider->SetEnabled(true);
}

void AttackSite::CloseTrigger() {
  if (myCollider) myCollider->SetEnabled(false);
}

bool AttackSite::IsOpen() const {
  return myCollider && myCollider->enabled();
}

}  // namespace game
