#pragma once
// The inn: medicine, attribute bonuses and props for copper coins (bag[1]). Its goods are drawn
// once, when it opens, from three pools: medicines (2 or 3 of 金疮药 at 300, the last one 九转还魂丹
// at 1000 in 3 of 10 openings), the attribute goods "Json/InnAwardData2" and the props
// "Json/InnAwardData3". The level's shop events change the pools (InitInnShopItem) and the drawn
// goods' prices (ShopItemRefreshFinish) on the way.
//
// Each good sells once. A medicine or bonus acts at once through its catalogue action (on the
// profile, since no level runs); a lasting prop is made by its class and put into effect for the
// coming level when the inn closes. Closing leads on to the prepare window.

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/LevelPropAndEvent.h"
#include "game/ui/ShopItem.h"
#include "game/world/AwardData.h"
#include "game/world/CharacterData.h"

namespace game {

class InnWindow : public qf::Component {
 public:
  static constexpr int kMedicine = 3;  // 金疮药
  static constexpr int kMedicinePrice = 300;
  static constexpr int kRareMedicine = 5;  // 九转还魂丹
  static constexpr int kRareMedicinePrice = 1000;
  static constexpr int kLeastMedicines = 2;
  static constexpr int kMostMedicines = 3;

  // Set by the template.
  qf::Ref<qf::GameObject> itemParent;
  qf::Ref<qf::Button> CloseBtn;
  qf::Ref<qf::Button> BuyBtn;
  qf::Ref<qf::Text> HPTxt;
  qf::Ref<qf::Text> AttackTxt;
  qf::Ref<qf::Text> DefensekText;
  qf::Ref<qf::Text> HoldMoney;
  qf::Ref<qf::Text> checkItemTipText;
  qf::Ref<qf::Image> PlayerIcon;

  // Filled at run time.
  qf::Ref<ShopItem> checkItem;
  std::shared_ptr<CharacterData> characterData;
  std::vector<qf::Ref<ShopItem>> shopItemList;        // the goods still for sale, in order
  std::vector<std::shared_ptr<PropBase>> boughtProp;  // props bought for the next level

  // Set-up: the texts, the goods (pools, InitInnShopItem, the draw, the first good selected,
  // ShopItemRefreshFinish), the buttons and the profile listeners.
  void Start() override;
  // The profile listeners go with the window, however it closes.
  void OnDestroy() override;

  // The pools as the inn builds them: the medicine pool (no items, 2 to 3 goods) and the two
  // tables.
  static std::vector<AwardData> GoodsPools();
  // One entry per good drawn from the pools, in pool order.
  void DrawGoods(const std::vector<AwardData>& pools);
  // A good's toggle turned on: it is the one the buy button buys; its description shows.
  void OnSelect(ShopItem& entry);
  // Buys the selected good: "钱不够" when the coins do not reach its price (nothing changes);
  // otherwise the price is paid, the good acts or (a lasting prop) waits for the next level, and
  // its entry goes. Nothing selected, nothing happens.
  void OnBuy();
  // The bought props come into effect, the prepare window opens and the inn goes.
  void OnClose();

  void Fields(qf::FieldVisitor& v) override;

 private:
  int Coins() const;
  void AddGood(const std::shared_ptr<ItemData>& item, int price);
  void RefreshHPText(int changed = 0);
  void RefreshAttackText(int changed = 0);
  void RefreshDefenseText(int changed = 0);
  void RefreshCoinsText();
  template <class Visit>
  void VisitProfileListeners(Visit&& visit);
  bool listening_ = false;
};

}  // namespace game
