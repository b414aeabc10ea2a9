/*
 * Maps one level character to a JSON object and back, using the same member names in both
 * directions. Writing sends the position through the short float form, and reading checks for an
 * object before it touches a field.
 */
#include "game/world/LevelCharacterIData.h"

#include <nlohmann/json.hpp>

#include "game/world/JsonRecord.h"

namespace game {

void to_json(nlohmann::json& j, const LevelCharacterIData& character) {
  j = nlohmann::json{{"id", character.id},
                     {"name", character.name},
                     {"teamID", character.teamID},
                     {"characterKind", character.characterKind},
                     {"characterCamp", character.characterCamp},
                     {"gameEvent", character.gameEvent},
                     {"position", json_record::VectorForJson(character.position)}};
}

void from_json(const nlohmann::json& j, LevelCharacterIData& character) {
  json_record::RequireObject(j, "LevelCharacterIData");
  // An absent or null member leaves what the caller's object already held, so defaults apply only
  // to a freshly constructed one.
  json_record::ReadMember(j, "id", character.id);
  json_record::ReadMember(j, "name", character.name);
  json_record::ReadMember(j, "teamID", character.teamID);
  json_record::ReadMember(j, "characterKind", character.characterKind);
  json_record::ReadMember(j, "characterCamp", character.characterCamp);
  json_record::ReadMember(j, "gameEvent", character.gameEvent);
  json_record::ReadMember(j, "position", character.position);
}

}  // namespace game
