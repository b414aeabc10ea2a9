#include "game/ui/ClearingItem.h"

#include "engine/core/Fields.h"

namespace game {

void ClearingItem::Fields(qf::FieldVisitor& v) {
  Component::Fields(v);
  v("iconImg", iconImg);
  v("countTxt", countTxt);
  v("toggle", toggle);
}

}  // namespace game
