/*
 * Exercises how records and dictionaries travel between memory, save files and resources. Writes
 * go through GMStorage::Save, which must replace a file completely or leave the old one as it was;
 * reads give nothing for a missing or unusable save, and move an unusable one aside. Resources
 * follow a stricter rule: a broken one throws ResourceError, while a missing one throws from
 * ResourcesJsonToObj but gives nothing from LoadManager. The tests look at the files in the
 * fixture's data folder and at the captured log, so leftover files and the order of log lines
 * matter.
 */
#include <sys/resource.h>

#include <csignal>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "engine/render/Material.h"
#include "game/core/GM.h"
#include "game/core/GMStorage.h"
#include "game/core/LoadManager.h"
#include "game/core/PathData.h"
#include "game/world/CharacterData.h"
#include "game/world/SettingData.h"
#include "tests/game_core/CoreFixture.h"
#include "tests/game_core/RecordingWindows.h"

namespace game {
namespace {

using Bag = std::map<int, int>;

class StorageTest : public test::CoreFixture {};

// Takes an optional so that a literal text, nullopt and the result of GMStorage::Load can all be
// passed as they are.
Bag ReadBag(const std::optional<std::string>& text) {
  return GMStorage::DeserializeStringToDictionary<int, int>(text);
}

TEST_F(StorageTest, MissingSaveFileWarnsAndReadingWritesNothing) {
  EXPECT_FALSE(GMStorage::PathJsonToObj<SettingData>(PathData::SettingDataPath));
  EXPECT_TRUE(logs.Contains(qf::LogLevel::Warning, "没有在地址读取到文件"));
  // Load gives nothing as well, so a caller can tell a missing file from one that is empty.
  EXPECT_FALSE(GMStorage::Load(PathData::bagPath));
  EXPECT_TRUE(std::filesystem::is_empty(dataFolder.path())) << "reading a missing file creates nothing";
}

TEST_F(StorageTest, SaveLogsCreationThenOpeningWithTextAndLocation) {
  GMStorage::Save(PathData::bagPath, "{\"1\":5}");
  const std::string location = "位置：" + PathData::SaveFile(PathData::bagPath).string();
  // Fixes the number of lines before they are indexed: one for creating or opening, one with the
  // text, one with the location.
  ASSERT_EQ(logs.lines().size(), 3u);
  EXPECT_EQ(logs.lines()[0].text, "创建");
  EXPECT_EQ(logs.lines()[1].text, "保存：{\"1\":5}");
  EXPECT_EQ(logs.lines()[2].text, location);

  logs.Clear();
  GMStorage::Save(PathData::bagPath, "{}");
  ASSERT_FALSE(logs.lines().empty());
  EXPECT_EQ(logs.lines()[0].text, "打开");
}

// The text shrinks from 32 bytes to 7, so writing over the old bytes without cutting the file
// would leave a tail of the old record.
TEST_F(StorageTest, SaveOverALongerFileLeavesExactlyTheNewText) {
  GMStorage::Save(PathData::bagPath, "{\"1\":1000,\"2\":100,\"10\":1,\"11\":1}");
  GMStorage::Save(PathData::bagPath, "{\"1\":3}");
  EXPECT_EQ(ReadSaveFile(PathData::bagPath), "{\"1\":3}");
  EXPECT_EQ(GMStorage::Load(PathData::bagPath), "{\"1\":3}");
}

TEST_F(StorageTest, FailedSaveLeavesTheOldFileIntactAndNoTemporary) {
  GMStorage::Save(PathData::bagPath, "{\"1\":1000}");
  // A file-size limit makes the write of the longer text fail half-way.
  struct rlimit previous {};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &previous), 0);
  // Going over the limit raises SIGXFSZ, which ends the process by default. Ignored, it lets the
  // write fail with an error instead, so this must be set before the limit is lowered.
  void (*previousHandler)(int) = std::signal(SIGXFSZ, SIG_IGN);
  struct rlimit small = previous;
  // Only the soft limit changes, which lets the test raise it again afterwards. The new text has
  // 18 bytes, so at most 8 of them can be written.
  small.rlim_cur = 8;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  try {
    GMStorage::Save(PathData::bagPath, "{\"1\":1000,\"2\":100}");
    ADD_FAILURE() << "the save must fail";
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find("write failed: File too large"), std::string::npos) << e.what();
  }
  // The limit holds for every file this process writes, so it is lifted before the checks, and
  // before the signal gets its old handler back.
  setrlimit(RLIMIT_FSIZE, &previous);
  std::signal(SIGXFSZ, previousHandler);

  EXPECT_EQ(ReadSaveFile(PathData::bagPath), "{\"1\":1000}");
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(dataFolder.path()))
    names.push_back(entry.path().filename().string());
  // Comparing the full listing shows both that the save is still there and that the half-written
  // temporary is gone.
  EXPECT_EQ(names, std::vector<std::string>{"bag.json"});
}

