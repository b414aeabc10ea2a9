/*
 * Fills an entry from a catalogue record or an offer, and hands its state back as an offer. Both
 * ways of filling go through SetPrice, which keeps the number and its text in step. Offer reads
 * back what RefreshItem writes, so a window can store an entry and show it again later.
 */
#include "game/ui/ShopItem.h"

#include <string>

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

// A null record gives price 0 and no action and leaves the picture alone. The caller must set
// intValue itself.
void ShopItem::InitItem(std::shared_ptr<ItemData> data, qf::ToggleGroup& toggleGroup) {
  itemData = std::move(data);
  action = itemData ? itemData->action : nullptr;
  SetPrice(itemData ? itemData->price : 0);
  if (iconImg && itemData) iconImg->SetSprite(itemData->sprite);
  if (toggle) toggle->SetGroup(&toggleGroup);
  transform().SetParent(&toggleGroup.transform(), false);
}

void ShopItem::RefreshItem(const ShopItemData& shopItemData) {
  if (iconImg) iconImg->SetSprite(shopItemData.sprite);
  action = shopItemData.action;
  intValue = shopItemData.intValue;
  itemData = shopItemData.propData;
  SetPrice(shopItemData.prise);
}

ShopItemData ShopItem::Offer() const {
  ShopItemData offer;
  offer.sprite = iconImg ? iconImg->sprite() : std::string();
  offer.action = action;
  offer.intValue = intValue;
  offer.propData = itemData;
  offer.prise = prise;
  return offer;
}

void ShopItem::SetPrice(int price) {
  prise = price;
  if (PriseText) PriseText->SetText(std::to_string(price));
}

}  // namespace game
