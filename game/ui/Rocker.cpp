/*
 * Binds the joystick's three template-set members to their field names for the visitor.
 */
#include "game/ui/Rocker.h"

#include "engine/core/Fields.h"

namespace game {

void Rocker::Fields(qf::FieldVisitor& v) {
  Component::Fields(v);
  v("rockAxis", rockAxis);
  v("rockerRTransform", rockerRTransform);
  v("moveSpeed", moveSpeed);
}

}  // namespace game