TEST_F(StorageTest, ARenameThatFailsIsReportedWithItsOwnError) {
  // A folder in the save file's place cannot be replaced by the new file.
  std::filesystem::create_directories(PathData::SaveFile(PathData::bagPath) / "inside");
  try {
    GMStorage::Save(PathData::bagPath, "{}");
    ADD_FAILURE() << "the save must fail";
  } catch (const std::runtime_error& e) {
    const std::string what = e.what();
    EXPECT_NE(what.find("rename failed"), std::string::npos) << what;
    // "Success" is the system's text for error number 0. It would show up if the number were lost,
    // for instance to clean-up work, before the message was built.
    EXPECT_EQ(what.find("Success"), std::string::npos) << what;
  }
}

TEST_F(StorageTest, CorruptSaveIsMovedAsideAndReadsAsNothing) {
  WriteSaveFile(PathData::bagPath, "{\"1\":10");
  EXPECT_FALSE(GMStorage::PathJsonToObj<Bag>(PathData::bagPath));

  const std::filesystem::path file = PathData::SaveFile(PathData::bagPath);
  std::filesystem::path keptAs = file;
  keptAs += ".corrupt";
  EXPECT_FALSE(std::filesystem::exists(file));
  EXPECT_EQ(ReadFile(keptAs), "{\"1\":10");
  bool named = false;
  for (const auto& line : logs.lines()) {
    // One matching line is enough; other lines may be logged around it. The full path is required,
    // not just the file name.
    named = named || (line.level == qf::LogLevel::Error && line.text.find(file.string()) != std::string::npos);
  }
  EXPECT_TRUE(named) << "the error names the file";

  // A second corrupt copy does not overwrite the first.
  WriteSaveFile(PathData::bagPath, "[1,2");
  // The name bag.json.corrupt is taken by now, so this copy gets .corrupt.1 and both damaged texts
  // stay available.
  EXPECT_FALSE(GMStorage::PathJsonToObj<Bag>(PathData::bagPath));
  std::filesystem::path second = file;
  second += ".corrupt.1";
  EXPECT_EQ(ReadFile(keptAs), "{\"1\":10");
  EXPECT_EQ(ReadFile(second), "[1,2");
}

TEST_F(StorageTest, ValidJsonOfTheWrongShapeIsCorruptToo) {
  // This parses as JSON but "many" is no int, so the conversion to the record has to be guarded as
  // well as the parsing.
  WriteSaveFile(PathData::bagPath, "{\"1\":\"many\"}");
  EXPECT_FALSE(GMStorage::PathJsonToObj<Bag>(PathData::bagPath));
  EXPECT_FALSE(SaveFileExists(PathData::bagPath));
}

TEST_F(StorageTest, PlayerIsToldThroughTheMessageWindow) {
  // Declared before the registration: locals are destroyed in reverse order, so the windows
  // outlive it.
  test::RecordingWindows windows;
  const ProviderRegistration registration = GM::Instance()->providers.Register<GameWindows>(windows);
  WriteSaveFile(PathData::bagPath, "not json");
  EXPECT_FALSE(GMStorage::PathJsonToObj<Bag>(PathData::bagPath));
  const std::vector<std::string> messages = windows.With("message ");
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0], "存档文件bag.json已损坏，已另存为bag.json.corrupt，将使用默认数据");
}

TEST_F(StorageTest, EmptyDictionaryRoundTripsThroughEmptyText) {
  // An empty dictionary becomes empty text, not {}. Empty text is not valid JSON, so the reader
  // has to handle it before parsing.
  EXPECT_EQ(GMStorage::SerializeDictionaryToJsonString(Bag{}), "");
  EXPECT_TRUE(ReadBag(std::string()).empty());
  // nullopt is what Load gives for a missing file, so a player without a save starts with an empty
  // dictionary.
  EXPECT_TRUE(ReadBag(std::nullopt).empty());

  GMStorage::Save(PathData::bagPath, GMStorage::SerializeDictionaryToJsonString(Bag{}));
  EXPECT_TRUE(ReadBag(GMStorage::Load(PathData::bagPath)).empty());
}

