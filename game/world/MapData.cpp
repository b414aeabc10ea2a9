/*
 * Maps a land's description to and from a JSON object; the four keys must be changed in both
 * directions together, since the reader looks for exactly what the writer stored.
 */
#include "game/world/MapData.h"

#include <nlohmann/json.hpp>

#include "game/world/JsonRecord.h"

namespace game {

void to_json(nlohmann::json& j, const MapData& map) {
  j = nlohmann::json{{"id", map.id}, {"name", map.name}, {"cityCount", map.cityCount}, {"spriteName", map.spriteName}};
}

void from_json(const nlohmann::json& j, MapData& map) {
  json_record::RequireObject(j, "MapData");
  json_record::ReadMember(j, "id", map.id);
  json_record::ReadMember(j, "name", map.name);
  json_record::ReadMember(j, "cityCount", map.cityCount);
  json_record::ReadMember(j, "spriteName", map.spriteName);
}

}  // namespace game
