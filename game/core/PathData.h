/*
 * Holds the constant path strings and, through SaveFile, turns the save names among them into real
 * file paths. Resource paths and save names are both plain strings, so the compiler cannot catch a
 * mix-up: the first kind goes to the resource store, the second starts with a slash and goes
 * through SaveFile. Paths that form a family are arrays in which the position is the key, so
 * reordering or inserting an entry changes what existing indexes mean. Nothing here changes after
 * start-up.
 */
#pragma once
// Every resource path and save-file name the game uses by name.
//
// Resource paths ("Json/PropConfig", "Prefab/UI/FightPanel") name entries of the read-only resource
// store, without extension. Save-file paths ("/bag.json") are relative to the data folder
// (engine/resources/DataFolder.h); the storage operations of GM resolve them against the folder in
// use, so tests with a temporary data folder and the game share the same names.

#include <array>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace game {

// A holder of static members, so no object of it is needed. The members are inline, which gives
// the whole program one copy of each without a definition in a source file. The strings are built
// during start-up; a global defined later in a source file that includes this header may use them
// in its own initialiser. In the fixed-size arrays below, a size larger than the number of listed
// paths still compiles and leaves empty strings at the end, so change the size and the list
// together.
struct PathData {
  // Character templates.
  static inline const std::array<std::string, 6> enemyPathArr = {"Prefab/Character/Enemy1", "Prefab/Character/Enemy2",
                                                                 "Prefab/Character/Enemy3", "Prefab/Character/Enemy4",
                                                                 "Prefab/Character/Enemy5", "Prefab/Character/Enemy6"};
  // Template numbers start at 1 and indexes at 0: Boss1 is at index 0 and Boss7 at index 6. The
  // enemy array above is shifted in the same way, but ends at index 5.
  static inline const std::array<std::string, 7> bossPathArr = {
      "Prefab/Character/Boss1", "Prefab/Character/Boss2", "Prefab/Character/Boss3", "Prefab/Character/Boss4",
      "Prefab/Character/Boss5", "Prefab/Character/Boss6", "Prefab/Character/Boss7"};
  static inline const std::string PlayerPath = "Prefab/Character/Player";
  static inline const std::string VillageHeadPath = "Prefab/Character/VillageHead";
  static inline const std::string Girl1Path = "Prefab/Character/Girl1";
  // The member name and the template name differ in word order here; the string is what has to
  // match the store entry.
  static inline const std::string GirlFatherPath = "Prefab/Character/Father_Girl";
  static inline const std::string DogPath = "Prefab/Character/Dog";
  static inline const std::string DogMasterPath = "Prefab/Character/DogMaster";
  static inline const std::string PasserbyPath = "Prefab/Character/Passerby";
  static inline const std::string MerchantPath = "Prefab/Character/Merchant";
  static inline const std::string SavedCharacterPath = "Prefab/Character/SavedCharacter";
  static inline const std::string DoctorPath = "Prefab/Character/Doctor";
  // Sits directly under Prefab, not in the Character folder like the entries before it.
  static inline const std::string TreasuryPath = "Prefab/Treasury";
  static inline const std::string NameTextPath = "Prefab/NameText";  // floating name label over a character

  // Save files (relative to the data folder) and the initial data (resources).
  static inline const std::string bagPath = "/bag.json";
  // The member's spelling differs from the file's, and only the string reaches the disk. Changing
  // the string makes the game look for a different file, so data saved under the old name would no
  // longer be found.
  static inline const std::string ChararcterDataPath = "/CharacterData.json";
  // A resource path among save names: it has no leading slash and no extension. Sent through
  // SaveFile by mistake, it would name <folder>/Json/CharacterInitialData, which is not where the
  // store's entry is looked up.
  static inline const std::string ChararcterInitialDataPath = "Json/CharacterInitialData";
  static inline const std::string OwnedPropDicPath = "/OwnedPropDic.json";
  static inline const std::string UnlockSkillIDicPath = "/UnlockSkillIDic.json";
  static inline const std::string MapUniformityDicPath = "/MapUniformityDic.json";
  static inline const std::string SettingDataPath = "/SettingData.json";
  // Weapon data comes in pairs: the save file here and the initial data of the same number below,
  // so Knife1WeaponData.json belongs with Knife1WeaponInitialData. Keep the numbers matched when
  // adding or renaming one.
  static inline const std::string knife1WeaponData = "/Knife1WeaponData.json";
  static inline const std::string knife2WeaponData = "/Knife2WeaponData.json";
  static inline const std::string knife3WeaponData = "/Knife3WeaponData.json";
  static inline const std::string knife4WeaponData = "/Knife4WeaponData.json";
  // Read-only counterparts of the four save files above; these go to the resource store and cannot
  // be written back.
  static inline const std::string knife1WeaponInitialData = "Json/WeaponData/Knife1WeaponInitialData";
  static inline const std::string knife2WeaponInitialData = "Json/WeaponData/Knife2WeaponInitialData";
  static inline const std::string knife3WeaponInitialData = "Json/WeaponData/Knife3WeaponInitialData";
  static inline const std::string knife4WeaponInitialData = "Json/WeaponData/Knife4WeaponInitialData";

