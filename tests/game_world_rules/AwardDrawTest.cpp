/*
 * Checks weighted award draws on small hand-made tables, calling the single draw and the draw of
 * several different awards directly. The helper builds each table and the fixture seeds the shared
 * random generator, so every test starts from the same sequence. Some tests use tables with one
 * possible outcome and compare exactly; the weight test counts many draws and allows a margin.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <stdexcept>

#include "engine/core/Random.h"
#include "game/world/AwardDraw.h"

namespace game {
namespace {

// The three lists run in parallel: index i gives one choice's id, weight and count.
AwardData Table(std::vector<int> ids, std::vector<double> weights, std::vector<int> counts) {
  AwardData table;
  table.AwardID = 7;
  table.AwardIDs = std::move(ids);
  table.probabilities = std::move(weights);
  table.counts = std::move(counts);
  return table;
}

class AwardDrawTest : public ::testing::Test {
 protected:
  AwardDrawTest() { qf::Random::InitState(4242); }
};

TEST_F(AwardDrawTest, RandomAwardGivesTheChosenItemAndCountOrNothing) {
  // The weights need not add up to 100: with 0 and 50, the second choice is drawn every time.
  const AwardData coins = Table({0, 1}, {0.0, 50.0}, {0, 120});
  for (int i = 0; i < 50; ++i) EXPECT_EQ(RandomAward(coins), (AwardInfo{1, 120}));
  // The "nothing" choices: an id below 1 is no award, however likely.
  const AwardData nothing = Table({0, -3}, {60.0, 40.0}, {5, 5});
  for (int i = 0; i < 50; ++i) EXPECT_FALSE(RandomAward(nothing));
  // No weight that can be drawn.
  EXPECT_FALSE(RandomAward(Table({1, 2}, {0.004, 0.0}, {1, 1})));
  EXPECT_FALSE(RandomAward(AwardData{}));
}

TEST_F(AwardDrawTest, RandomAwardFollowsTheWeights) {
  const AwardData table = Table({1, 2, 3}, {50.0, 25.0, 25.0}, {1, 1, 1});
  std::map<int, int> seen;
  for (int i = 0; i < 8000; ++i) ++seen[RandomAward(table)->id];
  // The margins are over five standard deviations: about 45 for 4000 expected hits and 39 for
  // 2000.
  EXPECT_NEAR(seen[1], 4000, 250);
  EXPECT_NEAR(seen[2], 2000, 200);
  EXPECT_NEAR(seen[3], 2000, 200);
}

TEST_F(AwardDrawTest, DifferentAwardsNeverRepeatAChoiceAndTakeAllWhenAskedForAll) {
  const AwardData table = Table({3, 4, 5, 6}, {10.0, 20.0, 30.0, 40.0}, {1, 2, 3, 4});
  for (int round = 0; round < 40; ++round) {
    std::vector<AwardInfo> all = RandomDifferentAwards(table, 4);
    ASSERT_EQ(all.size(), 4u);
    // Draw order is random, so sorting by id makes the comparison possible.
    std::sort(all.begin(), all.end(), [](const AwardInfo& a, const AwardInfo& b) { return a.id < b.id; });
    EXPECT_EQ(all, (std::vector<AwardInfo>{{3, 1}, {4, 2}, {5, 3}, {6, 4}}));
    const std::vector<AwardInfo> two = RandomDifferentAwards(table, 2);
    EXPECT_NE(two[0].id, two[1].id);
  }
  EXPECT_TRUE(RandomDifferentAwards(table, 0).empty());
  EXPECT_EQ(table.AwardIDs.size(), 4u) << "the table itself is left as it was";
}

TEST_F(AwardDrawTest, AskingForMoreDifferentAwardsThanCanBeDrawnFails) {
  // Four choices, one of which can never be drawn.
  const AwardData table = Table({3, 4, 5, 6}, {10.0, 0.004, 30.0, 40.0}, {1, 1, 1, 1});
  EXPECT_EQ(RandomDifferentAwards(table, 3).size(), 3u);
  // A request that cannot be met in full throws instead of returning the three drawable awards.
  EXPECT_THROW(RandomDifferentAwards(table, 4), std::invalid_argument);
  EXPECT_THROW(RandomDifferentAwards(table, -1), std::invalid_argument);
}

}  // namespace
}  // namespace game
