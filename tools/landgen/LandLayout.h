#pragma once
// A land as the designer writes it (tools/landgen/Lands.json): a 20 x 20 layout of one character
// per cell (the legend in the file) and a style, and what the game reads of it: the grid of cell
// colours, the cities and the land's record.
//
// Rows are listed north to south (row 0 first), characters west to east (column 0 first). A city
// is a 4-connected group of city-interior, gate, city-wall and house cells that holds at least
// one interior cell; cities are numbered in the order their first cell comes, row by row. A city's
// surroundings are the open cells (open ground and roads) next to it, diagonals included.

#include <array>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/world/MapCityData.h"
#include "game/world/MapData.h"
#include "game/world/MapGridData.h"

namespace qf::landgen {

inline constexpr int kGridCount = 20;
inline constexpr float kGridLength = 15.0f;  // the game's cell side

class LayoutError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct Rgb {
  float r = 0, g = 0, b = 0;
};

// How a land looks; every colour is a "#RRGGBB" text in the file.
struct LandStyle {
  Rgb ground, patch, road, sky, fog, ambient;
  float fogStart = 40, fogEnd = 200;
  std::string natural = "rock";  // the natural wall "#": rock, dune or reeds
  Rgb rock, cliff;
  std::string grove = "pine";  // the trees of "T": pine, bamboo, palm, dead, maple or willow
  Rgb foliage, trunk, water;
  std::string cityWall = "stone";  // stone, earth or ruined
  Rgb wall, roof, plaster, pave;
  std::string scatter =
      "grass";  // what grows on open ground: grass, ferns, stones, thorns, reeds, snow, rubble, flowers
  Rgb scatterColour;
  float scatterDensity = 0.5f;         // small things per open cell, on average about three times this
  std::string surroundings = "hills";  // beyond the grid: hills, forest, mountains, dunes or marsh
  bool snow = false;                   // snow caps on rocks and cliffs
};

struct Land {
  int id = 0;
  std::string name;
  std::string spriteName;
  LandStyle style;
  std::array<std::string, kGridCount> rows;

  // The code of a cell; cells outside the grid read as '#'.
  char At(int column, int row) const;
};

// Reads every land of the file's text. Throws LayoutError naming the land and the fault: a row
// count or length other than 20, an unknown character, a missing or malformed style value.
std::vector<Land> ReadLands(const std::string& text);

bool IsWallCode(char code);
// The colour code of a layout character (MapCellColor.h).
glm::vec4 ColourOfCode(char code);

// The 400 cells, row by row, west to east.
std::vector<game::MapGridData> GridOf(const Land& land);
// The cities in their order, with their cells (grey interior, white surroundings, gates).
std::vector<game::MapCityData> CitiesOf(const Land& land);
game::MapData RecordOf(const Land& land);

}  // namespace qf::landgen
