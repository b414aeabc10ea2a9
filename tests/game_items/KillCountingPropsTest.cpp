// Props that count the level's kills, in a level with the real player: each acts on the kills it
// counts and on nothing else.

#include <gtest/gtest.h>

#include <string>

#include "game/items/KillCountingProps.h"
#include "tests/game_items/LevelFixture.h"

namespace game::test {
namespace {

// What one prop has done to the game after a number of kills.
struct Outcome {
  int attack = 0;       // the player's attack gained (and the profile's)
  int defense = 0;      // the player's defence gained (and the profile's)
  float hitPoints = 0;  // the player's hit points restored
  int merit = 0;        // merit earned
  size_t reports = 0;   // the prop's report lines
};

struct KillCase {
  const char* name;
  const char* className;
  const char* report;  // the prop's report line, or empty when it reports nothing
  int kills;
  Outcome expected;
};

class KillCountingPropTest : public LevelFixture, public ::testing::WithParamInterface<KillCase> {};

TEST_P(KillCountingPropTest, ActsOnTheKillsItCounts) {
  const KillCase& c = GetParam();
  UseProp(c.className);
  player->HP = 20.0f;
  profile->HP = 20.0f;
  const int attack = player->attack;
  const int profileAttack = profile->attack;
  const int defense = player->defense;
  const int profileDefense = profile->defense;

  KillEnemies(c.kills);

  EXPECT_EQ(gm().playerKillCount, c.kills);
  EXPECT_EQ(player->attack - attack, c.expected.attack);
  EXPECT_EQ(profile->attack - profileAttack, c.expected.attack);
  EXPECT_EQ(player->defense - defense, c.expected.defense);
  EXPECT_EQ(profile->defense - profileDefense, c.expected.defense);
  EXPECT_FLOAT_EQ(player->HP - 20.0f, c.expected.hitPoints);
  EXPECT_FLOAT_EQ(profile->HP - 20.0f, c.expected.hitPoints);
  EXPECT_EQ(gm().contribution, c.expected.merit);
  if (*c.report) {
    EXPECT_EQ(ReportsOf(c.report), c.expected.reports);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Pills, KillCountingPropTest,
    ::testing::Values(KillCase{"BaiHuDanAtFourteen", "BaiHuDan", "白虎丹发动，增加1攻击力", 14, {2, 0, 0, 0, 2}},
                      KillCase{"BaiHuDanAtSix", "BaiHuDan", "白虎丹发动，增加1攻击力", 6, {0, 0, 0, 0, 0}},
                      KillCase{"QingLongDanAtFourteen", "QingLongDan", "青龙丹发动，恢复30生命", 14, {0, 0, 60, 0, 2}},
                      KillCase{"XuanWuDanAtSeven", "XuanWuDan", "玄武丹发动，增加1防御力", 7, {0, 1, 0, 0, 1}},
                      KillCase{"XuanWuDanAtTwenty", "XuanWuDan", "玄武丹发动，增加1防御力", 20, {0, 2, 0, 0, 2}},
                      KillCase{"RewardOrderAtTwentyOne", "RewardOrder", "", 21, {0, 0, 0, 300, 0}},
                      KillCase{"ZhuQueDanAtNine", "ZhuQueDan", "朱雀丹发动，恢复100生命", 9, {0, 0, 0, 0, 0}},
                      KillCase{"ZhuQueDanAtTenOnce", "ZhuQueDan", "朱雀丹发动，恢复100生命", 15, {0, 0, 80, 0, 1}},
                      KillCase{"SecretCommissionAtTwenty", "SecretCommission", "", 20, {0, 0, 0, 0, 0}},
                      KillCase{"SecretCommissionAtTwentyOneOnce", "SecretCommission", "", 22, {0, 0, 0, 1500, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

class KillCountingTest : public LevelFixture {};

TEST_F(KillCountingTest, TheMeritComesWithItsReasonInTheReport) {
  UseProp("RewardOrder");
  UseProp("SecretCommission");
  KillEnemies(21);
  EXPECT_EQ(ReportsOf("因悬赏卷轴获得100功绩"), 3u);
  EXPECT_EQ(ReportsOf("因完成神秘委托获得1500功绩"), 1u);
}

TEST_F(KillCountingTest, DeathsOutsideTheEnemyCampNeverCount) {
  UseProp("BaiHuDan");
  UseProp("ZhuQueDan");
  const int attack = player->attack;
  KillEnemies(6);
  // An ally and a bystander die: the level does not count them, and neither do the pills.
  MakeEnemy(CharacterCamp::friend_)->SendDeadEvent();
  MakeEnemy(CharacterCamp::neutrality)->SendDeadEvent();
  EXPECT_EQ(gm().playerKillCount, 6);
  EXPECT_EQ(player->attack, attack);
  KillEnemies(1);
  EXPECT_EQ(player->attack, attack + 1) << "the seventh enemy";
}

TEST_F(KillCountingTest, APropThatActedOnceStaysListedWithoutAListenerUntilTheLevelEnds) {
  const std::shared_ptr<ZhuQueDan> pill = UseProp<ZhuQueDan>("ZhuQueDan");
  ASSERT_TRUE(pill);
  EXPECT_EQ(pill->heldListenerCount(), 1u);
  player->HP = 10.0f;
  KillEnemies(10);
  EXPECT_FLOAT_EQ(player->HP, 100.0f);
  EXPECT_TRUE(pill->InEffect());
  EXPECT_EQ(pill->heldListenerCount(), 0u);
  gm().CleanSence();
  EXPECT_FALSE(pill->InEffect());
  EXPECT_TRUE(gm().usingPropList.empty());
}

}  // namespace
}  // namespace game::test
