// The draws of in-level events for a level bar, their descriptions and their awards.

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

#include "engine/core/Random.h"
#include "game/world/GameEventRules.h"

namespace game::test {
namespace {

using K = GameEventKind;

// Stands in for a registry in which each kind has a class, so that the draw rules can be tested
// without any event classes.
bool Every(GameEventKind) {
  return true;
}

bool Has(const std::vector<K>& kinds, K kind) {
  return std::find(kinds.begin(), kinds.end(), kind) != kinds.end();
}

// The count starts at 1 because value 0 is none, which is not offered. Both residues come back in
// the order of the enum values, and the vectors are compared position by position.
TEST(EventDrawTest, TheInnOffersEveryKindAndTheSmithyNoShopKind) {
  std::vector<K> all;
  for (int v = 1; v < kGameEventKindCount; ++v) all.push_back(static_cast<K>(v));
  EXPECT_EQ(InitialEventResidue(true, Every), all);
  // Skipping three entries relies on the shop kinds SaleGoods, MoreLiquor and BestBook having the
  // values 1 to 3. A kind inserted among them would shift this offset.
  const std::vector<K> smithy(all.begin() + 3, all.end());
  EXPECT_EQ(InitialEventResidue(false, Every), smithy);
  EXPECT_EQ(smithy.front(), K::SaveDoctor);
}

// GetProp is in none of the class sets below. It shows up in a residue when at least one
// registered kind can carry a prop, and the shop kinds cannot.
TEST(EventDrawTest, OnlyKindsWithAnEventClassAreOfferedAndGetPropNeedsACarrier) {
  struct Case {
    const char* name;
    std::set<K> classes;
    bool inn;
    // Listed in enum order, not in the order of registration: GetProp stands between MoreLiquor
    // and DespoiTtreasury in the last case, but after SaveDog in the one before.
    std::vector<K> residue;
  };
  const std::vector<Case> cases = {
      {"nothing registered", {}, true, {}},
      {"shop kinds only", {K::SaleGoods, K::BestBook}, true, {K::SaleGoods, K::BestBook}},
      {"shop kinds at the smithy", {K::SaleGoods, K::BestBook}, false, {}},
      {"a carrier brings GetProp", {K::SaveDog}, false, {K::SaveDog, K::GetProp}},
      {"a carrier and a shop kind",
       {K::MoreLiquor, K::DespoiTtreasury},
       true,
       {K::MoreLiquor, K::GetProp, K::DespoiTtreasury}},
  };
  for (const Case& c : cases) {
    const auto registered = [&c](K kind) { return c.classes.count(kind) > 0; };
    EXPECT_EQ(InitialEventResidue(c.inn, registered), c.residue) << c.name;
  }
}

// For each settlement kind, seeds are tried until a draw lands on it. Draws of another kind are
// skipped, and the final check makes sure that the assertions ran at least once for that kind.
TEST(EventDrawTest, DrawingOneSettlementEventRemovesTheOtherTwo) {
  for (K settlement : {K::SaveDoctor, K::ShanZeiElite, K::protectVillage}) {
    bool seen = false;
    for (std::uint32_t seed = 0; seed < 40 && !seen; ++seed) {
      // Seeding before each draw ties the result to the seed, so a failure can be repeated.
      qf::Random::InitState(seed);
      GameEventDraw draw{{K::SaveDoctor, K::ShanZeiElite, K::protectVillage, K::SaveDog}, {}, std::nullopt};
      const std::optional<K> drawn = RandomGameEventKind(draw);
      ASSERT_TRUE(drawn);
      if (*drawn != settlement) continue;
      // Four kinds go in and one stays: the drawn kind leaves, and the other two settlement kinds
      // leave with it although they were not drawn.
      EXPECT_EQ(draw.residue, std::vector<K>{K::SaveDog});
      EXPECT_EQ(draw.drawn, std::vector<K>{settlement});
      EXPECT_FALSE(draw.prop);
      seen = true;
    }
    EXPECT_TRUE(seen) << GameEventKindName(settlement) << " was never drawn";
  }
}

// Asking for two kinds from an empty residue must end quietly with nothing drawn.
TEST(EventDrawTest, AnEmptyResidueDrawsNothing) {
  GameEventDraw draw;
  EXPECT_FALSE(RandomGameEventKind(draw));
  AddRandomGameEventKind(draw, 2);
  EXPECT_TRUE(draw.drawn.empty());
}

// With GetProp as the sole candidate each draw is certain to be GetProp, and only the prop varies.
// The ids are collected over 300 seeds; comparing the whole set shows both that no id lies outside
// 30 to 36 and that none of the seven is left out.
TEST(EventDrawTest, GetPropDrawsOneOfTheSevenPropsOnce) {
  std::set<int> props;
  for (std::uint32_t seed = 0; seed < 300; ++seed) {
    qf::Random::InitState(seed);
    GameEventDraw draw{{K::GetProp}, {}, std::nullopt};
    ASSERT_EQ(RandomGameEventKind(draw), K::GetProp);
    ASSERT_TRUE(draw.prop);
    EXPECT_EQ(draw.prop->count, 1);
    props.insert(draw.prop->id);
    EXPECT_TRUE(draw.residue.empty());
  }
  EXPECT_EQ(props, (std::set<int>{30, 31, 32, 33, 34, 35, 36}));
}

// Over many bars: the rules hold for every one, and the counts come out as the chances say.
TEST(EventDrawTest, BarsHoldOneOrTwoDescribedEventsHalfOfThemAHiddenOneAndNeverTwoSettlements) {
  int hidden = 0;
  int twoDescribed = 0;
  constexpr int kBars = 4000;
  for (int i = 0; i < kBars; ++i) {
    // Even bars are inns and odd ones smithies, 2000 of each.
    const bool inn = i % 2 == 0;
    const BarEventDraw bar = DrawBarEvents(inn, Every);
    const auto& kinds = bar.draw.drawn;
    ASSERT_GE(bar.describedCount, 1);
    ASSERT_LE(bar.describedCount, 2);
    // Whatever was drawn beyond the described events is the hidden one, so the difference can be 0
    // or 1.
    const int extra = static_cast<int>(kinds.size()) - bar.describedCount;
    ASSERT_TRUE(extra == 0 || extra == 1);
    hidden += extra;
    twoDescribed += bar.describedCount == 2 ? 1 : 0;
    const int settlements = static_cast<int>(std::count_if(kinds.begin(), kinds.end(), [](K k) {
      return k == K::SaveDoctor || k == K::ShanZeiElite || k == K::protectVillage;
    }));
    // The bound covers the hidden event too: a described settlement event has already removed the
    // other two from the residue that the hidden one is drawn from.
    EXPECT_LE(settlements, 1);
    EXPECT_FALSE(Has(kinds, K::none));
    if (!inn) {
      EXPECT_FALSE(Has(kinds, K::SaleGoods) || Has(kinds, K::MoreLiquor) || Has(kinds, K::BestBook));
    }
    EXPECT_EQ(std::set<K>(kinds.begin(), kinds.end()).size(), kinds.size()) << "a kind is drawn once per bar";
    // The prop is set exactly when GetProp is among the drawn kinds, so neither may occur without
    // the other.
    EXPECT_EQ(Has(kinds, K::GetProp), bar.draw.prop.has_value());
    for (K k : kinds) EXPECT_FALSE(Has(bar.draw.residue, k));
  }
  // The tolerance is 200 around 2000. For 4000 even chances the standard deviation is about 32, so
  // a correct draw stays well within it, while a clearly shifted chance falls outside.
  EXPECT_NEAR(hidden, kBars / 2, kBars / 20);
  EXPECT_NEAR(twoDescribed, kBars / 2, kBars / 20);
}

// The lines follow the order of the kinds and are joined by a line break, with none at the end.
// The prize name appears in the line of GetProp alone; an empty list and none both give an empty
// text.
TEST(EventDrawTest, TheBarDescribesItsKindsOnePerLineAndNamesThePrizeOfGetProp) {
  EXPECT_EQ(DescribeGameEvents({K::SaveDog, K::GetProp, K::SaleGoods}, "金疮药"),
            "这里常有偷家畜的山贼\n据说这里有人持有宝物金疮药\n店内为整理库存甩卖商品");
  EXPECT_EQ(DescribeGameEvents({}, ""), "");
  EXPECT_EQ(GameEventDescription(K::DespoiTtreasury), "似乎有储藏着贵重物资的宝库");
  EXPECT_EQ(GameEventDescription(K::none), "");
}

// The first two numbers are what a kind pays for itself, the third the hit points it pays while
// carrying a prop. They differ: FightOvermatch pays 50 by itself but 100 as a carrier, and
// ShanZeiElite 100 but 0.
TEST(EventDrawTest, AwardsByKindAndThePropCarriersHitPoints) {
  struct Case {
    K kind;
    int contribution;
    int hp;
    int carrierHp;
  };
  const std::vector<Case> cases = {
      {K::SaleGoods, 0, 0, 0},         {K::MoreLiquor, 0, 0, 0},           {K::BestBook, 0, 0, 0},
      {K::SaveDoctor, 500, 200, 200},  {K::FightOvermatch, 500, 50, 100},  {K::SaveMerchant, 500, 50, 50},
      {K::ChasePlayer, 500, 0, 0},     {K::SaveDog, 600, 0, 100},          {K::ShanZeiElite, 400, 100, 0},
      {K::SaveGirlEvent, 500, 0, 0},   {K::SaveCharacterEvent, 500, 0, 0}, {K::protectVillage, 400, 0, 0},
      {K::DespoiTtreasury, 300, 0, 0},
  };
  for (const Case& c : cases) {
    const GameEventAward award = GameEventAwardFor(c.kind);
    EXPECT_EQ(award.contribution, c.contribution) << GameEventKindName(c.kind);
    EXPECT_EQ(award.HP, c.hp) << GameEventKindName(c.kind);
    EXPECT_EQ(PropCarrierHP(c.kind), c.carrierHp) << GameEventKindName(c.kind);
  }
}

// DrawPropCarrier changes the residue it is given: kinds that cannot carry a prop are dropped, and
// so is the chosen carrier.
TEST(EventDrawTest, ThePropCarrierComesFromWhatIsLeftWithoutTheShopKinds) {
  for (std::uint32_t seed = 0; seed < 50; ++seed) {
    qf::Random::InitState(seed);
    std::vector<K> residue = {K::SaleGoods, K::MoreLiquor, K::BestBook, K::SaveDoctor, K::protectVillage, K::SaveDog};
    const std::optional<K> carrier = DrawPropCarrier(residue);
    ASSERT_TRUE(carrier);
    EXPECT_TRUE(CanCarryProp(*carrier));
    for (K k : residue) EXPECT_TRUE(CanCarryProp(k)) << GameEventKindName(k);
    EXPECT_FALSE(Has(residue, *carrier));
    // A settlement carrier follows the same exclusion as an ordinary draw. If SaveDoctor is
    // chosen, protectVillage leaves as well and SaveDog alone remains.
    if (*carrier == K::SaveDoctor || *carrier == K::protectVillage) {
      EXPECT_EQ(residue, std::vector<K>{K::SaveDog});
    }
  }
  // Neither kind can carry a prop, so no carrier is found, yet the residue is still emptied.
  std::vector<K> onlyShops = {K::SaleGoods, K::GetProp};
  EXPECT_FALSE(DrawPropCarrier(onlyShops));
  EXPECT_TRUE(onlyShops.empty());
}

// The names match the spelling of the enum members exactly, since log lines are built from them. A
// value outside the enum gives its number in brackets instead of failing.
TEST(EventDrawTest, KindNamesAreTheMemberNames) {
  EXPECT_EQ(GameEventKindName(K::SaveDog), "SaveDog");
  EXPECT_EQ(GameEventKindName(K::DespoiTtreasury), "DespoiTtreasury");
  EXPECT_EQ(GameEventKindName(K::none), "none");
  EXPECT_EQ(GameEventKindName(static_cast<K>(40)), "GameEventKind(40)");
}

}  // namespace
}  // namespace game::test