TEST_F(StorageTest, DictionariesAreObjectsKeyedByDecimalText) {
  EXPECT_EQ(GMStorage::SerializeDictionaryToJsonString(Bag{{1, 1000}, {2, 100}}), "{\"1\":1000,\"2\":100}");
  EXPECT_EQ(GMStorage::SerializeDictionaryToJsonString(std::map<int, bool>{{3, true}}), "{\"3\":true}");
  // Keys are turned back into ints: "10" comes first in the text, yet the map holds 1 before 10.
  EXPECT_EQ(ReadBag(std::string("{\"10\":1,\"1\":7}")), (Bag{{1, 7}, {10, 1}}));
  // This function is given only text and knows no file to set aside, so broken JSON reaches the
  // caller as an exception, unlike in PathJsonToObj.
  EXPECT_THROW(ReadBag(std::string("{\"1\":")), nlohmann::json::exception);
}

TEST_F(StorageTest, RecordsSaveIndentedWithChineseUnescapedAndReadBack) {
  CharacterData profile;
  profile.name = "青锋";
  profile.bag = {{1, 1000}, {2, 100}};
  GMStorage::SaveObjToPath(profile, PathData::ChararcterDataPath);
  const std::string text = ReadSaveFile(PathData::ChararcterDataPath);
  EXPECT_NE(text.find("\"name\": \"青锋\""), std::string::npos) << text;
  EXPECT_NE(text.find('\n'), std::string::npos) << "indented";

  const auto back = GMStorage::PathJsonToObj<CharacterData>(PathData::ChararcterDataPath);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->name, "青锋");
  EXPECT_EQ(back->bag, profile.bag);

  // Saves over the indented file at the same path, so a line break found now would mean that the
  // compact form was not used.
  GMStorage::SaveObjToPathCompact(profile, PathData::ChararcterDataPath);
  EXPECT_EQ(ReadSaveFile(PathData::ChararcterDataPath).find('\n'), std::string::npos) << "compact";
}

TEST_F(StorageTest, MissingMembersKeepDefaultsAndUnknownOnesAreIgnored) {
  WriteSaveFile(PathData::SettingDataPath, "{}");
  // An empty object is a valid record in which every member keeps its default, here full volume.
  EXPECT_EQ(GMStorage::PathJsonToObj<SettingData>(PathData::SettingDataPath)->audioVolume, 1.0f);
  WriteSaveFile(PathData::SettingDataPath, "{\"audioVolume\":0.25,\"brightness\":3}");
  // brightness is no member of the record and must not make the file corrupt. 0.25 is exact in
  // binary, so comparing floats with == is fine.
  EXPECT_EQ(GMStorage::PathJsonToObj<SettingData>(PathData::SettingDataPath)->audioVolume, 0.25f);
}

TEST_F(StorageTest, DeletFileRemovesAnExistingFileAndIgnoresAMissingOne) {
  GMStorage::Save(PathData::ChararcterDataPath, "{}");
  GMStorage::DeletFile(PathData::ChararcterDataPath);
  EXPECT_FALSE(SaveFileExists(PathData::ChararcterDataPath));
  // The second call finds no file and must return without throwing.
  GMStorage::DeletFile(PathData::ChararcterDataPath);
  EXPECT_FALSE(SaveFileExists(PathData::ChararcterDataPath));
}

TEST_F(StorageTest, ResourcesParseIntoRecords) {
  WriteResource("Json/Test/Setting.json", "{\"audioVolume\":0.5}");
  // The resource is asked for without its .json ending, which the loader adds.
  EXPECT_EQ(GMStorage::ResourcesJsonToObj<SettingData>("Json/Test/Setting").audioVolume, 0.5f);
}

TEST_F(StorageTest, BrokenOrMissingResourcesArePackagingFaultsNamingTheResource) {
  WriteResource("Json/Test/Broken.json", "{\"audioVolume\": 0.5,,}");
  WriteResource("Json/Test/WrongShape.json", "{\"audioVolume\": \"loud\"}");
  struct Case {
    const char* path;
    const char* mustMention;
  };
  // The three cases cover text that does not parse, JSON of the wrong type and a file that is
  // absent. Each message must hold the resource path plus a hint of its own, so the cause can be
  // told from the message alone.
  for (const Case& c : {Case{"Json/Test/Broken", "does not parse at byte"}, Case{"Json/Test/WrongShape", "SettingData"},
                        Case{"Json/Test/Missing", "missing"}}) {
    try {
      GMStorage::ResourcesJsonToObj<SettingData>(c.path);
      ADD_FAILURE() << c.path << " must not load";
    } catch (const qf::ResourceError& e) {
      const std::string what = e.what();
      EXPECT_NE(what.find(c.path), std::string::npos) << what;
      EXPECT_NE(what.find(c.mustMention), std::string::npos) << what;
    }
  }
}

