/*
 * Builds the text of the map files from single records and lists of cells. ListText lays out a
 * list one item per line and takes the converter as a parameter, so bare positions and coloured
 * cells share the layout. The ordered JSON type keeps members in the order of assignment, where
 * the plain one would sort them by name.
 */
#include "game/world/MapFileText.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "game/world/JsonRecord.h"

namespace game {

namespace {

nlohmann::ordered_json CellJson(const glm::vec2& cell) {
  nlohmann::ordered_json j;
  // Rounds to the nearest whole number; a bare cast would turn 2.9999 into 2 and move the cell.
  j["x"] = static_cast<int>(std::lround(cell.x));
  j["y"] = static_cast<int>(std::lround(cell.y));
  return j;
}

nlohmann::ordered_json GridCellJson(const MapGridData& cell) {
  nlohmann::ordered_json colour;
  colour["x"] = json_record::FloatForJson(cell.color.x);
  colour["y"] = json_record::FloatForJson(cell.color.y);
  colour["z"] = json_record::FloatForJson(cell.color.z);
  colour["w"] = json_record::FloatForJson(cell.color.w);
  nlohmann::ordered_json j;
  j["pos"] = CellJson(cell.pos);
  j["color"] = colour;
  return j;
}

// An empty list stays "[]" on one line; otherwise indent places the closing bracket and the items
// sit two spaces deeper.
template <class T, class ToJson>
std::string ListText(const std::vector<T>& items, ToJson toJson, const std::string& indent) {
  if (items.empty()) return "[]";
  std::string text = "[\n";
  for (std::size_t i = 0; i < items.size(); ++i) {
    text += indent + "  " + toJson(items[i]).dump() + (i + 1 < items.size() ? ",\n" : "\n");
  }
  return text + indent + "]";
}

}  // namespace

std::string MapGridFileText(const std::vector<MapGridData>& grid) {
  return ListText(grid, GridCellJson, "") + "\n";
}

std::string MapCityFileText(const MapCityData& city) {
  return "{\n  \"mapID\": " + std::to_string(city.mapID) + ",\n  \"cityID\": " + std::to_string(city.cityID) +
         ",\n  \"grayGrid\": " + ListText(city.grayGrid, CellJson, "  ") +
         ",\n  \"whiteGrid\": " + ListText(city.whiteGrid, CellJson, "  ") +
         ",\n  \"gateGrid\": " + ListText(city.gateGrid, GridCellJson, "  ") + "\n}\n";
}

std::string MapDataFileText(const MapData& map) {
  nlohmann::ordered_json j;
  j["id"] = map.id;
  j["name"] = map.name;
  j["cityCount"] = map.cityCount;
  j["spriteName"] = map.spriteName;
  // The false keeps non-ASCII names as readable UTF-8 instead of escapes.
  return j.dump(2, ' ', false) + "\n";
}

}  // namespace game
