#pragma once
// The events that change what the inn of the chosen level sells. They are drawn only for level bars
// whose shop is the inn, place no characters, pay nothing and never end themselves: each changes
// every inn opened while it lives (the level's clean-up ends it). They act through the inn's two
// bus events (game/core/InnGoodsEvents.h), on the objects the inn passes, in place.

#include <vector>

#include "game/core/InnGoodsEvents.h"
#include "game/events/GameEvent.h"

namespace game {

class GameEventRegistry;

// "店内有大量药品": the inn offers 4 or 5 medicines instead of 2 or 3.
class MoreLiquorEvent : public GameEvent {
 public:
  static constexpr int kLeastMedicines = 4;
  static constexpr int kMostMedicines = 5;
  void Init() override;
  void End() override;
  void OnInitInnShopItem(std::vector<AwardData>* awardDatas);
};

// "有上层武林秘籍的消息": the inn's second pool is the three top manuals (17, 20, 26), all of them.
class BestBookEvent : public GameEvent {
 public:
  void Init() override;
  void End() override;
  void OnInitInnShopItem(std::vector<AwardData>* awardDatas);
  // The pool that replaces the inn's second one.
  static AwardData TopManuals();
};

// "店内为整理库存甩卖商品": every good the inn has drawn costs 0.6 of its price (whole coins, rounded
// down), which is what it shows and what it charges.
class SaleGoodsEvent : public GameEvent {
 public:
  void Init() override;
  void End() override;
  void OnShopItemRefreshFinish(std::vector<InnGood*>* shopItemList);
  // A good's price in the sale: 300 costs 180, 1000 costs 600, 333 costs 199.
  static int SalePrice(int price);
};

// Registers the three shop events with their kinds.
void RegisterShopEvents(GameEventRegistry& registry);

}  // namespace game
