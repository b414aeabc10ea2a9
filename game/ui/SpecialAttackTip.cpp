/*
 * Passes the tip's three fields by name to a visitor, base class first.
 */
#include "game/ui/SpecialAttackTip.h"

#include "engine/core/Fields.h"

namespace game {

void SpecialAttackTip::Fields(qf::FieldVisitor& v) {
  Component::Fields(v);
  v("rectTransform", rectTransform);
  v("targetHeight", targetHeight);
  v("Text", Text);
}

}  // namespace game
