#pragma once
// A game manager with a small land 0 in the resource store: a 4 x 4 grid whose cells are given as
// rows of characters, plain terrain templates and the land's three city files.
//   '.' open   '#' wall   ':' city interior   '+' gate (north or south wall)   '!' gate (east or west)
//   'N' 'S' 'E' 'W' treasury sites   'k' kept free (0.25, 0.75, 0.35)   'K' kept free (0.75, 0.75, 0.25)

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/world/MapCellColor.h"
#include "tests/game_core/GMFixture.h"

namespace game::test {

inline glm::vec4 ColourOf(char code) {
  using namespace cell_color;
  switch (code) {
    case '#':
      return kWall;
    case ':':
      return kCityInterior;
    case '+':
      return kGateNorthSouth;
    case '!':
      return kGateEastWest;
    case 'N':
      return kTreasuryNorth;
    case 'S':
      return kTreasurySouth;
    case 'E':
      return kTreasuryEast;
    case 'W':
      return kTreasuryWest;
    case 'k':
      return kKeptFree;
    case 'K':
      return kKeptFreeOpen;
    default:
      return kOpen;
  }
}

class MapFixture : public GMFixture {
 protected:
  MapFixture() {
    for (int land = 0; land < 10; ++land) {
      const std::string n = std::to_string(land);
      WriteResource("Prefab/Terrain/Terrain" + n + ".json",
                    R"({"name": "Terrain)" + n + R"(", "position": [1, 0, 2]})");
      WriteResource("Prefab/Terrain/TerrainBuding/TerrainMap" + n + ".json",
                    R"({"name": "TerrainMap)" + n + R"(", "position": [5, 5, 5]})");
    }
    for (int city = 0; city < 3; ++city) {
      WriteResource("Json/Map/MapCityData/MapCityData0_" + std::to_string(city) + ".json",
                    R"({"mapID": 0, "cityID": )" + std::to_string(city) + R"(, "grayGrid": [{"x": )" +
                        std::to_string(city) + R"(, "y": 3}], "whiteGrid": [], "gateGrid": []})");
    }
  }

  // Writes land 0's grid: rows[r][c] is cell (c, r), in row order as a grid file lists them.
  void WriteGrid(const std::vector<std::string>& rows, int land = 0) {
    nlohmann::json cells = nlohmann::json::array();
    for (std::size_t r = 0; r < rows.size(); ++r) {
      for (std::size_t c = 0; c < rows[r].size(); ++c) {
        const glm::vec4 colour = ColourOf(rows[r][c]);
        cells.push_back({{"pos", {{"x", c}, {"y", r}}},
                         {"color", {{"x", colour.x}, {"y", colour.y}, {"z", colour.z}, {"w", colour.w}}}});
      }
    }
    WriteResource("Json/Map/MapGridData/MapGridData" + std::to_string(land) + ".json", cells.dump());
  }
};

}  // namespace game::test
