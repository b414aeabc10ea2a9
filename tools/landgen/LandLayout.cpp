/*
 * Reads the layouts text into checked lands and derives from their characters what the game loads:
 * cell colours, cities and the record. ReadLands is the gate: it refuses rows of the wrong size
 * and unknown characters, and the later functions index the rows relying on that. GridOf and
 * CitiesOf both go through ColourOfCode, so a gate has the same colour in the grid and in its
 * city. RecordOf counts the result of CitiesOf rather than keeping a count of its own.
 */
#include "tools/landgen/LandLayout.h"

#include <deque>
#include <set>
#include <string_view>
#include <utility>

#include "game/world/MapCellColor.h"

namespace qf::landgen {

namespace {

// The full alphabet of a layout. A character added to one of the two sets below must be added here
// as well, or ReadLands refuses it.
constexpr std::string_view kCodes = "#^T~HhX.,=K:+!NSEW";
constexpr std::string_view kWallCodes = "#^T~HhX";
// H and h are also in the wall set: they are coloured as walls, yet they join the cells of a city
// into one group.
constexpr std::string_view kCityCodes = ":+!Hh";

// Being noreturn, it lets callers such as ReadChoice end on a failure without returning a value.
[[noreturn]] void Fail(const std::string& land, const std::string& what) {
  throw LayoutError("land " + land + ": " + what);
}

// An array of three numbers is taken as it stands, without scaling; a text is split into bytes and
// divided by 255.
Rgb ReadColour(const nlohmann::json& j, const char* key, const std::string& land) {
  if (!j.contains(key)) Fail(land, std::string("the style has no \"") + key + "\"");
  const nlohmann::json& v = j.at(key);
  if (v.is_array() && v.size() == 3) return {v[0].get<float>(), v[1].get<float>(), v[2].get<float>()};
  if (!v.is_string()) Fail(land, std::string("\"") + key + "\" is not a colour");
  const std::string text = v.get<std::string>();
  if (text.size() != 7 || text[0] != '#') Fail(land, std::string("\"") + key + "\" is not #RRGGBB: " + text);
  unsigned value = 0;
  try {
    value = static_cast<unsigned>(std::stoul(text.substr(1), nullptr, 16));
  } catch (const std::exception&) {
    Fail(land, std::string("\"") + key + "\" is not #RRGGBB: " + text);
  }
  // Red is the highest byte: "#FF8000" gives 255, 128 and 0, hence 1.0, about 0.502 and 0.0.
  return {static_cast<float>((value >> 16) & 0xFF) / 255.0f, static_cast<float>((value >> 8) & 0xFF) / 255.0f,
          static_cast<float>(value & 0xFF) / 255.0f};
}

std::string ReadChoice(const nlohmann::json& j, const char* key, std::initializer_list<std::string_view> choices,
                       const std::string& land) {
  if (!j.contains(key) || !j.at(key).is_string()) Fail(land, std::string("the style has no \"") + key + "\"");
  const std::string value = j.at(key).get<std::string>();
  for (std::string_view c : choices) {
    if (value == c) return value;
  }
  Fail(land, std::string("\"") + key + "\" cannot be \"" + value + "\"");
}

LandStyle ReadStyle(const nlohmann::json& j, const std::string& land) {
  LandStyle s;
  s.ground = ReadColour(j, "ground", land);
  s.patch = ReadColour(j, "patch", land);
  s.road = ReadColour(j, "road", land);
  s.sky = ReadColour(j, "sky", land);
  s.fog = ReadColour(j, "fog", land);
  s.ambient = ReadColour(j, "ambient", land);
  // The two fog distances, scatterDensity and snow may be absent and then keep their defaults; the
  // colours and choices are required.
  s.fogStart = j.value("fogStart", s.fogStart);
  s.fogEnd = j.value("fogEnd", s.fogEnd);
  s.natural = ReadChoice(j, "natural", {"rock", "dune", "reeds"}, land);
  s.rock = ReadColour(j, "rock", land);
  s.cliff = ReadColour(j, "cliff", land);
  s.grove = ReadChoice(j, "grove", {"pine", "bamboo", "palm", "dead", "maple", "willow"}, land);
  s.foliage = ReadColour(j, "foliage", land);
  s.trunk = ReadColour(j, "trunk", land);
  s.water = ReadColour(j, "water", land);
  s.cityWall = ReadChoice(j, "cityWall", {"stone", "earth", "ruined"}, land);
  s.wall = ReadColour(j, "wall", land);
  s.roof = ReadColour(j, "roof", land);
  s.plaster = ReadColour(j, "plaster", land);
  s.pave = ReadColour(j, "pave", land);
  s.scatter =
      ReadChoice(j, "scatter", {"grass", "ferns", "stones", "thorns", "reeds", "snow", "rubble", "flowers"}, land);
  s.scatterColour = ReadColour(j, "scatterColour", land);
  s.scatterDensity = j.value("scatterDensity", s.scatterDensity);
  s.surroundings = ReadChoice(j, "surroundings", {"hills", "forest", "mountains", "dunes", "marsh"}, land);
  s.snow = j.value("snow", false);
  return s;
}

}  // namespace

// Reading outside as '#' makes the land's edge look like natural wall to code that inspects
// neighbours. Inside, the rows must already have their full length, which ReadLands ensures.
char Land::At(int column, int row) const {
  if (column < 0 || row < 0 || column >= kGridCount || row >= kGridCount) return '#';
  return rows[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)];
}

