// The game manager's test-level set-up of hand-placed enemies.

#include <gtest/gtest.h>

#include "game/combat/EnemyTestSetUp.h"
#include "game/core/GM.h"
#include "game/core/GMStorage.h"
#include "game/core/Providers.h"
#include "game/core/TestLevelSetUp.h"
#include "game/world/EnemyBehaviorTreeActionProbabilityData.h"
#include "tests/game_enemy/EnemyFixture.h"

namespace game::test {
namespace {

// The set-up is asked twice: first with a barrel that merely carries the tag "Enemy", then with an
// object holding an enemy component. The refusal of the barrel shows that the component decides,
// and that a tag is not enough.
TEST_F(EnemyFixture, AHandPlacedEnemyTakesThePlayerAsItsOpponent) {
  player = Fighter("Player", "Player", qf::Vec3(0.0f));
  enemy = Enemy("Boss1", qf::Vec3(0.0f, 0.0f, 4.0f));
  qf::GameObject* prop = scene().CreateObject("Barrel");
  prop->tag = "Enemy";
  StepFrames(1, kStep);
  Providers providers;
  // The set-up is installed into this local Providers object first, because Require looks it up
  // there on the next line.
  InstallEnemyTestSetUp(providers);
  TestEnemySetUp& setUp = providers.Require<TestEnemySetUp>();
  EXPECT_FALSE(setUp.SetUpTestEnemy(*GM::Instance(), *prop)) << "an object without an enemy is not set up";
  EXPECT_TRUE(setUp.SetUpTestEnemy(*GM::Instance(), *enemy->gameObject()));
  // Asserted rather than expected, since the next line reads element 0. One entry means the player
  // was added once and nothing else was taken for an opponent.
  ASSERT_EQ(enemy->nearllyOppsizeCharacter.size(), 1u);
  EXPECT_EQ(enemy->nearllyOppsizeCharacter[0].get(), player);
  EXPECT_TRUE(logs.Contains("Boss1    Boss1"));
}

// One parameter set. The name serves both as the enemy's object name and as the suffix of the
// generated test, so it has to be unique and made of letters, digits or underscores.
struct BossCase {
  const char* name;
  const char* table;  // the group's table: 2 Boss1, 3 Boss2, 4 every later boss
};

// WithParamInterface is used instead of TestWithParam because EnemyFixture already brings the
// ::testing::Test base, and a second one would be ambiguous.
class BossWeights : public EnemyFixture, public ::testing::WithParamInterface<BossCase> {};

TEST_P(BossWeights, ATestBossTakesTheDecisionWeightsOfItsGroup) {
  const BossCase& c = GetParam();
  player = Fighter("Player", "Player", qf::Vec3(0.0f));
  enemy = Enemy(c.name, qf::Vec3(0.0f, 0.0f, 4.0f));
  tree = TreeOn(enemy);
  // A fresh variable of this type holds an empty array, as the ordinary enemy's test below shows,
  // so any contents found later were written by the set-up.
  tree->AddVariable("ShortDistanceProbabilityArr", "SharedDoubleArr");
  tree->AddVariable("LongDistanceProbabilityArr", "SharedDoubleArr");
  StepFrames(1, kStep);
  Providers providers;
  InstallEnemyTestSetUp(providers);
  ASSERT_TRUE(providers.Require<TestEnemySetUp>().SetUpTestEnemy(*GM::Instance(), *enemy->gameObject()));
  const auto expected = GMStorage::ResourcesJsonToObj<EnemyBehaviorTreeActionProbabilityData>(
      std::string("Json/BehaviorTreeActionProbabilityData/") + c.table);
  // Without this check an empty table would equal the untouched variables, and the comparisons
  // below would pass with nothing written.
  ASSERT_FALSE(expected.shortDistanceProbabilityArr.empty());
  EXPECT_EQ(*tree->GetVariableValue<std::vector<double>>("ShortDistanceProbabilityArr"),
            expected.shortDistanceProbabilityArr);
  EXPECT_EQ(*tree->GetVariableValue<std::vector<double>>("LongDistanceProbabilityArr"),
            expected.longDistanceProbabilityArr);
  EXPECT_TRUE(logs.Contains(std::string("Json/BehaviorTreeActionProbabilityData/") + c.table));
}

// Boss3 and Boss5 both expect table 4, which covers the sharing of one table by the later bosses.
INSTANTIATE_TEST_SUITE_P(Bosses, BossWeights,
                         ::testing::Values(BossCase{"Boss1", "2"}, BossCase{"Boss2", "3"}, BossCase{"Boss3", "4"},
                                           BossCase{"Boss5", "4"}),
                         [](const ::testing::TestParamInfo<BossCase>& info) { return std::string(info.param.name); });

// The set-up still reports success for a name outside the boss groups, but leaves the array empty.
TEST_F(EnemyFixture, AnOrdinaryTestEnemyKeepsItsTreesWeights) {
  enemy = Enemy("Bandit", qf::Vec3(0.0f));
  tree = TreeOn(enemy);
  tree->AddVariable("ShortDistanceProbabilityArr", "SharedDoubleArr");
  StepFrames(1, kStep);
  Providers providers;
  InstallEnemyTestSetUp(providers);
  ASSERT_TRUE(providers.Require<TestEnemySetUp>().SetUpTestEnemy(*GM::Instance(), *enemy->gameObject()));
  EXPECT_TRUE(tree->GetVariableValue<std::vector<double>>("ShortDistanceProbabilityArr")->empty());
}

}  // namespace
}  // namespace game::test
