// The exact text the save files and resources are made of: member names, dictionaries as
// objects keyed by decimal ids, vectors as x/y/z/w objects, short floats.

#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "game/world/AwardData.h"
#include "game/world/CharacterData.h"
#include "game/world/CharacterTeamData.h"
#include "game/world/JsonDictionary.h"
#include "game/world/LevelCharacterIData.h"
#include "game/world/MapGridData.h"
#include "game/world/SettingData.h"
#include "game/world/WeaponData.h"

namespace game {
namespace {

using nlohmann::json;

// Records are compared here with literal JSON, which fixes member names, number forms and the
// handling of null as a format that existing files depend on. Most tests go one way only, either
// writing a record and comparing the result or reading fixed text and checking the fields. Bad
// input has to surface as a json::exception rather than as a partly filled record. A change that
// breaks one of these literals also changes how files already written are read.
TEST(SaveFileFormatTest, ProfileUsesTheDeclaredMemberNamesAndDictionariesAsObjects) {
  CharacterData p;
  p.name = "侠客";
  p.mixHP = 100.0f;
  p.HP = 90.0f;
  p.ZhenQiMix = 10;
  p.bag = {{1, 1000}, {2, 100}, {10, 1}};
  p.unlockSkillIDic = {{0, true}};
  const json j = p;
  const json expected = json::parse(R"({
    "name": "侠客", "mixHP": 100.0, "HP": 90.0, "attack": 0, "defense": 0, "weaponsID": 0,
    "winCount": 0, "isIndependent": false, "skillPoints": 0, "ZhenQiMix": 10,
    "ResurgenceChangeCount": 0, "alreadyResurgenceCount": 0, "ownedPropDic": {},
    "unlockSkillIDic": {"0": true}, "mapUniformityDic": {}, "bag": {"1": 1000, "2": 100, "10": 1}})");
  // Comparing JSON values ignores member order and layout, so the raw text is searched separately
  // below.
  EXPECT_EQ(j, expected);
  EXPECT_NE(j.dump().find("\"name\":\"侠客\""), std::string::npos) << "Chinese text is written unescaped";
}

TEST(SaveFileFormatTest, SaveCopyCarriesNoLandsAndReadsBackWithEmptyLands) {
  CharacterData p;
  p.name = "侠客";
  p.winCount = 5;
  p.mapUniformityDic = std::map<int, int>{{3, 2}};
  p.bag = {{1, 50}};

  // The copy's dictionary is an empty optional, which is written as null. That differs from an
  // empty dictionary, which is written as {}.
  const CharacterData copy = p.CopyWithoutMapUniformity();
  EXPECT_FALSE(copy.mapUniformityDic.has_value());
  EXPECT_EQ(copy.bag, p.bag);
  EXPECT_EQ(copy.winCount, 5);
  ASSERT_TRUE(p.mapUniformityDic.has_value()) << "the source keeps its lands";

  const json written = copy;
  ASSERT_TRUE(written.contains("mapUniformityDic"));
  EXPECT_TRUE(written["mapUniformityDic"].is_null());

  const auto read = written.get<CharacterData>();
  // Reading does not restore the empty optional: null leaves the default in place, so a loaded
  // profile has a dictionary to use.
  ASSERT_TRUE(read.mapUniformityDic.has_value()) << "null keeps the default, an empty dictionary";
  EXPECT_TRUE(read.mapUniformityDic->empty());
  EXPECT_EQ(read.bag, p.bag);
}

TEST(SaveFileFormatTest, DictionaryFilesAreObjectsKeyedByDecimalIds) {
  const std::map<int, int> bag{{1, 1000}, {2, 100}, {10, 1}};
  // Keys become text and are sorted as text, so "10" comes before "2" although the map itself
  // orders 2 before 10.
  EXPECT_EQ(json(bag).dump(), R"({"1":1000,"10":1,"2":100})");
  using IntMap = std::map<int, int>;
  using BoolMap = std::map<int, bool>;
  EXPECT_EQ(json::parse(R"({"1":1000,"2":100})").get<IntMap>(), (IntMap{{1, 1000}, {2, 100}}));
  EXPECT_EQ(json::parse(R"({"4":true,"0":false})").get<BoolMap>(), (BoolMap{{0, false}, {4, true}}));
}

TEST(SaveFileFormatTest, CorruptDictionaryFailsTheRead) {
  // In turn: a key that is no number, a key with a trailing letter, the pair-list form the JSON
  // library itself uses for maps without text keys, and a value of the wrong type.
  for (const char* text : {R"({"one":5})", R"({"1x":5})", R"([[1,5]])", R"({"1":"five"})"}) {
    using IntMap = std::map<int, int>;
    EXPECT_THROW(json::parse(text).get<IntMap>(), json::exception) << text;
  }
}

TEST(SaveFileFormatTest, FloatsAreWrittenInTheirShortForm) {
  // Widened to double, 0.8f would be written as 0.800000011920929; the short form keeps 0.8.
  EXPECT_EQ(json(SettingData{0.8f}).dump(), R"({"audioVolume":0.8})");
  const json cell = MapGridData{{3.0f, 4.0f}, {0.25f, 0.75f, 0.35f, 1.0f}};
  // Members come out in alphabetical order, which is why w stands before x.
  EXPECT_EQ(cell.dump(), R"({"color":{"w":1.0,"x":0.25,"y":0.75,"z":0.35},"pos":{"x":3.0,"y":4.0}})");
}

TEST(SaveFileFormatTest, WeaponRecordMembers) {
  EXPECT_EQ(json(WeaponData{10, 20, 0, 0, 0, 0}), json::parse(R"({"ID":10,"power":20,"attributeID1":0,"attributeID2":0,
                            "attributeValue1":0,"attributeValue2":0})"));
}

TEST(SaveFileFormatTest, VectorsReadFromObjectsIgnoringExtraMembersAndFromArrays) {
  // Only x and y are taken from the object; "magnitude" is passed over.
  const auto team = json::parse(R"({"teamID":2,"grid0":{"x":4,"y":9,"magnitude":9.8}})").get<CharacterTeamData>();
  EXPECT_EQ(team.grid0, glm::vec2(4.0f, 9.0f));
  const auto character = json::parse(R"({"position":[1,2,3],"characterKind":3,"characterCamp":2,"gameEvent":8})")
                             .get<LevelCharacterIData>();
  EXPECT_EQ(character.position, glm::vec3(1.0f, 2.0f, 3.0f));
  // Enums are stored as their numbers, so renumbering the enumerators would change the meaning of
  // existing files.
  EXPECT_EQ(character.characterKind, CharacterKind::elite);
  EXPECT_EQ(character.characterCamp, CharacterCamp::neutrality);
  EXPECT_EQ(character.gameEvent, GameEventKind::SaveDog);
}

TEST(SaveFileFormatTest, WrongTypedMemberFailsTheRead) {
  EXPECT_THROW(json::parse(R"({"mixHP":"lots"})").get<CharacterData>(), json::exception);
  EXPECT_THROW(json::parse(R"({"bag":[1,2]})").get<CharacterData>(), json::exception);
  // Numbers given as text are refused here, unlike in the prop catalogue, where "60" is a valid
  // price.
  EXPECT_THROW(json::parse(R"({"power":"9"})").get<WeaponData>(), json::exception);
}

TEST(SaveFileFormatTest, AwardTableWithArraysOfDifferentLengthsFailsTheRead) {
  // A draw picks one index and reads it from all three arrays.
  const char* uneven[] = {
      R"({"AwardIDs":[1,2],"probabilities":[50,50],"counts":[1]})",
      R"({"AwardIDs":[1],"probabilities":[50,50],"counts":[1,1]})",
      R"({"probabilities":[100]})",
  };
  for (const char* text : uneven) {
    EXPECT_THROW(json::parse(text).get<AwardData>(), json::exception) << text;
  }
  // The control case: with one entry in each array the read succeeds, so the failures above come
  // from the lengths.
  EXPECT_NO_THROW(json::parse(R"({"AwardIDs":[1],"probabilities":[100],"counts":[5]})").get<AwardData>());
}

}  // namespace
}  // namespace game
