#include "game/ui/ShopItem.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"

namespace game {

void ShopItem::Fields(qf::FieldVisitor& v) {
  Component::Fields(v);
  v("iconImg", iconImg);
  v("intValue", intValue);
  v("toggle", toggle);
  v("prise", prise);
  v("PriseText", PriseText);
}

void ShopItem::InitItem(std::shared_ptr<ItemData> data, qf::ToggleGroup& toggleGroup) {
  itemData = std::move(data);
  action = itemData ? itemData->action : nullptr;
  prise = itemData ? itemData->price : 0;
  if (PriseText) PriseText->SetText(std::to_string(prise));
  if (iconImg && itemData) iconImg->SetSprite(itemData->sprite);
  if (toggle) toggle->SetGroup(&toggleGroup);
  transform().SetParent(&toggleGroup.transform(), false);
}

}  // namespace game
