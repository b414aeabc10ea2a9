// The land generator: the same layouts give the same bytes, the checked-in lands are what it makes
// today, and a layout's cities and faults are read as the layout says.

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "game/world/MapCellColor.h"
#include "tests/support/EngineFixture.h"
#include "tools/landgen/Generator.h"
#include "tools/landgen/LandLayout.h"

namespace qf::landgen {
namespace {

std::filesystem::path SourceData() {
  // The second test on env sends a variable that is set but empty to the built-in folder.
  if (const char* env = std::getenv("QINGFENG_RESOURCES"); env && *env) return env;
  return QF_SOURCE_DATA_DIR;
}

// Returns an empty string when the file cannot be opened; the assertion on the layouts relies on
// this to stop the test early.
std::string ReadFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(Landgen, TwoRunsWriteTheSameBytesAsEachOtherAndAsTheCheckedInData) {
  const std::string layouts = ReadFile(QF_LAYOUTS_FILE);
  ASSERT_FALSE(layouts.empty());
  test::TempFolder folders[2];
  GeneratedFiles runs[2];
  // Both runs get the same text but their own folder, so neither can overwrite the other's files
  // before they are compared.
  for (int i = 0; i < 2; ++i) runs[i] = GenerateLands(layouts, folders[i].path());
  ASSERT_EQ(runs[0].files, runs[1].files);
  // Comes to 56 files: 40 for the ten lands, 15 cities and one treasury. Adding a land or a city
  // to the layouts means changing this sum.
  EXPECT_EQ(runs[0].files.size(), 10u * 4 + 15 + 1) << "records, grids, two terrains per land, 15 cities, treasury";
  for (const std::string& file : runs[0].files) {
    const std::string bytes = ReadFile(folders[0].path() / file);
    EXPECT_EQ(bytes, ReadFile(folders[1].path() / file)) << file << " differs between two runs";
    EXPECT_EQ(bytes, ReadFile(SourceData() / file)) << file << " is out of date: run scripts/generate-lands";
  }
}

// A land of open ground walled round, with the given rows written over it from row 1.
std::string LayoutText(const std::vector<std::string>& inner, const std::string& extra = "") {
  // Twenty rows of twenty cells: a wall, 18 open cells, a wall. The first and last rows are then
  // made solid.
  std::vector<std::string> rows(20, "#" + std::string(18, '.') + "#");
  rows.front() = rows.back() = std::string(20, '#');
  // Entry 0 lands on row 1, so up to 18 rows fit without touching the bottom wall. Row lengths are
  // not checked here, which lets the fault cases pass in a short row.
  for (std::size_t i = 0; i < inner.size(); ++i) rows[i + 1] = inner[i];
  nlohmann::json land = {{"id", 3},
                         {"name", "测试"},
                         {"spriteName", "Map3Plate"},
                         {"ground", "#808080"},
                         {"patch", "#808080"},
                         {"road", "#808080"},
                         {"sky", "#808080"},
                         {"fog", "#808080"},
                         {"ambient", {0.5, 0.5, 0.5}},
                         {"natural", "rock"},
                         {"rock", "#808080"},
                         {"cliff", "#808080"},
                         {"grove", "pine"},
                         {"foliage", "#808080"},
                         {"trunk", "#808080"},
                         {"water", "#808080"},
                         {"cityWall", "stone"},
                         {"wall", "#808080"},
                         {"roof", "#808080"},
                         {"plaster", "#808080"},
                         {"pave", "#808080"},
                         {"scatter", "grass"},
                         {"scatterColour", "#808080"},
                         {"surroundings", "hills"},
                         {"rows", rows}};
  // A merge patch swaps single keys and leaves the others as they are, but it replaces an array
  // whole. Patching "rows" with one string therefore gives a layout of one row, not twenty with
  // the first changed.
  if (!extra.empty()) land.merge_patch(nlohmann::json::parse(extra));
  return nlohmann::json{{"lands", {land}}}.dump();
}

TEST(Landgen, CitiesAreNumberedByTheirFirstCellAndSurroundedByTheirOpenNeighbours) {
  // The first string is row 1, so the northern city fills columns 10 to 14 of rows 2 to 4 and the
  // western one columns 2 to 4 of rows 4 to 6. Scanning row by row meets (10, 2) before (2, 4),
  // which settles the numbering.
  const std::vector<Land> lands = ReadLands(LayoutText({
      "#..................#",  //
      "#.........HH+HH....#",  // the northern city comes first although it lies further east
      "#.........!:::H....#",  //
      "#.HHH.....HHHHH....#",  //
      "#.H:H..hh..........#",  // two houses on their own are no city
      "#.H+H..............#",  //
  }));
  ASSERT_EQ(lands.size(), 1u);
  const std::vector<game::MapCityData> cities = CitiesOf(lands[0]);
  ASSERT_EQ(cities.size(), 2u);
  EXPECT_EQ(cities[0].cityID, 0);
  // Positions are (column, row) counted from zero, and the interior cells come in order along the
  // row.
  EXPECT_EQ(cities[0].grayGrid, (std::vector<glm::vec2>{{11, 3}, {12, 3}, {13, 3}}));
  ASSERT_EQ(cities[0].gateGrid.size(), 2u);
  // Gates follow the same row order: (12, 2) precedes (10, 3) although it lies further east.
  EXPECT_EQ(cities[0].gateGrid[0], (game::MapGridData{{12, 2}, game::cell_color::kGateNorthSouth}));
  EXPECT_EQ(cities[0].gateGrid[1], (game::MapGridData{{10, 3}, game::cell_color::kGateEastWest}));
  // Open cells next to the city, diagonals included, row by row; the border walls are not open.
  EXPECT_EQ(cities[0].whiteGrid.front(), glm::vec2(9, 1));
  EXPECT_EQ(cities[0].whiteGrid.back(), glm::vec2(15, 5));
  // The city is 5 by 3 cells, so the ring round it is 7 by 5: seven cells above, two beside each
  // of its three rows, seven below, 20 in all.
  EXPECT_EQ(cities[0].whiteGrid.size(), 7u + 2 + 2 + 2 + 7u);
  EXPECT_EQ(cities[1].grayGrid, (std::vector<glm::vec2>{{3, 5}}));
  // The record's count has to agree with the number of cities found from the same land.
  EXPECT_EQ(RecordOf(lands[0]).cityCount, 2);

  const std::vector<game::MapGridData> grid = GridOf(lands[0]);
  ASSERT_EQ(grid.size(), 400u);
  // The grid is stored row by row, so a cell's index is row * 20 + column; this one is index 52,
  // the northern gate at (12, 2).
  EXPECT_EQ(grid[2 * 20 + 12].color, game::cell_color::kGateNorthSouth);
  EXPECT_EQ(grid[5 * 20 + 7].color, game::cell_color::kWall) << "a house is a wall";
  EXPECT_EQ(grid[0].pos, glm::vec2(0, 0));
  EXPECT_EQ(grid[399].pos, glm::vec2(19, 19));
}

// Several codes share a colour, seven of them the wall's, so a layout cannot be recovered from its
// grid.
TEST(Landgen, EveryLayoutCodeHasItsColour) {
  using namespace game::cell_color;
  const std::pair<char, glm::vec4> codes[] = {
      {'#', kWall},          {'^', kWall},         {'T', kWall},           {'~', kWall},         {'H', kWall},
      {'h', kWall},          {'X', kWall},         {'.', kOpen},           {',', kOpen},         {'=', kKeptFree},
      {'K', kKeptFreeOpen},  {':', kCityInterior}, {'+', kGateNorthSouth}, {'!', kGateEastWest}, {'N', kTreasuryNorth},
      {'S', kTreasurySouth}, {'E', kTreasuryEast}, {'W', kTreasuryWest}};
  for (const auto& [code, colour] : codes) EXPECT_EQ(ColourOfCode(code), colour) << code;
}

TEST(Landgen, FaultyLayoutsNameTheLandAndTheFault) {
  struct Case {
    std::string text;
    std::string message;
  };
  // Each message starts with land 3, the id LayoutText gives. Rows and columns count from zero:
  // the '?' follows the wall and seven dots, hence column 8, and the first string passed in is row
  // 1.
  const Case cases[] = {
      {LayoutText({"#....#"}), "land 3: row 1 is not 20 cells"},
      {LayoutText({"#.......?..........#"}), "land 3: unknown cell '?' at column 8, row 1"},
      {LayoutText({}, R"({"grove": "oak"})"), "land 3: \"grove\" cannot be \"oak\""},
      {LayoutText({}, R"({"wall": "grey"})"), "land 3: \"wall\" is not #RRGGBB: grey"},
      {LayoutText({}, R"({"rows": ["####################"]})"), "land 3: the layout needs 20 rows"},
  };
  for (const Case& c : cases) {
    try {
      ReadLands(c.text);
      // Reached only when the reader takes the faulty text without throwing.
      ADD_FAILURE() << "accepted: " << c.message;
    } catch (const LayoutError& e) {
      // Only the start of the message has to match, so the reader may add detail after it.
      EXPECT_EQ(std::string(e.what()).rfind(c.message, 0), 0u) << e.what();
    }
  }
}

}  // namespace
}  // namespace qf::landgen