  // Window templates (opened by the window manager).
  static inline const std::string FightPanelPath = "Prefab/UI/FightPanel";
  static inline const std::string ClearingWindowPath = "Prefab/UI/ClearingWindow";
  static inline const std::string BagWindowPath = "Prefab/UI/BagWindow";
  static inline const std::string PrepareWindowPath = "Prefab/UI/PrepareWindow";
  static inline const std::string InnWindowPath = "Prefab/UI/InnWindow";
  static inline const std::string SmithyWindowPath = "Prefab/UI/SmithyWindow";
  static inline const std::string SelectLevelWindowPath = "Prefab/UI/SelectLevelWindow";
  static inline const std::string ItemTogglePath = "Prefab/UI/ItemToggle";  // one selectable goods/skill item
  // The template is called MessageTip although the member speaks of a window, so search for the
  // string when looking for the asset.
  static inline const std::string MessageWindowPath = "Prefab/UI/MessageTip";
  static inline const std::string DialogWindowPath = "Prefab/UI/DialogWindow";
  static inline const std::string ScrollReportWindowPath = "Prefab/UI/ScrollReportWindow";
  static inline const std::string CharacterGetWindowPath = "Prefab/UI/CharacterGetWindow";
  static inline const std::string SkillPointWindowPath = "Prefab/UI/SkillPointWindow";
  static inline const std::string GetItemTipPath = "Prefab/UI/GetItemTip";
  static inline const std::string PrepareSelectLevelWindowPath = "Prefab/UI/PrepareSelectLevelWindow";
  static inline const std::string StartWindowPath = "Prefab/UI/StartWindow";
  static inline const std::string PlayerDeadWindowPath = "Prefab/UI/PlayerDeadWindow";
  static inline const std::string AnimationWindowPath = "Prefab/UI/AnimationWindow";
  static inline const std::string MapPlateWindowPath = "Prefab/UI/MapPlateWindow";
  static inline const std::string GameRuleWindowPath = "Prefab/UI/GameRuleWindow";
  static inline const std::string SettingWindowPath = "Prefab/UI/SettingWindow";

  // Weapons, effects and data tables.
  static inline const std::string Knife1Path = "Prefab/Weapons/Knife1";
  // The knife numbers run from 1 to 4 as in the weapon data above. Another knife in this pattern
  // takes three entries: its template here, its save file and its initial data.
  static inline const std::string Knife2Path = "Prefab/Weapons/Knife2";
  static inline const std::string Knife3Path = "Prefab/Weapons/Knife3";
  static inline const std::string Knife4Path = "Prefab/Weapons/Knife4";
  // Index 4 repeats index 2: both kerosene-pot throwers use the same template.
  static inline const std::array<std::string, 6> EffectAttackArr = {
      "Prefab/EffectAttack/EffectAttack1", "Prefab/EffectAttack/TorchEffectAttack",
      "Prefab/EffectAttack/KerosenePot",   "Prefab/EffectAttack/CirculaFlameEffectAttack",
      "Prefab/EffectAttack/KerosenePot",   "Prefab/EffectAttack/Arrow"};
  static inline const std::string EffectAttackDataPath = "Json/EffectAttackDataConfig";
  // The number in a material's name is not its index: slash02 is at index 3, because the two
  // distort variants of slash01 take indexes 1 and 2.
  static inline const std::array<std::string, 4> WeaponTrailMaterialPathArr = {
      "Material/WeaponTrail/slash01", "Material/WeaponTrail/slash01_distort",
      "Material/WeaponTrail/slash01_distort_small", "Material/WeaponTrail/slash02"};
  static inline const std::string FlameEffect = "Prefab/Effect/FireBasic";
  // Shifted by one like the character templates: index 0 holds popUpAwardData1 and index 1 holds
  // popUpAwardData2.
  static inline const std::array<std::string, 2> popUpAwardDataPathArr = {"Json/popUpAwardData1",
                                                                          "Json/popUpAwardData2"};
  // Folder prefix; level loading appends the file name.
  static inline const std::string EnemyBehaviorTreeActionProbabilityData = "Json/BehaviorTreeActionProbabilityData/";
  static inline const std::string TreasuryTreasureBoxAwardDataPath = "Json/TreasuryTreasureBoxAwardData";
  static inline const std::string AllSkillDataPath = "Json/SkillConfig";
  // The closing slash belongs to the prefix. Appending "Run" gives "Animation/Player/Run"; without
  // the slash it would give "Animation/PlayerRun", a different entry.
  static inline const std::string PlayerAnimationFolderPath = "Animation/Player/";               // folder prefix
  static inline const std::string CharacterHeadPortraitPath = "Texture/CharacterHeadPortrait/";  // folder prefix

