/*
 * Fills in a weapon's wielder and collider when they are unset, and exposes both as fields.
 */
#include "game/combat/Weapon.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "game/combat/Character.h"

namespace game {

void Weapon::Awake() {
  // A wielder already set is kept, so it need not be among the parents.
  if (!character) character = gameObject()->GetComponentInParent<Character>();
  if (!myCollider) myCollider = GetComponent<qf::Collider>();
}

void Weapon::Fields(qf::FieldVisitor& v) {
  Component::Fields(v);
  v("character", character);
  v("myCollider", myCollider);
}

}  // namespace game
