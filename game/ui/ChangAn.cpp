/*
 * Hands the control's template fields to the visitor by name.
 */
#include "game/ui/ChangAn.h"

#include "engine/core/Fields.h"

namespace game {

void ChangAn::Fields(qf::FieldVisitor& v) {
  Component::Fields(v);
  v("pings", pings);
  v("attackType", attackType);
}

}  // namespace game
