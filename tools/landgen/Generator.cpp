/*
 * Runs the whole generation: the layouts text is parsed into lands, each land is turned into its
 * record, grid, cities and two terrain templates, and each result goes through Write as text.
 * Write also records the relative path, so the returned list follows the order of writing. The
 * treasury template does not depend on a land and is written once, at the end.
 */
#include "tools/landgen/Generator.h"

#include <fstream>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "game/world/MapFileText.h"
#include "tools/landgen/LandLayout.h"
#include "tools/landgen/TerrainBuilder.h"

namespace qf::landgen {

namespace {

// Binary mode keeps line ends as "\n" on every platform, which the byte-for-byte repeatable output
// needs.
void Write(const std::filesystem::path& dataFolder, const std::string& relative, const std::string& text,
           GeneratedFiles& out) {
  const std::filesystem::path file = dataFolder / relative;
  std::filesystem::create_directories(file.parent_path());
  std::ofstream stream(file, std::ios::binary | std::ios::trunc);
  stream << text;
  // A failed open leaves the stream in a failed state too, so an unopenable path is reported here;
  // the file is listed only after this check.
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
    // The last child gets no comma, since JSON allows none before the closing bracket.
    text += "    " + children[i].dump() + (i + 1 < children.size() ? ",\n" : "\n");
  }
  return text + "  ]\n}\n";
}

std::string Indented(const nlohmann::ordered_json& j) {
  return j.dump(2, ' ', false) + "\n";
}

}  // namespace

GeneratedFiles GenerateLands(const std::string& layoutsText, const std::filesystem::path& dataFolder) {
  GeneratedFiles out;
  // ReadLands checks every land before the loop starts, so a faulty layout stops the run before
  // anything is written.
  for (const Land& land : ReadLands(layoutsText)) {
    const std::string id = std::to_string(land.id);
    Write(dataFolder, "Json/Map/MapData/MapData" + id + ".json", game::MapDataFileText(RecordOf(land)), out);
    Write(dataFolder, "Json/Map/MapGridData/MapGridData" + id + ".json", game::MapGridFileText(GridOf(land)), out);
    for (const game::MapCityData& city : CitiesOf(land)) {
      Write(dataFolder, "Json/Map/MapCityData/MapCityData" + id + "_" + std::to_string(city.cityID) + ".json",
            game::MapCityFileText(city), out);
    }
    Write(dataFolder, "Prefab/Terrain/Terrain" + id + ".json", TemplateText(TerrainTemplate(land)), out);
    Write(dataFolder, "Prefab/Terrain/TerrainBuding/TerrainMap" + id + ".json", TemplateText(TerrainMapTemplate(land)),
          out);
  }
  Write(dataFolder, "Prefab/Treasury.json", Indented(TreasuryTemplate()), out);
  return out;
}

}  // namespace qf::landgen
