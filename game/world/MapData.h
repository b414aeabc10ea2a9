#pragma once
// The description of one land (resource "Json/Map/MapData/MapData" + land, land 0 to 9).

#include <string>

#include <nlohmann/json_fwd.hpp>

namespace game {

struct MapData {
  int id = 0;              // the land number; indexes the grid and city resources
  std::string name;        // display name of the land
  int cityCount = 0;       // stored; no behaviour depends on it
  std::string spriteName;  // the land's picture on the level-selection bar

  bool operator==(const MapData&) const = default;
};

void to_json(nlohmann::json& j, const MapData& map);
void from_json(const nlohmann::json& j, MapData& map);

}  // namespace game
