// The profile of a new game, the four weapons and the effect attacks.

#include <string>

#include <gtest/gtest.h>

#include "game/world/CharacterData.h"
#include "game/world/EffectAttackData.h"
#include "game/world/WeaponData.h"
#include "tests/game_data/DataFiles.h"

namespace game::data_test {
namespace {

TEST(ProfileDataTest, NewGameProfileStartsHealthyWithOneRevive) {
  const auto profile = LoadRecord<CharacterData>("Json/CharacterInitialData");
  // Level loading names the player's scene object after the profile, and enemies look their
  // opponent up by the object name "Player".
  EXPECT_EQ(profile.name, "Player");
  EXPECT_GT(profile.mixHP, 0.0f);
  EXPECT_EQ(profile.HP, profile.mixHP);
  EXPECT_GT(profile.attack, 0);
  EXPECT_EQ(profile.weaponsID, 10) << "the new bag holds weapon 10";
  EXPECT_EQ(profile.winCount, 0);
  EXPECT_FALSE(profile.isIndependent);
  EXPECT_GT(profile.ZhenQiMix, 0);
  EXPECT_EQ(profile.ResurgenceChangeCount, 1);
  EXPECT_EQ(profile.alreadyResurgenceCount, 0);
}

TEST(ProfileDataTest, WeaponsTenToThirteenGrowInPowerTenToElevenAddsTen) {
  int previousPower = 0;
  int powers[4] = {};
  for (int i = 0; i < 4; ++i) {
    const std::string path = "Json/WeaponData/Knife" + std::to_string(i + 1) + "WeaponInitialData";
    const auto weapon = LoadRecord<WeaponData>(path);
    EXPECT_EQ(weapon.ID, 10 + i) << path;
    EXPECT_GT(weapon.power, previousPower) << path << ": a later weapon must be stronger";
    previousPower = powers[i] = weapon.power;
  }
  EXPECT_EQ(powers[1] - powers[0], 10) << "switching from weapon 10 to 11 changes attack by +10";
}

TEST(ProfileDataTest, EffectAttacksAreIndexedByPositionWithEveryUseCovered) {
  const auto effects = LoadRecord<std::vector<EffectAttackData>>("Json/EffectAttackDataConfig");
  // 0 the player's sword energy, 1 torch, 2 kerosene pot, 3 expanding and 4 instant flame rings, 5 arrow.
  ASSERT_GE(effects.size(), 6u);
  for (size_t i = 0; i < effects.size(); ++i) {
    const auto& e = effects[i];
    SCOPED_TRACE(e.name);
    EXPECT_EQ(e.id, static_cast<int>(i)) << "the game indexes the list by position";
    EXPECT_FALSE(e.name.empty());
    EXPECT_GT(e.basicPow + e.powCoefficient, 0.0f) << "an effect must hurt";
    EXPECT_GT(e.destroyTime, 0.0f);
    EXPECT_GE(e.hurtRefreshTime, 0.0f);
  }
  for (const size_t ring : {3u, 4u}) {
    EXPECT_GT(effects[ring].hurtRefreshTime, 0.0f) << "a flame ring hurts whoever stays in it repeatedly";
  }
  EXPECT_GT(effects[0].speed, 0.0f) << "the sword energy flies straight by its speed";
}

}  // namespace
}  // namespace game::data_test
