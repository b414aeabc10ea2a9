/*
 * Checks a weighted random choice in its two steps: weights become whole hundredths, then a draw
 * is matched against their running sum. Most cases pass the draw in as a number, so the borders
 * between neighbouring weights can be hit exactly. Only the last test goes through the random
 * generator. An index of -1 means that nothing was chosen.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "engine/core/Random.h"
#include "game/world/WeightedDraw.h"

namespace game {
namespace {

struct DrawCase {
  std::vector<double> weights;
  int r;
  int chosen;
};

class WeightedDrawTest : public ::testing::TestWithParam<DrawCase> {};

TEST_P(WeightedDrawTest, ADrawChoosesTheFirstIndexWhoseRunningSumExceedsIt) {
  const DrawCase& c = GetParam();
  EXPECT_EQ(WeightedIndexFor(IntegerWeights(c.weights), c.r), c.chosen);
}

// The weights 0.5, 0.25, 0.25 become 50, 25, 25 with running sums 50, 75, 100. Draw 49 is below 50
// and gives index 0, draw 50 is first exceeded by 75 and gives 1, and draw 100 is exceeded by no
// sum.
INSTANTIATE_TEST_SUITE_P(Cases, WeightedDrawTest,
                         ::testing::Values(DrawCase{{0.5, 0.25, 0.25}, 0, 0}, DrawCase{{0.5, 0.25, 0.25}, 49, 0},
                                           DrawCase{{0.5, 0.25, 0.25}, 50, 1}, DrawCase{{0.5, 0.25, 0.25}, 74, 1},
                                           DrawCase{{0.5, 0.25, 0.25}, 75, 2}, DrawCase{{0.5, 0.25, 0.25}, 99, 2},
                                           DrawCase{{0.5, 0.25, 0.25}, 100, -1},  // beyond the sum
                                           DrawCase{{0.004, 1.0}, 0, 1},          // a weight below 0.01 is never drawn
                                           DrawCase{{0.0, 0.0}, 0, -1},           // nothing to draw
                                           DrawCase{{-3.0, 0.2}, 0, 1}));         // a negative weight counts as 0

// 0.019 is 1.9 hundredths and is cut to 1, not rounded to 2. The cap of max / 1024 for huge
// weights means that up to 1024 of them can be added without overflowing an int.
TEST(WeightedDraw, WeightsAreTruncatedHundredthsAndFaultyOnesCountAsZero) {
  EXPECT_EQ(IntegerWeights({0.5, 0.019, 12.345, -1.0, std::nan(""), 1e300}),
            (std::vector<int>{50, 1, 1234, 0, 0, std::numeric_limits<int>::max() / 1024}));
}

TEST(WeightedDraw, DrawsFollowTheWeightsAndNeverPickAZeroWeight) {
  // The fixed seed makes the counts repeatable. With 10000 draws the standard deviation of the
  // share is about 0.0043, so the tolerance of 0.02 is more than four deviations wide.
  qf::Random::InitState(7);
  std::vector<int> counts(3, 0);
  for (int i = 0; i < 10000; ++i) ++counts[RandomForArr({0.75, 0.0, 0.25})];
  EXPECT_EQ(counts[1], 0);
  EXPECT_NEAR(counts[0] / 10000.0, 0.75, 0.02);
  EXPECT_EQ(RandomForArr({}), -1);
  EXPECT_EQ(RandomForArr({0.001}), -1);
}

}  // namespace
}  // namespace game
