/*
 * Checks how the player's profile, settings and weapon records travel between memory and the save
 * files. A profile is stored as one main file plus separate files for the bag, owned props,
 * unlocked skills and land standing; loading joins them again and falls back to defaults for a
 * dictionary that is missing or unreadable. Weapon records are read from the save file or the
 * initial resource, and equipping one caches it for the rest of the game. A fake player exposes
 * its weapon id and attack by reference, so the tests can see what GM writes into them.
 */
#include <filesystem>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "game/core/EventCenter.h"
#include "game/core/GM.h"
#include "game/core/WeaponWielder.h"
#include "game/world/SettingData.h"
#include "tests/game_core/GMFixture.h"

namespace game {
namespace {

class ProfileTest : public test::GMFixture {
 protected:
  std::vector<std::string> messages() const { return windows.With("message "); }
  int startWindows() const { return static_cast<int>(windows.With("start").size()); }
};

TEST_F(ProfileTest, FirstStartHasNoSaveAndANewGameHasTheStartingBag) {
  // With no save file the result is empty, not a default profile; GetCharacterData is the call
  // that makes a new one.
  EXPECT_FALSE(gm().GetFileCharacterData());
  const auto profile = gm().GetCharacterData();
  EXPECT_EQ(profile->bag, (std::map<int, int>{{1, 1000}, {2, 100}, {10, 1}}));
  EXPECT_EQ(profile->skillPoints, 1);
  EXPECT_TRUE(profile->ownedPropDic.empty());
  EXPECT_TRUE(profile->unlockSkillIDic.empty());
  // Compares pointers: the second call must return the same object, or changes made through one
  // would be lost to the other.
  EXPECT_EQ(gm().GetCharacterData(), profile) << "the cached profile is kept";
}

TEST_F(ProfileTest, SavingQuittingAndLoadingRestoresTheProfileOnce) {
  gm().Init();
  // Refers into the cached profile, which saving drops. Nothing may use this reference after
  // SaveGameFromHub.
  CharacterData& playing = *gm().characterDataCache;
  playing.name = "青锋客";
  playing.HP = 77.5f;
  playing.mixHP = 140.0f;
  playing.attack = 31;
  playing.defense = 9;
  playing.weaponsID = 12;
  playing.winCount = 6;
  playing.isIndependent = true;
  playing.ZhenQiMix = 14;
  playing.ResurgenceChangeCount = 2;
  playing.alreadyResurgenceCount = 1;
  playing.bag = {{1, 2500}, {2, 40}, {10, 1}, {12, 1}, {33, 2}};
  playing.ownedPropDic = {{33, 2}};
  playing.unlockSkillIDic = {{0, true}, {2, false}};
  playing.mapUniformityDic = std::map<int, int>{{4, 30}, {7, 10}};
  // A copy by value, taken before the save, because the original goes away with the cache.
  const CharacterData expected = playing;

  gm().SaveGameFromHub();
  EXPECT_FALSE(gm().characterDataCache) << "saving ends the game";
  EXPECT_FALSE(EventCenter::HasEntry(EventName::killed));
  EXPECT_EQ(startWindows(), 1);
  EXPECT_EQ(messages(), (std::vector<std::string>{"保存成功"}));
  // The main file holds null for the land standing, whose data lies in a file of its own. The
  // comparison after loading shows that it is put back.
  EXPECT_NE(ReadSaveFile(PathData::ChararcterDataPath).find("\"mapUniformityDic\":null"), std::string::npos);

  ASSERT_TRUE(gm().LoadSavedGame());
  ASSERT_TRUE(gm().characterDataCache);
  EXPECT_EQ(*gm().characterDataCache, expected);
  EXPECT_EQ(gm().winCount, 6);
  EXPECT_EQ(gm().existingWeapon, (std::vector<int>{10, 12}));
  // Loading removes the main file alone. The four dictionary files stay, but without the main file
  // they do not count as a save, so the second load below finds nothing.
  EXPECT_FALSE(SaveFileExists(PathData::ChararcterDataPath)) << "a loaded save is consumed";
  for (const std::string& kept :
       {PathData::bagPath, PathData::OwnedPropDicPath, PathData::UnlockSkillIDicPath, PathData::MapUniformityDicPath}) {
    EXPECT_TRUE(SaveFileExists(kept)) << kept;
  }
  gm().ResetInit();
  EXPECT_FALSE(gm().LoadSavedGame()) << "nothing to load until the next save";
}

TEST_F(ProfileTest, CorruptBagGivesTheDefaultBagTellsThePlayerAndKeepsTheFile) {
  CharacterData saved;
  saved.name = "侠客";
  gm().SaveCharacterData(saved);
  // Overwrites the bag with JSON that breaks off in the middle, while the main file stays
  // readable. The load must then succeed with a default bag.
  WriteSaveFile(PathData::bagPath, "{\"1\": 1000, \"2\"");
  const auto profile = gm().GetFileCharacterData();
  ASSERT_TRUE(profile);
  // The fallback bag is not the starting bag: it holds 0 of items 1 and 2 where a new game has
  // 1000 and 100, and the same single weapon 10.
  EXPECT_EQ(profile->bag, (std::map<int, int>{{1, 0}, {2, 0}, {10, 1}}));
  ASSERT_EQ(messages().size(), 1u);
  EXPECT_NE(messages()[0].find("bag.json"), std::string::npos);
  std::filesystem::path keptAs = PathData::SaveFile(PathData::bagPath);
  // Appending with += extends the file name itself, giving bag.json.corrupt; /= would have made a
  // path inside a folder. The kept file must hold the broken text unchanged.
  keptAs += ".corrupt";
  EXPECT_EQ(ReadFile(keptAs), "{\"1\": 1000, \"2\"");
}

TEST_F(ProfileTest, MissingDictionaryFilesFallBackToTheirDefaults) {
  CharacterData saved;
  saved.attack = 12;
  gm().SaveCharacterData(saved);
  // Creating the manager without a settings file logs the same warning, so earlier lines are
  // cleared to leave the ones from this load.
  logs.Clear();
  const auto profile = gm().GetFileCharacterData();
  ASSERT_TRUE(profile);
  EXPECT_EQ(profile->attack, 12);
  EXPECT_EQ(profile->bag, (std::map<int, int>{{1, 0}, {2, 0}, {10, 1}}));
  EXPECT_TRUE(profile->ownedPropDic.empty());
  EXPECT_TRUE(profile->unlockSkillIDic.empty());
  ASSERT_TRUE(profile->mapUniformityDic);
  EXPECT_TRUE(profile->mapUniformityDic->empty());
  // One warning each for the bag, the owned props, the unlocked skills and the land standing,
  // which also shows that SaveCharacterData does not write those four files.
  EXPECT_EQ(logs.Count("没有在地址读取到文件"), 4u);
}

TEST_F(ProfileTest, AttributeIncreasesReachTheProfileThroughTheBus) {
  gm().Init();
  CharacterData& profile = *gm().characterDataCache;
  // The starting values are read from the live profile, so the test checks the increases and does
  // not depend on the defaults.
  const int attack = profile.attack;
  const float mixHP = profile.mixHP;
  const int defense = profile.defense;
  gm().CharacterAttackIncrease(5);
  gm().CharacterMixHPIncrease(20);
  gm().CharacterDefenseIncrease(3);
  EXPECT_EQ(profile.attack, attack + 5);
  EXPECT_EQ(profile.mixHP, mixHP + 20.0f);
  EXPECT_EQ(profile.defense, defense + 3);
  gm().ResetInit();
}

TEST_F(ProfileTest, ClosingTheSettingsKeepsTheVolumeInTheFile) {
  gm().SaveAudioVolume(0.4f);
  EXPECT_FLOAT_EQ(gm().audioVolume, 0.4f);
  // Read back from the file and not from gm(), since the value in memory would be right even if
  // nothing had been saved.
  const auto settings = GMStorage::PathJsonToObj<SettingData>(PathData::SettingDataPath);
  ASSERT_TRUE(settings);
  EXPECT_FLOAT_EQ(settings->audioVolume, 0.4f);
}

// A player that records what it is handed.
struct FakeWielder : WeaponWielder {
  int weaponId = 0;
  int attack = 0;
  qf::GameObject* hand = nullptr;
  std::vector<int> equipped;
  qf::GameObject* lastWeapon = nullptr;
  int& currentWeaponID() override { return weaponId; }
  int& sumAttack() override { return attack; }
  qf::Transform* weaponParent() override { return &hand->transform(); }
  void EquipWeapon(qf::GameObject* weaponObject, const WeaponData& data) override {
    equipped.push_back(data.ID);
    lastWeapon = weaponObject;
  }
};

class WeaponTest : public ProfileTest {
 protected:
  // Sets up in the order the tests rely on: weapon prefabs in the store, a hand for the player,
  // the player registered as wielder, then the game begun. The prefabs give no scale or position,
  // so what the tests find there comes from equipping.
  WeaponTest() {
    for (const char* name : {"Knife1", "Knife2", "Knife3", "Knife4"}) {
      WriteResource(std::string("Prefab/Weapons/") + name + ".json",
                    std::string(R"({"name": ")") + name + R"(", "children": [{"name": "Start"}, {"name": "End"}]})");
    }
    player.hand = scene().CreateObject("WeaponParent");
    playerRegistration = gm().providers.Register<WeaponWielder>(player);
    gm().Init();
  }
  // Ends the game while the player and its registration still exist, as members are destroyed
  // after this body. The registration goes first, being declared last.
  ~WeaponTest() override { gm().ResetInit(); }
  FakeWielder player;
  ProviderRegistration playerRegistration;
};

TEST_F(WeaponTest, EquippingTheCurrentIdAddsItsPowerAndSwitchingAddsTheDifference) {
  player.weaponId = 10;
  player.attack = 10;
  // Equipping the id already held counts as a first equip: 10 + 20 = 30, with no old power taken
  // off.
  gm().ChangeWeapon(10);
  EXPECT_EQ(player.attack, 30) << "weapon 10 has power 20 and nothing is taken off";

  // A real switch removes the old power and adds the new one: 30 - 20 + 30 = 40. The new id is
  // written back through the reference.
  gm().ChangeWeapon(11);
  EXPECT_EQ(player.attack, 40) << "from power 20 to power 30";
  EXPECT_EQ(player.weaponId, 11);
  EXPECT_EQ(player.equipped, (std::vector<int>{10, 11}));
  ASSERT_NE(player.lastWeapon, nullptr);
  EXPECT_EQ(player.lastWeapon->name, "Knife2");
  EXPECT_EQ(player.lastWeapon->transform().parent(), &player.hand->transform());
  EXPECT_NEAR(player.lastWeapon->transform().localScale().x, 2.5f, 1e-6f);
  EXPECT_NEAR(player.lastWeapon->transform().localPosition().z, -0.036f, 1e-6f);
  EXPECT_EQ(ReadSaveFile(PathData::knife2WeaponData),
            R"({"ID":11,"attributeID1":0,"attributeID2":0,"attributeValue1":0,"attributeValue2":0,"power":30})")
      << "the initial record is written to the save file";
  EXPECT_EQ(gm().weaponDataCacheDic.count(11), 1u);
}

TEST_F(WeaponTest, SmithyUpgradesLastForTheGameOnly) {
  player.weaponId = 10;
  gm().ChangeWeapon(10);
  // GetWeaponData returns the cached record once the weapon has been equipped, so raising it here
  // changes what later calls see: 20 + 15 = 35.
  gm().GetWeaponData(10)->power += 15;  // the smithy raises the cached record
  EXPECT_EQ(gm().GetWeaponData(10)->power, 35);
  player.weaponId = 0;  // unarmed: nothing to take off
  player.attack = 0;
  gm().ChangeWeapon(10);
  EXPECT_EQ(player.attack, 35) << "the upgraded record is equipped";

  // Ending the game empties the weapon cache. The upgrade was never saved, so the next read comes
  // from the file again.
  gm().ResetInit();
  gm().Init();
  EXPECT_EQ(gm().GetWeaponData(10)->power, 20) << "after the game the file's power counts again";
}

TEST_F(WeaponTest, SavedRecordsWinOverTheInitialOnes) {
  GM::SaveWeaponData(WeaponData{12, 70, 0, 0, 0, 0});
  EXPECT_EQ(gm().GetWeaponData(12)->power, 70);
  // Unlike ChangeWeapon, a plain read leaves the cache alone, so a change to a record fetched this
  // way would not last.
  EXPECT_EQ(gm().weaponDataCacheDic.count(12), 0u) << "reading alone does not cache";
}

TEST_F(WeaponTest, ChangingWeaponsNeedsAPlayer) {
  // Withdraws the wielder that the fixture's constructor registered, leaving GM with no player to
  // equip.
  playerRegistration.Reset();
  EXPECT_THROW(gm().ChangeWeapon(10), std::logic_error);
}

// Needs no fixture because the path lookup is static. Ids 9 and 14 lie just outside the range 10
// to 13 and must give no path of either kind.
TEST(WeaponPathTest, EachWeaponHasItsSaveFileAndInitialResource) {
  struct Case {
    int id;
    std::optional<std::string> saved;
    std::optional<std::string> initial;
  };
  const Case cases[] = {
      {10, PathData::knife1WeaponData, PathData::knife1WeaponInitialData},
      {11, PathData::knife2WeaponData, PathData::knife2WeaponInitialData},
      {12, PathData::knife3WeaponData, PathData::knife3WeaponInitialData},
      {13, PathData::knife4WeaponData, PathData::knife4WeaponInitialData},
      {9, std::nullopt, std::nullopt},
      {14, std::nullopt, std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(GM::GetWeaponDataPath(c.id, GM::DataKind::normal), c.saved) << c.id;
    EXPECT_EQ(GM::GetWeaponDataPath(c.id, GM::DataKind::initial), c.initial) << c.id;
  }
}

TEST_F(ProfileTest, WeaponRecordsOfOtherIdsGoToTheFourthFileWhichThenDoesNotReadAsWeapon13) {
  GM::SaveWeaponData(WeaponData{12, 45, 0, 0, 0, 0});
  // Id 99 has no file of its own and lands in the fourth one. The third file must keep its record
  // for weapon 12 untouched.
  GM::SaveWeaponData(WeaponData{99, 5, 0, 0, 0, 0});
  EXPECT_EQ(GM::LoadWeaponData(PathData::knife3WeaponData)->power, 45);
  // Has to be read before the load below, which moves the file away.
  EXPECT_NE(ReadSaveFile(PathData::knife4WeaponData).find("\"ID\":99"), std::string::npos);
  // The JSON itself is readable; the load refuses it because the id inside, 99, does not match the
  // weapon the file stands for. It is then treated like a damaged file and set aside.
  EXPECT_FALSE(GM::LoadWeaponData(PathData::knife4WeaponData)) << "the file of weapon 13 holds weapon 99";
  EXPECT_FALSE(SaveFileExists(PathData::knife4WeaponData)) << "set aside as corrupt";
  EXPECT_FALSE(GM::LoadWeaponData(PathData::knife1WeaponData)) << "a missing file gives nothing";
}

}  // namespace
}  // namespace game
