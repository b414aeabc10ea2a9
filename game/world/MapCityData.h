#pragma once
// One city of a land (resource "Json/Map/MapCityData/MapCityData" + land + "_" + city): its grey
// inner cells, white surroundings and gate cells with their gate colours.

#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Math.h"
#include "game/world/MapGridData.h"

namespace game {

struct MapCityData {
  int mapID = 0;                      // the land
  int cityID = 0;                     // index of the city within the land
  std::vector<glm::vec2> grayGrid;    // cells of the inner area
  std::vector<glm::vec2> whiteGrid;   // cells of the surroundings
  std::vector<MapGridData> gateGrid;  // gate cells with their colours

  bool operator==(const MapCityData&) const = default;
};

void to_json(nlohmann::json& j, const MapCityData& city);
void from_json(const nlohmann::json& j, MapCityData& city);

}  // namespace game
