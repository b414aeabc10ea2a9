#pragma once
// One selectable entry of the inn, the smithy, the skill window and the prepare window (template
// "Prefab/UI/ItemToggle"): the item's picture, its price and a toggle in its window's group. As a
// good of the inn it is what the shop events may change (InnGood: its price and price text).

#include <functional>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/core/InnGoodsEvents.h"
#include "game/world/ItemData.h"

namespace game {

class ShopItem : public qf::Component, public InnGood {
 public:
  // Set by the template.
  qf::Ref<qf::Image> iconImg;
  int intValue = 0;
  qf::Ref<qf::Toggle> toggle;
  int prise = 0;
  qf::Ref<qf::Text> PriseText;

  // Filled at run time.
  std::shared_ptr<ItemData> itemData;  // a PropData or a SkillData, or none for smithy goods
  std::function<void(int)> action;

  // The entry of a catalogue item: its record, action, price (and price text) and picture; the
  // entry joins the toggle group and becomes a child of the group's node.
  void InitItem(std::shared_ptr<ItemData> data, qf::ToggleGroup& toggleGroup);
  // The entry shows an offer: its picture, action, value, record and price (with its text).
  void RefreshItem(const ShopItemData& shopItemData);
  // The offer the entry shows, as RefreshItem takes it.
  ShopItemData Offer() const;

  // InnGood: the price and its text.
  int Price() const override { return prise; }
  void SetPrice(int price) override;

  void Fields(qf::FieldVisitor& v) override;
};

}  // namespace game