TEST_F(StorageTest, LoadManagerLoadsTextAndJsonOrNothing) {
  WriteResource("Json/Test/Note.txt", "你好");
  EXPECT_EQ(LoadManager::Load<std::string>("Json/Test/Note"), "你好");
  // A missing resource gives an empty optional for each type tried here; it is up to the caller
  // whether that is an error.
  EXPECT_FALSE(LoadManager::Load<std::string>("Json/Test/Absent"));
  WriteResource("Json/Test/Numbers.json", "[1,2]");
  EXPECT_EQ(LoadManager::Load<nlohmann::json>("Json/Test/Numbers"), nlohmann::json::array({1, 2}));
  EXPECT_FALSE(LoadManager::Load<ObjectTemplate>("Prefab/Absent"));
  EXPECT_FALSE(LoadManager::Load<LoadedSound>("AudioClip/Absent"));
  EXPECT_FALSE(LoadManager::Load<LoadedClip>("Animation/Absent"));
  EXPECT_FALSE(LoadManager::Load<LoadedMaterial>("Material/Absent"));
}

TEST_F(StorageTest, EachLoadOfAMaterialIsItsOwnCopy) {
  WriteResource("Material/Test/Glow.json",
                R"({"color": [1, 0.5, 0.25, 0.8], "blendMode": "Additive", "lit": false, "renderQueue": 3100})");
  const std::optional<LoadedMaterial> first = LoadManager::Load<LoadedMaterial>("Material/Test/Glow");
  // There are two levels to check: the optional says whether the resource was found, and the
  // pointer inside it must not be null.
  ASSERT_TRUE(first && *first);
  EXPECT_EQ((*first)->color, qf::Vec4(1.0f, 0.5f, 0.25f, 0.8f));
  EXPECT_EQ((*first)->dstBlend, qf::BlendFactor::One) << "additive light";
  // The JSON says nothing about depth writing, so this value has to come from the loader.
  EXPECT_FALSE((*first)->depthWrite);
  EXPECT_FALSE((*first)->lit);
  EXPECT_EQ((*first)->renderQueue, 3100);
  (*first)->color = qf::Vec4(0.0f);
  // Loaded after the first copy was blackened, so a cache that handed out one shared material
  // would return 0 here.
  const std::optional<LoadedMaterial> second = LoadManager::Load<LoadedMaterial>("Material/Test/Glow");
  EXPECT_EQ((*second)->color, qf::Vec4(1.0f, 0.5f, 0.25f, 0.8f)) << "changing one copy leaves the others";

  WriteResource("Material/Test/Bad.json", R"({"blendMode": "Glowing"})");
  // The file exists but names an unknown blend mode. That throws rather than giving nothing, which
  // is kept for a missing resource.
  EXPECT_THROW(LoadManager::Load<LoadedMaterial>("Material/Test/Bad"), qf::ResourceError);
}

TEST_F(StorageTest, SaveFilesLiveInTheDataFolder) {
  EXPECT_EQ(PathData::SaveFile(PathData::bagPath), dataFolder.path() / "bag.json");
  EXPECT_EQ(PathData::SaveFile(PathData::knife4WeaponData), dataFolder.path() / "Knife4WeaponData.json");
}

// A plain TEST, since these tables are read without a data folder or an engine.
TEST(PathDataTest, TablesHaveTheirEntries) {
  EXPECT_EQ(PathData::EffectAttackArr[2], PathData::EffectAttackArr[4]);
  std::size_t cities = 0;
  // Adds up the rows, so the total holds even where lands have different numbers of cities.
  for (const auto& land : PathData::mapCityDataDoubleArr) cities += land.size();
  EXPECT_EQ(cities, 15u);
  // The numbers in map names are the indexes themselves: [3][1] is MapCityData3_1.
  EXPECT_EQ(PathData::mapCityDataDoubleArr[3][1], "Json/Map/MapCityData/MapCityData3_1");
  EXPECT_EQ(PathData::mapDatas[9], "Json/Map/MapData/MapData9");
  // Boss names count from 1, so index 6 is Boss7, unlike the map tables above.
  EXPECT_EQ(PathData::bossPathArr[6], "Prefab/Character/Boss7");
  EXPECT_EQ(PathData::PlayerAudioClipPathArr[10], "AudioClip/Player/Dodge");
}

}  // namespace
}  // namespace game
