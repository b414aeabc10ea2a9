// Props that strengthen the player once the level is loaded, for that level only.

#include <gtest/gtest.h>

#include <string>

#include "game/combat/Weapon.h"
#include "tests/game_items/LevelFixture.h"

namespace game::test {
namespace {

// Each parameter case sets the profile's defence and the power of weapon 10 before the player is
// built, notes the player's sums, puts one prop into effect and then announces the end of loading.
// The differences are compared with a Gain, in which the stats the prop must leave alone are zero,
// so raising the wrong one fails too. The profile is read last, to show that the gain stays with
// the level's player. A separate test lets the armour take a blow.
struct Gain {
  float armor = 0.0f;
  int attack = 0;
  float speed = 0.0f;
  int defense = 0;
};

struct StartCase {
  const char* name;
  const char* className;
  int profileDefense;  // the profile's own defence
  int weaponPower;     // the power of the weapon in hand
  Gain expected;
};

class LevelStartPropTest : public LevelFixture, public ::testing::WithParamInterface<StartCase> {
 protected:
  // The player is left out here because the test body changes the profile and the weapon before it
  // calls MakeLevelPlayer.
  LevelStartPropTest() : LevelFixture(false) {}
};

TEST_P(LevelStartPropTest, StrengthensThePlayerOnceTheLevelIsLoaded) {
  const StartCase& c = GetParam();
  profile->defense = c.profileDefense;
  const std::shared_ptr<WeaponData> weapon = gm().GetWeaponData(10);
  weapon->power = c.weaponPower;
  gm().weaponDataCacheDic[10] = weapon;
  MakeLevelPlayer(10);
  // The gains expected of MoXinDan are stated for a base attack of 10, so a different base would
  // make them meaningless.
  ASSERT_EQ(player->attack, 10);
  const float armor = player->ArmorHP;
  const int attack = player->sumAttack;
  const float speed = player->sumMoveSpeed;
  const int defense = player->sumDefense;
  UseProp(c.className);
  EXPECT_EQ(player->sumAttack, attack) << "nothing before the level is loaded";

  FinishLoading();
  // A prop that still listened here and added its gain a second time would miss the expected
  // differences.
  FinishLoading();  // heard once

  EXPECT_FLOAT_EQ(player->ArmorHP - armor, c.expected.armor);
  EXPECT_EQ(player->sumAttack - attack, c.expected.attack);
  EXPECT_FLOAT_EQ(player->sumMoveSpeed - speed, c.expected.speed);
  EXPECT_EQ(player->sumDefense - defense, c.expected.defense);
  EXPECT_EQ(profile->attack, 10) << "the profile keeps none of it";
  EXPECT_EQ(profile->defense, c.profileDefense);
}

// The two YuXinDan cases sit on either side of a limit: a profile defence of 18 gains 6, one of 19
// gains nothing. The MoXinDan cases keep the attack at 10 and vary the weapon: power 12 gives 7,
// power 20 gives 10.
INSTANTIATE_TEST_SUITE_P(Props, LevelStartPropTest,
                         ::testing::Values(StartCase{"BodyArmor", "BodyArmor", 0, 20, {80.0f, 0, 0.0f, 0}},
                                           StartCase{"MoXinDanAtTenAndTwelve", "MoXinDan", 0, 12, {0.0f, 7, 0.0f, 0}},
                                           StartCase{"MoXinDanAtTenAndTwenty", "MoXinDan", 0, 20, {0.0f, 10, 0.0f, 0}},
                                           StartCase{"ShenSuDan", "ShenSuDan", 0, 20, {0.0f, 0, 2.0f, 0}},
                                           StartCase{"YuXinDanAtEighteen", "YuXinDan", 18, 20, {0.0f, 0, 0.0f, 6}},
                                           StartCase{"YuXinDanAtNineteen", "YuXinDan", 19, 20, {0.0f, 0, 0.0f, 0}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LevelFixture, BodyArmourTakesTheBlowsBeforeTheHitPoints) {
  UseProp("BodyArmor");
  FinishLoading();
  ASSERT_FLOAT_EQ(player->ArmorHP, 80.0f);
  Attacker* enemy = MakeAttacker("Bandit", qf::Vec3(0.0f, 0.0f, 1.0f), 30);
  const float hp = player->HP;
  enemy->Window(1, 1.0f);
  player->Hurt(BladeOf(enemy));
  EXPECT_LT(player->ArmorHP, 80.0f);
  EXPECT_FLOAT_EQ(player->HP, hp);
}

}  // namespace
}  // namespace game::test
