// The shop events on the inn's bus events: the pools they change before the goods are drawn, the
// prices they cut after, their kinds and registration, and that only an inn bar draws them.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/core/EventCenter.h"
#include "game/events/GameEventRegistry.h"
#include "game/events/ShopEvents.h"
#include "game/world/GameEventRules.h"
#include "tests/game_core/GMFixture.h"

namespace game::test {
namespace {

using K = GameEventKind;

// A good as the inn hands it to the shop events.
struct Good : InnGood {
  explicit Good(int p) : price(p) {}
  int Price() const override { return price; }
  void SetPrice(int p) override { price = p; }
  // Public so that a test can read the price back after an event has changed it through SetPrice.
  int price;
};

// The position is what identifies a pool: the events change medicines at index 0 and attributes at
// 1, while props at 2 stay untouched.
std::vector<AwardData> InnPools() {
  AwardData medicines;
  medicines.minKind = 2;
  medicines.mixKind = 3;
  AwardData attributes{2, {6, 7, 8}, {14, 14, 14}, {1, 1, 1}, 3, 2};
  AwardData props{3, {37, 39}, {14, 14}, {1, 1}, 2, 1};
  return {medicines, attributes, props};
}

class ShopEventsTest : public GMFixture {
 protected:
  ShopEventsTest() { RegisterShopEvents(registry); }
  // The kind must be one that RegisterShopEvents registers, as the pointer is used unchecked. Init
  // adds the listener, so the test has to make the event before it broadcasts and call End
  // afterwards.
  std::shared_ptr<GameEvent> Make(K kind) {
    std::shared_ptr<GameEvent> event = registry.Create(kind);
    event->SetAward(0, 0, std::nullopt);
    event->Init();
    return event;
  }
  // Passes the address, so the events edit the caller's own pools.
  static void InitInnShopItem(std::vector<AwardData>& pools) {
    EventCenter::Broadcast<std::vector<AwardData>*>(EventName::InitInnShopItem, &pools);
  }
  GameEventRegistry registry;
};

TEST_F(ShopEventsTest, EachKindHasItsClassAndNoneMeddlesWithTheOthersPools) {
  for (K kind : {K::SaleGoods, K::MoreLiquor, K::BestBook}) {
    const std::shared_ptr<GameEvent> event = Make(kind);
    EXPECT_EQ(event->gameEventKind, kind);
    EXPECT_EQ(event->heldListenerCount(), 1u);
    event->End();
    // A second End must do no harm and leave the count at 0.
    event->End();
    EXPECT_EQ(event->heldListenerCount(), 0u);
  }
  ExpectBusEmpty();
}

TEST_F(ShopEventsTest, PlentyOfMedicineRaisesTheMedicinePoolToFourOrFive) {
  const std::shared_ptr<GameEvent> event = Make(K::MoreLiquor);
  std::vector<AwardData> pools = InnPools();
  // A copy from before the broadcast, to show that the other pools keep their values.
  const std::vector<AwardData> before = pools;
  InitInnShopItem(pools);
  EXPECT_EQ(pools[0].minKind, 4);
  EXPECT_EQ(pools[0].mixKind, 5);
  EXPECT_EQ(pools[1], before[1]);
  EXPECT_EQ(pools[2], before[2]);
  event->End();
}

TEST_F(ShopEventsTest, NewsOfTopManualsReplacesTheSecondPoolWithTheThreeTopManuals) {
  const std::shared_ptr<GameEvent> event = Make(K::BestBook);
  std::vector<AwardData> pools = InnPools();
  const std::vector<AwardData> before = pools;
  InitInnShopItem(pools);
  // Compares the whole pool, so IDs, amounts and counts are all replaced and nothing of the old
  // attributes remains.
  EXPECT_EQ(pools[1], (AwardData{2, {17, 20, 26}, {1, 1, 1}, {1, 1, 1}, 3, 3}));
  EXPECT_EQ(pools[0], before[0]);
  EXPECT_EQ(pools[2], before[2]);
  EXPECT_EQ(logs.Count("执行OnInitInnShopItem"), 1u);
  // With three IDs and a minimum of three different ones, even the smallest draw has to take them
  // all.
  EXPECT_EQ(GM::RandomDifferentAwards(pools[1], pools[1].minKind).size(), 3u) << "all three can be drawn";
  event->End();
}

// Each event changes a different pool, so the result does not depend on which listener runs first.
TEST_F(ShopEventsTest, BothPoolEventsTogether) {
  const std::shared_ptr<GameEvent> more = Make(K::MoreLiquor);
  const std::shared_ptr<GameEvent> best = Make(K::BestBook);
  std::vector<AwardData> pools = InnPools();
  InitInnShopItem(pools);
  EXPECT_EQ(pools[0].minKind, 4);
  EXPECT_EQ(pools[1].AwardIDs, (std::vector<int>{17, 20, 26}));
  more->End();
  best->End();
}

TEST_F(ShopEventsTest, TheStockClearanceCutsEveryDrawnGoodToSixTenthsInPlace) {
  const std::shared_ptr<GameEvent> event = Make(K::SaleGoods);
  // The prices are chosen to show that fractions are dropped: 333 gives 199.8 and becomes 199, and
  // 1 gives 0.6 and becomes 0.
  Good a(300), b(1000), c(333), d(1);
  // Holds plain pointers to the local goods, so the cut shows up directly in a to d.
  std::vector<InnGood*> goods{&a, &b, &c, &d};
  EventCenter::Broadcast<std::vector<InnGood*>*>(EventName::ShopItemRefreshFinish, &goods);
  EXPECT_EQ(a.price, 180);
  EXPECT_EQ(b.price, 600);
  EXPECT_EQ(c.price, 199);
  EXPECT_EQ(d.price, 0);
  event->End();
}

TEST(ShopEventDrawTest, OnlyAnInnBarDrawsTheShopEvents) {
  GameEventRegistry registry;
  RegisterShopEvents(registry);
  const auto hasClass = [&registry](K kind) { return registry.HasClass(kind); };
  EXPECT_EQ(InitialEventResidue(false, hasClass), std::vector<K>{}) << "a smithy bar has none of them";
  EXPECT_EQ(InitialEventResidue(true, hasClass), (std::vector<K>{K::SaleGoods, K::MoreLiquor, K::BestBook}));
  // The draw is random, so it is repeated: an inn bar must come up with something each time and a
  // smithy bar with nothing.
  for (int bar = 0; bar < 50; ++bar) {
    const BarEventDraw inn = DrawBarEvents(true, hasClass);
    EXPECT_FALSE(inn.draw.drawn.empty());
    EXPECT_TRUE(DrawBarEvents(false, hasClass).draw.drawn.empty());
  }
}

}  // namespace
}  // namespace game::test