  // Maps: ten lands, 0 to 9.
  static inline const std::array<std::string, 10> mapDatas = {"Json/Map/MapData/MapData0", "Json/Map/MapData/MapData1",
                                                              "Json/Map/MapData/MapData2", "Json/Map/MapData/MapData3",
                                                              "Json/Map/MapData/MapData4", "Json/Map/MapData/MapData5",
                                                              "Json/Map/MapData/MapData6", "Json/Map/MapData/MapData7",
                                                              "Json/Map/MapData/MapData8", "Json/Map/MapData/MapData9"};
  // Parallel to mapDatas: the index is the land number with no shift, so land 3 uses MapData3 and
  // MapGridData3. Both arrays need the same length and order. Inside this struct the plain name
  // MapGridData means this array and hides the type game::MapGridData, which has to be written
  // with its namespace here.
  static inline const std::array<std::string, 10> MapGridData = {
      "Json/Map/MapGridData/MapGridData0", "Json/Map/MapGridData/MapGridData1", "Json/Map/MapGridData/MapGridData2",
      "Json/Map/MapGridData/MapGridData3", "Json/Map/MapGridData/MapGridData4", "Json/Map/MapGridData/MapGridData5",
      "Json/Map/MapGridData/MapGridData6", "Json/Map/MapGridData/MapGridData7", "Json/Map/MapGridData/MapGridData8",
      "Json/Map/MapGridData/MapGridData9"};
  // Terrain of a land: the ground and what grows on it, and its buildings (walls, water, cities),
  // each followed by the land's number.
  static inline const std::string TerrainPathPrefix = "Prefab/Terrain/Terrain";
  // For land 3 the two prefixes give "Prefab/Terrain/Terrain3" and
  // "Prefab/Terrain/TerrainBuding/TerrainMap3". The folder's spelling is part of the store path,
  // so correcting it here alone would break the lookup.
  static inline const std::string TerrainMapPathPrefix = "Prefab/Terrain/TerrainBuding/TerrainMap";
  // The first index is the land and the second one of its cities, as in the file name: [3][1] is
  // MapCityData3_1. The inner lists are vectors because their lengths differ: land 0 has three
  // cities, lands 3, 8 and 9 have two, and the other six have one. Take the range of a city index
  // from the size of that land's list; index 1 is valid for land 3 but out of range for land 4.
  static inline const std::array<std::vector<std::string>, 10> mapCityDataDoubleArr = {{
      {"Json/Map/MapCityData/MapCityData0_0", "Json/Map/MapCityData/MapCityData0_1",
       "Json/Map/MapCityData/MapCityData0_2"},
      {"Json/Map/MapCityData/MapCityData1_0"},
      {"Json/Map/MapCityData/MapCityData2_0"},
      {"Json/Map/MapCityData/MapCityData3_0", "Json/Map/MapCityData/MapCityData3_1"},
      {"Json/Map/MapCityData/MapCityData4_0"},
      {"Json/Map/MapCityData/MapCityData5_0"},
      {"Json/Map/MapCityData/MapCityData6_0"},
      {"Json/Map/MapCityData/MapCityData7_0"},
      {"Json/Map/MapCityData/MapCityData8_0", "Json/Map/MapCityData/MapCityData8_1"},
      {"Json/Map/MapCityData/MapCityData9_0", "Json/Map/MapCityData/MapCityData9_1"},
  }};

  // Sounds.
  static inline const std::array<std::string, 11> PlayerAudioClipPathArr = {"AudioClip/Player/Attack1",
                                                                            "AudioClip/Player/Attack2",
                                                                            "AudioClip/Hit1",
                                                                            "AudioClip/Hit2",
                                                                            "AudioClip/Kick",
                                                                            "AudioClip/Kicked",
                                                                            "AudioClip/Player/Block1",
                                                                            "AudioClip/Player/PerfectBlock1",
                                                                            "AudioClip/Run",
                                                                            "AudioClip/Player/Hurt",
                                                                            "AudioClip/Player/Dodge"};
  // Five clips are shared with the player's list but sit at other positions: Run is index 4 here
  // and 8 there, Hit1 is 7 here and 2 there. An index worked out for one list must not be used on
  // the other.
  static inline const std::array<std::string, 9> Enemy1AudioClipPathArr = {"AudioClip/Enemy1/AccumulatorAttack1",
                                                                           "AudioClip/Enemy1/BatiAttack1",
                                                                           "AudioClip/Enemy1/NormalAttack1",
                                                                           "AudioClip/Enemy1/SpecialAttack1",
                                                                           "AudioClip/Run",
                                                                           "AudioClip/Kick",
                                                                           "AudioClip/Kicked",
                                                                           "AudioClip/Hit1",
                                                                           "AudioClip/Hit2"};
  // An array of one, so its single clip is read through index 0 like the longer lists.
  static inline const std::array<std::string, 1> UIManagerAudioClipPathArr = {"AudioClip/GetAward"};

  // The file a save-file path names in the data folder in use ("/bag.json" -> <folder>/bag.json).
  static std::filesystem::path SaveFile(std::string_view saveFilePath);
};

}  // namespace game