// Broken JSON, or a missing id, name or rows entry, surfaces as the JSON library's own exception,
// not as LayoutError.
std::vector<Land> ReadLands(const std::string& text) {
  const nlohmann::json file = nlohmann::json::parse(text);
  std::vector<Land> lands;
  for (const nlohmann::json& j : file.at("lands")) {
    Land land;
    land.id = j.at("id").get<int>();
    const std::string label = std::to_string(land.id);
    land.name = j.at("name").get<std::string>();
    land.spriteName = j.value("spriteName", std::string());
    land.style = ReadStyle(j, label);
    const nlohmann::json& rows = j.at("rows");
    if (!rows.is_array() || rows.size() != kGridCount) Fail(label, "the layout needs 20 rows");
    for (std::size_t r = 0; r < rows.size(); ++r) {
      const std::string row = rows[r].get<std::string>();
      // The size counts bytes, so 20 characters with one two-byte UTF-8 letter among them count as
      // 21 and are refused here.
      if (row.size() != kGridCount) Fail(label, "row " + std::to_string(r) + " is not 20 cells: \"" + row + "\"");
      for (std::size_t c = 0; c < row.size(); ++c) {
        if (kCodes.find(row[c]) == std::string_view::npos) {
          Fail(label, std::string("unknown cell '") + row[c] + "' at column " + std::to_string(c) + ", row " +
                          std::to_string(r));
        }
      }
      land.rows[r] = row;
    }
    lands.push_back(std::move(land));
  }
  return lands;
}

bool IsWallCode(char code) {
  return kWallCodes.find(code) != std::string_view::npos;
}

glm::vec4 ColourOfCode(char code) {
  using namespace game::cell_color;
  // Walls are tested first, so the house and city-wall codes never reach the switch. Of the
  // accepted characters, only '.' and ',' fall through to the default.
  if (IsWallCode(code)) return kWall;
  switch (code) {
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
    case '=':
      return kKeptFree;
    case 'K':
      return kKeptFreeOpen;
    default:
      return kOpen;
  }
}

std::vector<game::MapGridData> GridOf(const Land& land) {
  std::vector<game::MapGridData> grid;
  grid.reserve(kGridCount * kGridCount);
  for (int r = 0; r < kGridCount; ++r) {
    for (int c = 0; c < kGridCount; ++c) {
      // The position is (column, row), and the cell's index in the list is row * 20 + column:
      // column 3, row 2 is entry 43.
      grid.push_back({{static_cast<float>(c), static_cast<float>(r)}, ColourOfCode(land.At(c, r))});
    }
  }
  return grid;
}

