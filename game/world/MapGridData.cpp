/*
 * Writes a grid cell as an object of position and colour and reads it back; lists of cells, such
 * as a city's gates, convert element by element through this pair.
 */
#include "game/world/MapGridData.h"

#include <nlohmann/json.hpp>

#include "game/world/JsonRecord.h"

namespace game {

void to_json(nlohmann::json& j, const MapGridData& cell) {
  j = nlohmann::json{{"pos", json_record::VectorForJson(cell.pos)}, {"color", json_record::VectorForJson(cell.color)}};
}

void from_json(const nlohmann::json& j, MapGridData& cell) {
  json_record::RequireObject(j, "MapGridData");
  json_record::ReadMember(j, "pos", cell.pos);
  json_record::ReadMember(j, "color", cell.color);
}

}  // namespace game
