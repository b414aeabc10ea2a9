#pragma once
// The inn's two bus events, through which the shop events of a level change what the inn sells:
//   InitInnShopItem        broadcast with the inn's three goods pools just before its goods are
//                          drawn (0 the medicine pool, which holds no items and bounds how many
//                          medicines are drawn; 1 and 2 award tables); a listener may change them in
//                          place, and the goods are drawn from what it leaves;
//   ShopItemRefreshFinish  broadcast with the goods drawn, in the inn's order; a listener may change
//                          their prices, which are then the prices the inn shows and charges.
// The pointers are valid during the broadcast only.

#include <vector>

#include "game/core/CallBack.h"
#include "game/world/AwardData.h"

namespace game {

// One good the inn has drawn, as a shop event sees it.
class InnGood {
 public:
  virtual ~InnGood() = default;
  virtual int Price() const = 0;
  // The price the good is sold at from now on; its price text shows it.
  virtual void SetPrice(int price) = 0;
};

using InitInnShopItemListener = CallBack<std::vector<AwardData>*>;
using ShopItemRefreshFinishListener = CallBack<std::vector<InnGood*>*>;

}  // namespace game
