#include "game/ui/GetItemTip.h"

#include "engine/core/Fields.h"

namespace game {

void GetItemTip::Fields(qf::FieldVisitor& v) {
  Component::Fields(v);
  v("bg", bg);
  v("icon", icon);
  v("desc", desc);
}

}  // namespace game
