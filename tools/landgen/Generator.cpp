#include "tools/landgen/Generator.h"

#include <fstream>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "game/world/JsonRecord.h"
#include "tools/landgen/LandLayout.h"
#include "tools/landgen/TerrainBuilder.h"

namespace qf::landgen {

namespace {

void Write(const std::filesystem::path& dataFolder, const std::string& relative, const std::string& text,
           GeneratedFiles& out) {
  const std::filesystem::path file = dataFolder / relative;
  std::filesystem::create_directories(file.parent_path());
  std::ofstream stream(file, std::ios::binary | std::ios::trunc);
  stream << text;
  if (!stream) throw std::runtime_error("cannot write " + file.string());
  out.files.push_back(relative);
}

// A template with its members on the first lines and one child per line, so that a change to one
// cell shows as a change to a few lines.
std::string TemplateText(const nlohmann::ordered_json& root) {
  std::string text = "{\n  \"name\": " + root.at("name").dump();
  if (root.contains("components")) text += ",\n  \"components\": " + root.at("components").dump();
  text += ",\n  \"children\": [\n";
  const nlohmann::ordered_json& children = root.at("children");
  for (std::size_t i = 0; i < children.size(); ++i) {
    text += "    " + children[i].dump() + (i + 1 < children.size() ? ",\n" : "\n");
  }
  return text + "  ]\n}\n";
}

// Cells in the records' member order, positions as whole numbers, colours in their shortest form.
nlohmann::ordered_json CellJson(const glm::vec2& cell) {
  nlohmann::ordered_json j;
  j["x"] = static_cast<int>(cell.x);
  j["y"] = static_cast<int>(cell.y);
  return j;
}

nlohmann::ordered_json GridCellJson(const game::MapGridData& cell) {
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

// One element per line.
template <class T, class ToJson>
std::string ListText(const std::vector<T>& items, ToJson toJson, const std::string& indent) {
  if (items.empty()) return "[]";
  std::string text = "[\n";
  for (std::size_t i = 0; i < items.size(); ++i) {
    text += indent + "  " + toJson(items[i]).dump() + (i + 1 < items.size() ? ",\n" : "\n");
  }
  return text + indent + "]";
}

std::string GridText(const std::vector<game::MapGridData>& grid) {
  return ListText(grid, GridCellJson, "") + "\n";
}

std::string CityText(const game::MapCityData& city) {
  return "{\n  \"mapID\": " + std::to_string(city.mapID) + ",\n  \"cityID\": " + std::to_string(city.cityID) +
         ",\n  \"grayGrid\": " + ListText(city.grayGrid, CellJson, "  ") +
         ",\n  \"whiteGrid\": " + ListText(city.whiteGrid, CellJson, "  ") +
         ",\n  \"gateGrid\": " + ListText(city.gateGrid, GridCellJson, "  ") + "\n}\n";
}

std::string RecordText(const game::MapData& record) {
  nlohmann::ordered_json j;
  j["id"] = record.id;
  j["name"] = record.name;
  j["cityCount"] = record.cityCount;
  j["spriteName"] = record.spriteName;
  return j.dump(2, ' ', false) + "\n";
}

std::string Indented(const nlohmann::ordered_json& j) {
  return j.dump(2, ' ', false) + "\n";
}

}  // namespace

GeneratedFiles GenerateLands(const std::string& layoutsText, const std::filesystem::path& dataFolder) {
  GeneratedFiles out;
  for (const Land& land : ReadLands(layoutsText)) {
    const std::string id = std::to_string(land.id);
    Write(dataFolder, "Json/Map/MapData/MapData" + id + ".json", RecordText(RecordOf(land)), out);
    Write(dataFolder, "Json/Map/MapGridData/MapGridData" + id + ".json", GridText(GridOf(land)), out);
    for (const game::MapCityData& city : CitiesOf(land)) {
      Write(dataFolder, "Json/Map/MapCityData/MapCityData" + id + "_" + std::to_string(city.cityID) + ".json",
            CityText(city), out);
    }
    Write(dataFolder, "Prefab/Terrain/Terrain" + id + ".json", TemplateText(TerrainTemplate(land)), out);
    Write(dataFolder, "Prefab/Terrain/TerrainBuding/TerrainMap" + id + ".json", TemplateText(TerrainMapTemplate(land)),
          out);
  }
  Write(dataFolder, "Prefab/Treasury.json", Indented(TreasuryTemplate()), out);
  return out;
}

}  // namespace qf::landgen
