// The behaviour-tree weights: one file per enemy kind and difficulty row, arrays as long as the
// kind's branch tables, drawable sums, and later rows more aggressive.

#include <string>

#include <gtest/gtest.h>

#include "game/world/BehaviorTreeActionColumns.h"
#include "game/world/EnemyBehaviorTreeActionProbabilityData.h"
#include "tests/game_data/DataFiles.h"

namespace game::data_test {
namespace {

// Builds a data path from an enemy kind and a row number, loads the record and compares its weight
// arrays with the column names of that kind. Weights and names are paired by position, so the
// length check is what gives the attack share its meaning. The shares of one row are kept for
// comparison with the next, which is why rows are read in ascending order. The test-scene tables
// only go through the length and weight checks.
std::string FileOf(const std::string& kind, int row) {
  return "Json/BehaviorTreeActionProbabilityData/" + kind + "/EnemyBehaviorTreeActionProbabilityData" + kind + "_" +
         std::to_string(row);
}

// Share of the weight on attacking branches (everything but circling, approaching and backing off).
double AttackShare(const std::vector<double>& weights, std::span<const std::string_view> columns) {
  double attack = 0.0;
  double total = 0.0;
  // Stops at the shorter of the two, so a wrong length is reported by ExpectDrawable and never
  // read past the end here.
  for (size_t i = 0; i < weights.size() && i < columns.size(); ++i) {
    total += weights[i];
    if (columns[i] != "WalkAround" && columns[i] != "Approach" && columns[i] != "BackJump") attack += weights[i];
  }
  // With weights 2 on "Approach", 3 on "WalkAround" and 5 on an attacking branch the share is 5 /
  // 10 = 0.5. A zero total gives 0 instead of a division by zero.
  return total > 0.0 ? attack / total : 0.0;
}

void ExpectDrawable(const std::vector<double>& weights, size_t length, const char* array) {
  EXPECT_EQ(weights.size(), length) << array;
  EXPECT_GT(Hundredths(weights), 0) << array;
  for (double w : weights) EXPECT_GE(w, 0.0) << array;
}

class BehaviorTreeDataTest : public ::testing::TestWithParam<const char*> {};

TEST_P(BehaviorTreeDataTest, RowsMatchTheBranchTablesAndGrowMoreAggressive) {
  const std::string kind = GetParam();
  const auto columns = behavior_columns::ColumnsOfKind(kind);
  // Any share of non-negative weights lies between 0 and 1, so starting at -1 lets row 0 pass even
  // with a share of 0.
  double previousShort = -1.0;
  double previousLong = -1.0;
  for (int row = 0; row <= 2; ++row) {
    SCOPED_TRACE(FileOf(kind, row));
    const auto weights = LoadRecord<EnemyBehaviorTreeActionProbabilityData>(FileOf(kind, row));
    EXPECT_EQ(weights.name, kind);
    ExpectDrawable(weights.shortDistanceProbabilityArr, columns.shortDistance.size(), "short distance");
    ExpectDrawable(weights.longDistanceProbabilityArr, columns.longDistance.size(), "long distance");
    ExpectDrawable(weights.HurtProbabilityArr, columns.hurt.size(), "hurt");
    const double shortShare = AttackShare(weights.shortDistanceProbabilityArr, columns.shortDistance);
    const double longShare = AttackShare(weights.longDistanceProbabilityArr, columns.longDistance);
    // The comparison is strict: shares of 0.3, 0.4 and 0.4 fail at row 2. The hurt weights take no
    // part in it.
    EXPECT_GT(shortShare, previousShort) << "a later row attacks more when near";
    EXPECT_GT(longShare, previousLong) << "a later row attacks more when far";
    previousShort = shortShare;
    previousLong = longShare;
  }
}

INSTANTIATE_TEST_SUITE_P(Kinds, BehaviorTreeDataTest, ::testing::Values("Boss1", "Boss2", "Boss3", "Enemy1", "Enemy2"));

TEST(BehaviorTreeDataTest, TestSceneTablesByBossGroupHaveBossLengths) {
  // The developer test scene reads ".../2", ".../3" and ".../4" for the three boss groups.
  const auto columns = behavior_columns::ColumnsOfKind("Boss1");
  // All three groups are measured against the Boss1 columns, and the group name doubles as the
  // label in a failure message.
  for (const char* group : {"2", "3", "4"}) {
    const auto weights = LoadRecord<EnemyBehaviorTreeActionProbabilityData>(
        std::string("Json/BehaviorTreeActionProbabilityData/") + group);
    ExpectDrawable(weights.shortDistanceProbabilityArr, columns.shortDistance.size(), group);
    ExpectDrawable(weights.longDistanceProbabilityArr, columns.longDistance.size(), group);
  }
}

}  // namespace
}  // namespace game::data_test
