// The inn: its texts, the goods it draws from its three pools, buying with coins and with too
// few, lasting props kept for the next level, and the shop events that change its pools and prices.

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "game/core/LevelPropAndEvent.h"
#include "game/events/GameEventRegistry.h"
#include "game/events/LevelGameEvents.h"
#include "game/events/ShopEvents.h"
#include "game/items/Prop.h"
#include "game/ui/InnWindow.h"
#include "game/ui/PrepareWindow.h"
#include "tests/game_ui/ShopFixture.h"

namespace game::test {
namespace {

// Fixture for the inn tests. The goods are drawn at random, so the tests check counts, pools and
// order, and fix exact ids or prices only where the draw leaves no choice.
class InnWindowTest : public ShopFixture {
 protected:
  // Opening goes through the manager, and one frame runs before the window is handed out. The
  // pointer is borrowed: it must not be used once the inn is closed or its object destroyed.
  InnWindow* OpenInn() {
    manager->OpenInnWindow();
    StepFrames(1);
    return manager->innWindow.get();
  }
  std::vector<ShopItem*> Goods(const InnWindow* inn) { return Entries(inn->shopItemList); }
  // The medicines at the head of the goods.
  static std::vector<ShopItem*> Medicines(const std::vector<ShopItem*>& goods) {
    std::vector<ShopItem*> medicines;
    // Medicines are told apart by id alone, 3 for the usual one and 5 for the rare heal, wherever
    // they stand in the list. The order test below depends on them coming first.
    for (ShopItem* g : goods)
      if (g->intValue == 3 || g->intValue == 5) medicines.push_back(g);
    return medicines;
  }
  // Gives the first match in list order, or nullptr when the draw holds none, so callers assert on
  // the result before using it.
  ShopItem* FirstOf(const InnWindow* inn, const std::function<bool(const ShopItem&)>& wanted) {
    for (ShopItem* g : Goods(inn))
      if (wanted(*g)) return g;
    return nullptr;
  }
  static bool IsLasting(const ShopItem& g) {
    // The cast yields null for goods whose data is not a PropData, so isLong is read on props
    // alone.
    const auto* prop = dynamic_cast<const PropData*>(g.itemData.get());
    return prop && prop->isLong;
  }
  // The level's events of kinds, made as taking a level bar makes them.
  void TakeEvents(const std::vector<GameEventKind>& kinds) {
    RegisterShopEvents(registry);
    std::vector<GameEventKind> residue;
    const std::vector<std::shared_ptr<GameEvent>> events = CreateGameEvents(registry, kinds, residue, std::nullopt);
    // The setter wants pointers to the base class, so the range constructor converts them one by
    // one.
    gm().SetGameEventArr(std::vector<std::shared_ptr<GameEventBase>>(events.begin(), events.end()));
  }
  // This body runs before the ShopFixture part is torn down, so gm() can still be used, and before
  // the registry member is destroyed.
  ~InnWindowTest() override {
    for (const auto& e : gm().gameEventArr) e->End();
  }
  GameEventRegistry registry;
};

TEST_F(InnWindowTest, ShowsThePlayerAndDrawsMedicinesAttributeGoodsAndPropsInThatOrder) {
  profile().HP = 92.5f;
  const InnWindow* inn = OpenInn();
  EXPECT_EQ(TextOf(inn->HPTxt.get()), "自身体力：92.5 / 100");
  EXPECT_EQ(TextOf(inn->AttackTxt.get()), "自身攻击力：10");
  EXPECT_EQ(TextOf(inn->DefensekText.get()), "自身防御力：0");
  EXPECT_EQ(TextOf(inn->HoldMoney.get()), "持有金：1000");
  EXPECT_EQ(inn->PlayerIcon->sprite(), "Texture/CharacterHeadPortrait/PlayerHeadPortrait");

  const AwardData attributes = GM::ResourcesJsonToObj<AwardData>("Json/InnAwardData2");
  const AwardData props = GM::ResourcesJsonToObj<AwardData>("Json/InnAwardData3");
  const std::vector<ShopItem*> goods = Goods(inn);
  // The medicine count splits the list: positions below it are skipped in the loop, since
  // medicines have prices of their own and may repeat an id.
  const size_t medicines = Medicines(goods).size();
  ASSERT_GE(medicines, 2u);
  ASSERT_LE(medicines, 3u);
  std::set<int> attributeGoods;
  std::set<int> propGoods;
  for (size_t i = 0; i < goods.size(); ++i) {
    const int id = goods[i]->intValue;
    if (i < medicines) continue;
    const auto in = [id](const AwardData& t) { return std::count(t.AwardIDs.begin(), t.AwardIDs.end(), id) > 0; };
    // An id counts as an attribute good until the first prop good has been seen. After that it
    // must belong to the prop pool, so an attribute good behind a prop fails the check in the else
    // branch.
    if (in(attributes) && propGoods.empty()) {
      attributeGoods.insert(id);
    } else {
      EXPECT_TRUE(in(props)) << "good " << id << " comes from no pool, or out of order";
      propGoods.insert(id);
    }
    EXPECT_EQ(goods[i]->prise, goods[i]->itemData->price) << "catalogue price of " << id;
    EXPECT_EQ(TextOf(goods[i]->PriseText.get()), std::to_string(goods[i]->prise));
  }
  EXPECT_GE(attributeGoods.size(), 2u);
  EXPECT_LE(attributeGoods.size(), 3u);
  EXPECT_GE(propGoods.size(), 1u);
  EXPECT_LE(propGoods.size(), 2u);
  // The sets drop repeated ids, so the sum matches only when no id came twice. For example 2
  // medicines, 3 attribute goods and 2 props need a list of exactly 7.
  EXPECT_EQ(attributeGoods.size() + propGoods.size() + medicines, goods.size()) << "no good twice";

  ASSERT_TRUE(inn->checkItem);
  EXPECT_EQ(inn->checkItem.get(), goods.front()) << "the first good is selected";
  EXPECT_EQ(TextOf(inn->checkItemTipText.get()), goods.front()->itemData->desc);
  Click(goods.back());
  EXPECT_EQ(inn->checkItem.get(), goods.back());
  EXPECT_EQ(TextOf(inn->checkItemTipText.get()), goods.back()->itemData->desc);
}

TEST_F(InnWindowTest, OffersTwoOrThreeMedicinesTheLastOneTheRareHealInAboutThreeOpeningsOfTen) {
  InnWindow* inn = OpenInn();
  std::map<size_t, int> counts;
  int rare = 0;
  constexpr int kOpenings = 300;
  for (int opening = 0; opening < kOpenings; ++opening) {
    // No frame runs between the draws, so the old goods are destroyed at once instead of at the
    // end of a frame. Clearing the list then leaves the new draw as the only goods counted.
    for (ShopItem* g : Goods(inn)) scene().DestroyImmediate(g->gameObject());
    inn->shopItemList.clear();
    inn->DrawGoods(InnWindow::GoodsPools());
    const std::vector<ShopItem*> medicines = Medicines(Goods(inn));
    ++counts[medicines.size()];
    // The loop stops before the last medicine, the one place where the rare heal may stand.
    // Writing i + 1 < size keeps the unsigned arithmetic from wrapping on an empty list.
    for (size_t i = 0; i + 1 < medicines.size(); ++i) {
      EXPECT_EQ(medicines[i]->intValue, 3);
      EXPECT_EQ(medicines[i]->prise, 300);
    }
    if (medicines.back()->intValue == 5) {
      ++rare;
      EXPECT_EQ(medicines.back()->prise, 1000);
    } else {
      EXPECT_EQ(medicines.back()->prise, 300);
    }
  }
  // This must come before the lookups below, because operator[] adds a missing key and would
  // change the size.
  EXPECT_EQ(counts.size(), 2u);
  // Each count has to turn up in more than 75 of the 300 openings.
  EXPECT_GT(counts[2], kOpenings / 4);
  EXPECT_GT(counts[3], kOpenings / 4);
  // The tolerance accepts about 66 to 114 rare heals in 300 openings. It is roughly three standard
  // deviations wide, as sqrt(0.3 * 0.7 / 300) is near 0.026.
  EXPECT_NEAR(static_cast<double>(rare) / kOpenings, 0.3, 0.08);
}

TEST_F(InnWindowTest, BuyingPaysThePriceRunsTheGoodsActionWithItsIdAndTheGoodGoes) {
  profile().HP = 30.0f;
  // The recorded action also broadcasts a heal of 60, so the purchase can be followed to the
  // profile: 30 + 60 = 90 HP, and 1000 - 300 = 700 coins.
  RecordAction(3, [](int) { EventCenter::Broadcast(EventName::recoverHP, 60); });
  const InnWindow* inn = OpenInn();
  ShopItem* medicine = Goods(inn).front();
  // With at least two medicines and the rare one only in last place, the first good is the usual
  // medicine.
  ASSERT_EQ(medicine->intValue, 3);
  const size_t goods = Goods(inn).size();

  Click(inn->BuyBtn.get());

  EXPECT_EQ(profile().bag.at(1), 700);
  EXPECT_EQ(TextOf(inn->HoldMoney.get()), "持有金：700");
  EXPECT_EQ(actions, (std::vector<std::pair<int, int>>{{3, 3}}));
  EXPECT_FLOAT_EQ(profile().HP, 90.0f);
  EXPECT_EQ(TextOf(inn->HPTxt.get()), "自身体力：90 / 100") << "the texts follow the profile";
  EXPECT_EQ(Goods(inn).size(), goods - 1);
  EXPECT_FALSE(inn->checkItem);

  Click(inn->BuyBtn.get());  // nothing is selected now
  EXPECT_EQ(profile().bag.at(1), 700);
  EXPECT_EQ(actions.size(), 1u);
}

TEST_F(InnWindowTest, TooFewCoinsSayNotEnoughMoneyAndNothingChanges) {
  // One coin below the price of 300, the nearest amount that must be refused.
  profile().bag[1] = 299;
  RecordAction(3);
  const InnWindow* inn = OpenInn();
  const std::vector<ShopItem*> before = Goods(inn);
  ASSERT_EQ(before.front()->prise, 300);

  Click(inn->BuyBtn.get());

  EXPECT_EQ(Message(), "钱不够");
  EXPECT_EQ(LinesEqual("钱不够"), 1u);
  EXPECT_EQ(profile().bag.at(1), 299);
  EXPECT_EQ(TextOf(inn->HoldMoney.get()), "持有金：299");
  EXPECT_TRUE(actions.empty());
  // Comparing the pointers shows that the same goods stand in the same order, not merely equal
  // ones.
  EXPECT_EQ(Goods(inn), before);
  EXPECT_EQ(inn->checkItem.get(), before.front()) << "still selected";
}

TEST_F(InnWindowTest, ALastingPropWaitsForTheNextLevelAndTakesEffectWhenTheInnCloses) {
  profile().bag[1] = 5000;
  InnWindow* inn = OpenInn();
  ShopItem* prop = FirstOf(inn, IsLasting);
  ASSERT_NE(prop, nullptr);
  // Name and price are copied before the purchase, because a sold good leaves the list and its
  // pointer may no longer be used.
  const std::string className = prop->itemData->SpriteName();
  const int price = prop->prise;
  Click(prop);
  Click(inn->BuyBtn.get());
  EXPECT_EQ(profile().bag.at(1), 5000 - price);
  // A bought lasting prop is first held by the inn itself and moves to usingPropList on closing,
  // so both lists are checked on either side of the close click.
  ASSERT_EQ(inn->boughtProp.size(), 1u);
  EXPECT_EQ(LinesEqual("prop: " + className), 1u);
  EXPECT_TRUE(gm().usingPropList.empty()) << "not before the inn closes";

  Click(inn->CloseBtn.get());

  ASSERT_EQ(gm().usingPropList.size(), 1u);
  EXPECT_EQ(std::dynamic_pointer_cast<Prop>(gm().usingPropList[0])->className(), className);
  EXPECT_EQ(OpenWindows(), std::vector<std::string>{"PrepareWindow"});
  EXPECT_FALSE(manager->innWindow);
  EXPECT_EQ(EventCenter::ListenerCount(EventName::CharacteMixHPIncrease), 1u) << "only the game listens now";
}

TEST_F(InnWindowTest, ALastingGoodWithoutAPropClassIsNotSoldAndTheCoinsStay) {
  profile().bag[1] = 5000;
  InnWindow* inn = OpenInn();
  ShopItem* prop = FirstOf(inn, IsLasting);
  ASSERT_NE(prop, nullptr);
  const std::string className = prop->itemData->SpriteName();
  // Taking the class away forces the refusal. The assertion that can leave the test early stands
  // before this line, so the shared registry is never left without the class.
  PropClassRegistry::Instance().Unregister(className);
  Click(prop);
  Click(inn->BuyBtn.get());
  // The classes go back before the checks, since the registry is shared with other tests.
  RegisterPropClasses(PropClassRegistry::Instance());
  EXPECT_EQ(profile().bag.at(1), 5000);
  EXPECT_TRUE(inn->boughtProp.empty());
  EXPECT_EQ(LinesEqual("InnWindow: there is no prop class named '" + className + "' (good " +
                       std::to_string(prop->intValue) + "); it is not sold"),
            1u);
  EXPECT_EQ(inn->checkItem.get(), prop) << "still for sale";
}

// The level's shop events, created with the level bar before the inn sets itself up.
TEST_F(InnWindowTest, PlentyOfMedicineMakesFourOrFive) {
  TakeEvents({GameEventKind::MoreLiquor});
  std::set<size_t> seen;
  for (int opening = 0; opening < 12; ++opening) {
    const InnWindow* inn = OpenInn();
    const size_t medicines = Medicines(Goods(inn)).size();
    EXPECT_GE(medicines, 4u);
    EXPECT_LE(medicines, 5u);
    seen.insert(medicines);
    // Destroy takes effect at the end of the frame, so a frame runs before the next opening. The
    // events stay in place and act on each new inn.
    scene().Destroy(inn->gameObject());
    StepFrames(1);
  }
  EXPECT_EQ(seen.size(), 2u);
}

TEST_F(InnWindowTest, NewsOfTopManualsPutsTheThreeTopManualsInPlaceOfTheAttributeGoods) {
  TakeEvents({GameEventKind::BestBook, GameEventKind::MoreLiquor});
  const InnWindow* inn = OpenInn();
  std::vector<int> ids = Ids(Goods(inn));
  const size_t medicines = Medicines(Goods(inn)).size();
  EXPECT_GE(medicines, 4u) << "both events at once";
  // The three goods right behind the medicines: with 4 medicines these are positions 4, 5 and 6.
  // They are compared as a set, so their order among themselves is free.
  const std::vector<int> manuals(ids.begin() + static_cast<std::ptrdiff_t>(medicines),
                                 ids.begin() + static_cast<std::ptrdiff_t>(medicines) + 3);
  EXPECT_EQ(std::set<int>(manuals.begin(), manuals.end()), (std::set<int>{17, 20, 26}));
  EXPECT_EQ(LinesEqual("执行OnInitInnShopItem"), 1u);
}

TEST_F(InnWindowTest, TheStockClearanceSellsEveryGoodAtSixTenthsAndChargesThat) {
  TakeEvents({GameEventKind::SaleGoods});
  RecordAction(3);
  const InnWindow* inn = OpenInn();
  for (ShopItem* g : Goods(inn)) {
    // Medicines are not sold at their catalogue price, so their usual prices are given here by id.
    const int usual = g->intValue == 3 ? 300 : g->intValue == 5 ? 1000 : g->itemData->price;
    // The expected value uses the same float product cut to an int, so fractions drop the same
    // way: 300 becomes 180 and 1000 becomes 600.
    EXPECT_EQ(g->prise, static_cast<int>(static_cast<float>(usual) * 0.6f)) << "good " << g->intValue;
    EXPECT_LT(g->prise, usual);
    EXPECT_EQ(TextOf(g->PriseText.get()), std::to_string(g->prise));
  }
  ASSERT_EQ(Goods(inn).front()->prise, 180);
  Click(inn->BuyBtn.get());
  EXPECT_EQ(profile().bag.at(1), 820) << "the medicine cost 180";
}

}  // namespace
}  // namespace game::test
