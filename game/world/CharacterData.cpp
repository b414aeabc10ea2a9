/*
 * Converts the player profile to and from JSON and makes the variant its own save file is written
 * from. Writing and reading spell out the same keys, so a key changed on one side has to change on
 * the other. Reading fills the fields first and checks the hit points last, because the limit of
 * one comes from the other.
 */
#include "game/world/CharacterData.h"

#include <limits>

#include <nlohmann/json.hpp>

#include "game/world/JsonDictionary.h"
#include "game/world/JsonRecord.h"

namespace game {

CharacterData CharacterData::CopyWithoutMapUniformity() const {
  // Copying the whole record and then clearing one field means that a field added later is carried
  // along without a change here. The source keeps its lands.
  CharacterData copy = *this;
  copy.mapUniformityDic.reset();
  return copy;
}

void to_json(nlohmann::json& j, const CharacterData& profile) {
  j = nlohmann::json::object();
  j["name"] = profile.name;
  j["mixHP"] = json_record::FloatForJson(profile.mixHP);
  j["HP"] = json_record::FloatForJson(profile.HP);
  j["attack"] = profile.attack;
  j["defense"] = profile.defense;
  j["weaponsID"] = profile.weaponsID;
  j["winCount"] = profile.winCount;
  j["isIndependent"] = profile.isIndependent;
  j["skillPoints"] = profile.skillPoints;
  j["ZhenQiMix"] = profile.ZhenQiMix;
  j["ResurgenceChangeCount"] = profile.ResurgenceChangeCount;
  j["alreadyResurgenceCount"] = profile.alreadyResurgenceCount;
  j["ownedPropDic"] = profile.ownedPropDic;
  j["unlockSkillIDic"] = profile.unlockSkillIDic;
  // The key is written even when the lands are unset, with null as its value.
  j["mapUniformityDic"] = profile.mapUniformityDic ? nlohmann::json(*profile.mapUniformityDic) : nlohmann::json();
  j["bag"] = profile.bag;
}

void from_json(const nlohmann::json& j, CharacterData& profile) {
  json_record::RequireObject(j, "CharacterData");
  json_record::ReadMember(j, "name", profile.name);
  json_record::ReadMember(j, "mixHP", profile.mixHP);
  json_record::ReadMember(j, "HP", profile.HP);
  json_record::ReadMember(j, "attack", profile.attack);
  json_record::ReadMember(j, "defense", profile.defense);
  json_record::ReadMember(j, "weaponsID", profile.weaponsID);
  json_record::ReadMember(j, "winCount", profile.winCount);
  json_record::ReadMember(j, "isIndependent", profile.isIndependent);
  json_record::ReadMember(j, "skillPoints", profile.skillPoints);
  json_record::ReadMember(j, "ZhenQiMix", profile.ZhenQiMix);
  json_record::ReadMember(j, "ResurgenceChangeCount", profile.ResurgenceChangeCount);
  json_record::ReadMember(j, "alreadyResurgenceCount", profile.alreadyResurgenceCount);
  json_record::ReadMember(j, "ownedPropDic", profile.ownedPropDic);
  json_record::ReadMember(j, "unlockSkillIDic", profile.unlockSkillIDic);
  // An absent or null entry leaves the target's map as it was, so a freshly built profile ends up
  // with an empty map, not an unset one.
  const auto lands = j.find("mapUniformityDic");
  if (lands != j.end() && !lands->is_null()) profile.mapUniformityDic = lands->get<std::map<int, int>>();
  json_record::ReadMember(j, "bag", profile.bag);
  // mixHP is checked before it serves as the upper limit of HP: with mixHP 100, HP may be 0 to
  // 100.
  json_record::RequireWithin(j, "mixHP", profile.mixHP, 0.0f, std::numeric_limits<float>::max());
  json_record::RequireWithin(j, "HP", profile.HP, 0.0f, profile.mixHP);
}

}  // namespace game
