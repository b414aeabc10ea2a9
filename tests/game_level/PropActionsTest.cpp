// What using each item of the catalogue does, as the game binds it when a game begins: heals,
// attribute gains, inner energy, a weapon, coins and iron, the two timed props by class name, the
// cheat; the parameter read from the catalogue text when the action runs; and what an action on
// the player does where there is no level.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "game/core/PropClassRegistry.h"
#include "game/level/PropActions.h"
#include "game/ui/MessageWindow.h"
#include "game/world/CatalogueText.h"
#include "tests/game_level/LevelFixture.h"

namespace game::test {
namespace {

// A prop class that counts the props made of it and put into effect.
struct CountingProp : PropBase {
  static inline int started = 0;
  void Init() override { ++started; }
  void OnEnd() override {}
};

PropData Entry(int id, const std::string& actionText) {
  PropData p;
  p.id = id;
  p.name = "试";
  p.actionText = actionText;
  return p;
}

class PropActionsTest : public LevelFixture {
 protected:
  PropActionsTest() {
    StartLevel(0, 0, 2);
    StepFrames(1);  // the player hears the bus once it has started
  }
  void Use(int id, int count = 1) {
    const auto it = gm().propDataDic.find(id);
    ASSERT_NE(it, gm().propDataDic.end()) << id;
    ASSERT_TRUE(it->second->action) << id;
    it->second->action(count);
  }
  CharacterData& profile() { return *gm().characterDataCache; }
};

TEST_F(PropActionsTest, TheCatalogueItemsActOnTheProfileAndThePlayer) {
  // Heals reach the living player and the profile.
  player()->HP = 10;
  profile().HP = 10;
  Use(3);  // 金疮药 "恢复,60"
  EXPECT_FLOAT_EQ(player()->HP, 70);
  EXPECT_FLOAT_EQ(profile().HP, 70);
  Use(5);  // 九转还魂丹 "回满生命"
  EXPECT_FLOAT_EQ(player()->HP, player()->mixHP);
  EXPECT_FLOAT_EQ(profile().HP, profile().mixHP);

  struct Gain {
    int id;
    std::function<int()> read;
    int expected;
  };
  const int attack = profile().attack, sumAttack = player()->sumAttack, mixHP = static_cast<int>(profile().mixHP),
            defense = profile().defense;
  Use(8);  // 大力丸 "增加角色攻击力,2"
  Use(6);  // 强身丸 "增加角色体力,15"
  Use(7);  // 铁骨散 "增加角色防御力,2"
  EXPECT_EQ(profile().attack, attack + 2);
  EXPECT_EQ(player()->sumAttack, sumAttack + 2);
  EXPECT_EQ(static_cast<int>(profile().mixHP), mixHP + 15);
  EXPECT_EQ(profile().defense, defense + 2);

  player()->ZhenQiMix = 20;
  player()->ZhenQi = 1;
  Use(23);  // 回气丹 "增加气,3"
  EXPECT_EQ(player()->ZhenQi, 4);

  const int coins = profile().bag[1], iron = profile().bag[2];
  Use(1, 40);
  Use(2, 30);
  EXPECT_EQ(profile().bag[1], coins + 40);
  EXPECT_EQ(profile().bag[2], iron + 30);

  Use(11);  // 寒铁刀 "更换武器,11"
  EXPECT_EQ(player()->currentWeaponID, 11);
}

TEST_F(PropActionsTest, TheTimedPropsAreMadeByClassNameOrTheLogSaysThereIsNone) {
  PropClassRegistry classes;
  classes.Register<CountingProp>("Dagger");
  CountingProp::started = 0;
  PropAction(gm(), Entry(21, "攻击力翻倍"), classes)(1);
  EXPECT_EQ(CountingProp::started, 1);
  PropAction(gm(), Entry(22, "技能无消耗"), classes)(1);
  EXPECT_EQ(CountingProp::started, 1) << "no class named Liquor";
  EXPECT_TRUE(logs.Contains("prop 22: there is no prop class named 'Liquor'; nothing happens"));
  classes.Register<CountingProp>("Liquor");
  PropAction(gm(), Entry(22, "技能无消耗"), classes)(1);
  EXPECT_EQ(CountingProp::started, 2);
}

TEST_F(PropActionsTest, TheCheatMakesThePlayerInvincibleAndSaysSo) {
  PropAction(gm(), Entry(99, "开挂"), PropClassRegistry::Instance())(1);
  EXPECT_EQ(player()->sumAttack, 999);
  ASSERT_TRUE(windows()->messageWindow);
  EXPECT_EQ(windows()->messageWindow->text, "开挂成功，这把你无敌了靓仔！");
}

TEST_F(PropActionsTest, UnknownActionsBindNothingAndAMissingParameterFailsWhenUsed) {
  EXPECT_FALSE(PropAction(gm(), Entry(50, "飞天"), PropClassRegistry::Instance()));
  EXPECT_FALSE(PropAction(gm(), Entry(51, ""), PropClassRegistry::Instance()));
  for (const char* broken : {"恢复", "增加气,", "更换武器,十", "增加角色体力,3.5"}) {
    const auto action = PropAction(gm(), Entry(52, broken), PropClassRegistry::Instance());
    ASSERT_TRUE(action) << broken;
    EXPECT_THROW(action(1), CatalogueError) << broken;
  }
}

TEST_F(PropActionsTest, ActionsOnThePlayerDoNothingButSaySoWhereThereIsNoLevel) {
  gm().CleanSence();
  gm().playerO = nullptr;
  StepFrames(1);
  PropAction(gm(), Entry(23, "增加气,3"), PropClassRegistry::Instance())(1);
  PropAction(gm(), Entry(99, "开挂"), PropClassRegistry::Instance())(1);
  EXPECT_TRUE(logs.Contains("prop 23: \"增加气\" needs the player of a level; nothing happens"));
  EXPECT_TRUE(logs.Contains("prop 99: \"开挂\" needs the player of a level; nothing happens"));
  EXPECT_FALSE(windows()->messageWindow);
}

}  // namespace
}  // namespace game::test
