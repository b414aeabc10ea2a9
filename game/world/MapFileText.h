#pragma once
// The text of a land's grid and city files as the map editor and the land generator write them:
// the records' members in their declared order, one cell per line, cell positions as whole
// numbers and colours in their shortest decimal form, so that a change to one cell is a change to
// one line. The game reads any JSON of the records' form.

#include <string>
#include <vector>

#include "game/world/MapCityData.h"
#include "game/world/MapData.h"
#include "game/world/MapGridData.h"

namespace game {

std::string MapGridFileText(const std::vector<MapGridData>& grid);
std::string MapCityFileText(const MapCityData& city);
std::string MapDataFileText(const MapData& map);

}  // namespace game