// Scans row by row and flood-fills from each unvisited city cell. The group found is then sorted
// into grey, gate and white cells, and the next number is given only if the group is kept.
std::vector<game::MapCityData> CitiesOf(const Land& land) {
  auto isCity = [&](int c, int r) {
    return c >= 0 && r >= 0 && c < kGridCount && r < kGridCount &&
           kCityCodes.find(land.At(c, r)) != std::string_view::npos;
  };
  // Shared by all groups, so a cell belongs to one group at most and a finished group is not
  // started again from another of its cells.
  std::set<std::pair<int, int>> seen;
  std::vector<game::MapCityData> cities;
  for (int r = 0; r < kGridCount; ++r) {
    for (int c = 0; c < kGridCount; ++c) {
      if (!isCity(c, r) || seen.contains({c, r})) continue;
      std::set<std::pair<int, int>> group;  // ordered by column, then row; re-sorted below
      std::deque<std::pair<int, int>> open{{c, r}};
      seen.insert({c, r});
      while (!open.empty()) {
        const auto [x, y] = open.front();
        open.pop_front();
        group.insert({x, y});
        for (const auto& [dx, dy] : {std::pair{1, 0}, std::pair{-1, 0}, std::pair{0, 1}, std::pair{0, -1}}) {
          // A neighbour is marked when it is queued, not when it is taken out, so a cell reached
          // from two sides enters the queue once.
          if (isCity(x + dx, y + dy) && seen.insert({x + dx, y + dy}).second) open.push_back({x + dx, y + dy});
        }
      }
      game::MapCityData city;
      city.mapID = land.id;
      // Groups dropped below are not added to the list, so numbers have no gaps: a city, a lone
      // house and another city give 0 and 1.
      city.cityID = static_cast<int>(cities.size());
      // Holds (row, column), the reverse of the group's pairs, so that iterating it goes row by
      // row. As a set it also keeps a cell that touches several city cells from being listed
      // twice.
      std::set<std::pair<int, int>> white;
      // Walking the grid again, instead of the group, puts the grey and gate cells in row order,
      // whatever order the fill found them in.
      for (int y = 0; y < kGridCount; ++y) {
        for (int x = 0; x < kGridCount; ++x) {
          if (group.contains({x, y})) {
            const char code = land.At(x, y);
            const glm::vec2 cell{static_cast<float>(x), static_cast<float>(y)};
            if (code == ':') city.grayGrid.push_back(cell);
            if (code == '+' || code == '!') city.gateGrid.push_back({cell, ColourOfCode(code)});
            continue;
          }
          const char code = land.At(x, y);
          // Cells kept free ('=' and 'K') and treasury cells do not count as surroundings, even
          // right beside a city. An open cell between two cities is listed for both.
          if (code != '.' && code != ',') continue;
          for (int dy = -1; dy <= 1; ++dy) {
            for (int dx = -1; dx <= 1; ++dx) {
              if (group.contains({x + dx, y + dy})) white.insert({y, x});
            }
          }
        }
      }
      if (city.grayGrid.empty()) continue;  // houses standing on their own are no city
      for (const auto& [y, x] : white) city.whiteGrid.push_back({static_cast<float>(x), static_cast<float>(y)});
      cities.push_back(std::move(city));
    }
  }
  return cities;
}

game::MapData RecordOf(const Land& land) {
  game::MapData record;
  record.id = land.id;
  record.name = land.name;
  // Counting the cities actually found keeps the record in step with the city files, which come
  // from the same function.
  record.cityCount = static_cast<int>(CitiesOf(land).size());
  record.spriteName = land.spriteName;
  return record;
}

}  // namespace qf::landgen
