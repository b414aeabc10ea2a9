/*
 * Converts a city record to a JSON object and back under the same five keys, so a key changed on
 * one side must change on the other too.
 */
#include "game/world/MapCityData.h"

#include <nlohmann/json.hpp>

#include "game/world/JsonRecord.h"

namespace game {

void to_json(nlohmann::json& j, const MapCityData& city) {
  // The gate cells need no helper, because they convert through MapGridData's own to_json.
  j = nlohmann::json{{"mapID", city.mapID},
                     {"cityID", city.cityID},
                     {"grayGrid", json_record::VectorsForJson(city.grayGrid)},
                     {"whiteGrid", json_record::VectorsForJson(city.whiteGrid)},
                     {"gateGrid", city.gateGrid}};
}

void from_json(const nlohmann::json& j, MapCityData& city) {
  json_record::RequireObject(j, "MapCityData");
  json_record::ReadMember(j, "mapID", city.mapID);
  json_record::ReadMember(j, "cityID", city.cityID);
  json_record::ReadMember(j, "grayGrid", city.grayGrid);
  json_record::ReadMember(j, "whiteGrid", city.whiteGrid);
  json_record::ReadMember(j, "gateGrid", city.gateGrid);
}

}  // namespace game
