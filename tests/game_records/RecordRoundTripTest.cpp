// Every record written as JSON and read back gives the same record, with the member names the
// save files and resources use.

#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "game/world/AwardData.h"
#include "game/world/CharacterData.h"
#include "game/world/CharacterTeamData.h"
#include "game/world/EffectAttackData.h"
#include "game/world/EnemyBehaviorTreeActionProbabilityData.h"
#include "game/world/LevelCharacterIData.h"
#include "game/world/MapCityData.h"
#include "game/world/MapData.h"
#include "game/world/MapGridData.h"
#include "game/world/SettingData.h"
#include "game/world/WeaponData.h"

namespace game {
namespace {

// One filled-in sample per record; every field differs from its default so that a field the
// mapping forgets shows up as a difference.
template <class T>
T Sample();

// Filled-in samples feed four typed tests that run for each type in Records: write and read back,
// read an empty object, read with an extra member, and read something that is not an object. To
// cover a new record, add both a Sample specialisation and an entry in Records; the general Sample
// has no body, so leaving out the specialisation breaks the build. A round trip cannot notice a
// member name that is wrong in both directions, so exact names need a check against literal text.
template <>
CharacterData Sample<CharacterData>() {
  CharacterData p;
  p.name = "青锋侠客";
  p.mixHP = 120.5f;
  p.HP = 80.25f;
  p.attack = 14;
  p.defense = 6;
  p.weaponsID = 11;
  p.winCount = 4;
  p.isIndependent = true;
  p.skillPoints = 3;
  p.ZhenQiMix = 12;
  p.ResurgenceChangeCount = 1;
  p.alreadyResurgenceCount = 1;
  // The zero count and the false flag below must survive as entries, not be dropped as if absent.
  p.ownedPropDic = {{30, 2}, {31, 0}};
  p.unlockSkillIDic = {{0, true}, {3, false}};
  p.mapUniformityDic = std::map<int, int>{{2, 1}, {7, 3}};
  p.bag = {{1, 1000}, {2, 100}, {10, 1}};
  return p;
}
template <>
WeaponData Sample<WeaponData>() {
  // Six different non-zero values, so a field read back from another field's member compares
  // unequal.
  return {12, 45, 1, 2, 3, 4};
}
template <>
SettingData Sample<SettingData>() {
  // 0.35 has no exact binary form, so this also checks that the written digits restore the
  // identical float.
  return {0.35f};
}
template <>
MapData Sample<MapData>() {
  return {3, "江南", 2, "Map3"};
}
template <>
MapGridData Sample<MapGridData>() {
  return {{4.0f, 17.0f}, {0.25f, 0.75f, 0.35f, 1.0f}};
}
template <>
MapCityData Sample<MapCityData>() {
  MapCityData c;
  c.mapID = 3;
  c.cityID = 1;
  c.grayGrid = {{5, 5}, {5, 6}};
  c.whiteGrid = {{4, 4}};
  c.gateGrid = {{{6.0f, 5.0f}, {0.5f, 0.8f, 0.0f, 1.0f}}};
  return c;
}
template <>
LevelCharacterIData Sample<LevelCharacterIData>() {
  return {7,
          "Boss_3",
          2,
          CharacterKind::boss,
          CharacterCamp::neutrality,
          GameEventKind::DespoiTtreasury,
          {15.5f, 0.0f, -30.25f}};
}
template <>
CharacterTeamData Sample<CharacterTeamData>() {
  return {5, 1, 3, {8.0f, 9.0f}, true};
}
template <>
AwardData Sample<AwardData>() {
  // The three lists must stay equally long, because reading an AwardData with uneven lists fails.
  return {2, {0, 3, 30}, {60.5, 30, 9.5}, {0, 1, 2}, 4, 2};
}
template <>
AwardInfo Sample<AwardInfo>() {
  return {17, 2};
}
template <>
EffectAttackData Sample<EffectAttackData>() {
  return {3, "扩散火圈", 12, 1.5f, 0.8f, 0.4f, 6.0f, 2.5f, true};
}
template <>
EnemyBehaviorTreeActionProbabilityData Sample<EnemyBehaviorTreeActionProbabilityData>() {
  // Unlike the award lists, these may differ in length: two, two and three entries.
  return {"Enemy2", {40, 60}, {55.5, 44.5}, {20, 30, 50}};
}

template <class T>
class RecordRoundTripTest : public ::testing::Test {};

using Records =
    ::testing::Types<CharacterData, WeaponData, SettingData, MapData, MapGridData, MapCityData, LevelCharacterIData,
                     CharacterTeamData, AwardData, AwardInfo, EffectAttackData, EnemyBehaviorTreeActionProbabilityData>;
TYPED_TEST_SUITE(RecordRoundTripTest, Records);

TYPED_TEST(RecordRoundTripTest, TextReadsBackAsTheSameRecord) {
  const TypeParam original = Sample<TypeParam>();
  // Catches a sample left at its defaults, which would pass the round trip even with an empty
  // mapping.
  ASSERT_FALSE(original == TypeParam{}) << "the sample must differ from the defaults";
  // An indent of -1 writes everything on one line and 2 writes indented text; both must read back
  // the same.
  for (const int indent : {-1, 2}) {
    const std::string text = nlohmann::json(original).dump(indent);
    EXPECT_EQ(nlohmann::json::parse(text).get<TypeParam>(), original) << text;
  }
}

TYPED_TEST(RecordRoundTripTest, EmptyObjectKeepsEveryDefault) {
  // A missing member is no error and leaves its field at the default, so text written before a
  // field existed still loads.
  EXPECT_EQ(nlohmann::json::object().get<TypeParam>(), TypeParam{});
}

TYPED_TEST(RecordRoundTripTest, UnknownMembersAreIgnored) {
  nlohmann::json j = Sample<TypeParam>();
  // The extra member is itself an object, so a whole unknown subtree has to be skipped.
  j["addedByANewerWriter"] = {{"x", 1}};
  EXPECT_EQ(j.get<TypeParam>(), Sample<TypeParam>());
}

TYPED_TEST(RecordRoundTripTest, NonObjectFailsTheRead) {
  // Each must throw. Treated as a record with all members missing, it would quietly load as
  // defaults.
  for (const auto& notARecord : {nlohmann::json(3), nlohmann::json("text"), nlohmann::json::array()}) {
    EXPECT_THROW(notARecord.template get<TypeParam>(), nlohmann::json::exception) << notARecord.dump();
  }
}

}  // namespace
}  // namespace game
