/*
 * Converts one team record to and from a JSON object. Both directions use the same five keys, and
 * the cell is written through a conversion of its own, VectorForJson.
 */
#include "game/world/CharacterTeamData.h"

#include <nlohmann/json.hpp>

#include "game/world/JsonRecord.h"

namespace game {

void to_json(nlohmann::json& j, const CharacterTeamData& team) {
  // Every inner pair starts with a string, so the library builds an object, which replaces
  // whatever j held.
  j = nlohmann::json{{"teamID", team.teamID},
                     {"captainID", team.captainID},
                     {"enemyCount", team.enemyCount},
                     {"grid0", json_record::VectorForJson(team.grid0)},
                     {"captainIsCharacter", team.captainIsCharacter}};
}

void from_json(const nlohmann::json& j, CharacterTeamData& team) {
  json_record::RequireObject(j, "CharacterTeamData");
  json_record::ReadMember(j, "teamID", team.teamID);
  json_record::ReadMember(j, "captainID", team.captainID);
  json_record::ReadMember(j, "enemyCount", team.enemyCount);
  json_record::ReadMember(j, "grid0", team.grid0);
  json_record::ReadMember(j, "captainIsCharacter", team.captainIsCharacter);
}

}  // namespace game
