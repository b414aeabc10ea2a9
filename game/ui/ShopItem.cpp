#include "game/ui/ShopItem.h"

#include "engine/core/Fields.h"

namespace game {

void ShopItem::Fields(qf::FieldVisitor& v) {
  Component::Fields(v);
  v("iconImg", iconImg);
  v("intValue", intValue);
  v("toggle", toggle);
  v("prise", prise);
  v("PriseText", PriseText);
}

}  // namespace game
