// Every land the game ships: its grid, cities and treasury sites are consistent, it offers enough
// cells for a level, its navigation mesh reaches every cell a character may be placed on, and
// what the player sees stands where the obstacle boxes are.

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/nav/NavigationSystem.h"
#include "engine/render/MeshRenderer.h"
#include "engine/resources/ResourceStore.h"
#include "engine/resources/Template.h"
#include "game/world/GridGeometry.h"
#include "game/world/LevelPopulation.h"
#include "tests/game_lands/LandFixture.h"

namespace game::lands_test {
namespace {

// The grid of a land is the measure for everything else here. One half reads the shipped records
// and compares cities, gates and treasury sites with the cell colours, then counts the cells left
// for characters. The other half builds the land's colliders or its terrain in an engine and
// compares the navigation mesh and the visible pieces with the same cells. A cell is given as
// column and row, and in the world it is 15 units wide. Both halves run once for each land.
class LandData_ : public ::testing::TestWithParam<int> {
 protected:
  LandData_() : land(ReadLand(GetParam())) {}
  LandData land;
};

TEST_P(LandData_, TheRecordNamesTheLandAndItsPicture) {
  EXPECT_EQ(land.record.id, GetParam());
  EXPECT_FALSE(land.record.name.empty());
  // ReadLand loads the cities from the list of paths and ignores this count, so a mismatch would
  // otherwise go unnoticed.
  EXPECT_EQ(land.record.cityCount,
            static_cast<int>(PathData::mapCityDataDoubleArr[static_cast<std::size_t>(GetParam())].size()));
  EXPECT_TRUE(qf::ResourceStore::Instance().Exists("Texture/Map/" + land.record.spriteName)) << land.record.spriteName;
}

TEST_P(LandData_, TheGridHasEveryCellOnceInOrderWithAKnownColour) {
  // `At` indexes the grid without a bounds check, so a grid that is not 20 by 20 must stop the
  // test here.
  ASSERT_EQ(land.grid.size(), 400u);
  using namespace cell_color;
  const glm::vec4 known[] = {kOpen,          kCityInterior,  kGateNorthSouth, kGateEastWest,
                             kTreasuryNorth, kTreasurySouth, kTreasuryEast,   kTreasuryWest,
                             kWall,          kKeptFree,      kKeptFreeOpen};
  for (int r = 0; r < kGridCount; ++r) {
    for (int c = 0; c < kGridCount; ++c) {
      const MapGridData& cell = land.At(c, r);
      // `At` computes the index as row * 20 + column: the cell at column 3, row 2 is entry 43 and
      // must carry that position. Otherwise every lookup by column and row would read the wrong
      // cell.
      ASSERT_EQ(cell.pos, glm::vec2(static_cast<float>(c), static_cast<float>(r))) << "cells are listed row by row";
      EXPECT_TRUE(std::any_of(std::begin(known), std::end(known),
                              [&](const glm::vec4& k) { return ExactColorMatch(cell.color, k); }))
          << "cell " << c << "_" << r;
    }
  }
  // The outer ring is walled: nobody stands at the edge of the floor.
  for (int i = 0; i < kGridCount; ++i) {
    // One pass covers all four edges, since `i` serves as the column for the top and bottom rows
    // and as the row for the two side columns.
    EXPECT_TRUE(land.WallAt(i, 0) && land.WallAt(i, kGridCount - 1) && land.WallAt(0, i) &&
                land.WallAt(kGridCount - 1, i))
        << i;
  }
}

TEST_P(LandData_, CitiesAgreeWithTheGridAndDoNotShareCells) {
  // `claimed` gathers the cells of all cities, `own` those of the current one. A cell repeated
  // within a city is absorbed by `own`, so the insert at the end of the loop fails only when two
  // cities share a cell.
  std::set<std::pair<int, int>> claimed;
  for (std::size_t k = 0; k < land.cities.size(); ++k) {
    const MapCityData& city = land.cities[k];
    SCOPED_TRACE("city " + std::to_string(k));
    EXPECT_EQ(city.mapID, GetParam());
    // A city's number is its position in the land's list, counted from 0.
    EXPECT_EQ(city.cityID, static_cast<int>(k));
    EXPECT_FALSE(city.grayGrid.empty());
    EXPECT_FALSE(city.whiteGrid.empty());
    EXPECT_FALSE(city.gateGrid.empty());
    std::set<std::pair<int, int>> own;
    for (const glm::vec2& g : city.grayGrid) {
      EXPECT_TRUE(ExactColorMatch(land.At(CellOf(g).first, CellOf(g).second).color, cell_color::kCityInterior));
      own.insert(CellOf(g));
    }
    for (const MapGridData& gate : city.gateGrid) {
      const auto [c, r] = CellOf(gate.pos);
      // The gate's colour is stored both in the city and in the grid, and the two must agree.
      EXPECT_TRUE(ExactColorMatch(land.At(c, r).color, gate.color)) << "gate " << c << "_" << r;
      // A gate stands in its wall and lets people through it.
      const bool northSouthWall = Approximate(gate.color, cell_color::kGateNorthSouth);
      EXPECT_TRUE(northSouthWall || Approximate(gate.color, cell_color::kGateEastWest));
      if (northSouthWall) {
        // People pass such a gate along the column. At column 5, row 8 the walls must be at 4_8
        // and 6_8, while 5_7 and 5_9 must be free. WallAt counts cells outside the grid as wall,
        // so a gate cannot open onto the edge of the land.
        EXPECT_TRUE(land.WallAt(c - 1, r) && land.WallAt(c + 1, r) && !land.WallAt(c, r - 1) && !land.WallAt(c, r + 1))
            << "gate " << c << "_" << r;
      } else {
        // The same check turned by a quarter: walls above and below, a free passage to both sides.
        EXPECT_TRUE(land.WallAt(c, r - 1) && land.WallAt(c, r + 1) && !land.WallAt(c - 1, r) && !land.WallAt(c + 1, r))
            << "gate " << c << "_" << r;
      }
      own.insert({c, r});
    }
    for (const glm::vec2& w : city.whiteGrid) {
      const auto [c, r] = CellOf(w);
      EXPECT_TRUE(ExactColorMatch(land.At(c, r).color, cell_color::kOpen)) << "white " << c << "_" << r;
      // One of the eight neighbours has to be a wall or a cell this city already has. Inside is
      // asked first because WallAt would call a place beyond the grid a wall, and any cell at the
      // edge would then pass.
      bool nearCity = false;
      for (int dr = -1; dr <= 1; ++dr)
        for (int dc = -1; dc <= 1; ++dc)
          nearCity = nearCity || (land.Inside(c + dc, r + dr) && land.WallAt(c + dc, r + dr)) ||
                     own.contains({c + dc, r + dr});
      EXPECT_TRUE(nearCity) << "white " << c << "_" << r << " lies beside the city";
      // The cell is added after its own check, since the search includes the cell itself and would
      // find it. Later surrounding cells may then count this one as their neighbour, so the
      // surroundings can be more than one cell deep.
      own.insert({c, r});
    }
    for (const auto& cell : own) EXPECT_TRUE(claimed.insert(cell).second) << cell.first << "_" << cell.second;
  }
}

TEST_P(LandData_, TreasurySitesOpenOntoACellTheirGuardsCanStandOn) {
  int sites = 0;
  for (const MapGridData& cell : land.grid) {
    const TreasuryDoor door = TreasuryDoorFor(cell.color);
    if (door == TreasuryDoor::none) continue;
    ++sites;
    // The guards' cell is one step out of the door. Rows grow southwards, so a northern door at
    // 5_8 leads to 5_7 and a southern one to 5_9. Sites without a door were skipped above, which
    // leaves west for the default.
    auto [c, r] = CellOf(cell.pos);
    switch (door) {
      case TreasuryDoor::north:
        --r;
        break;
      case TreasuryDoor::south:
        ++r;
        break;
      case TreasuryDoor::east:
        ++c;
        break;
      default:
        --c;
        break;
    }
    // This must stop the test, because the lookup that follows does not check its range.
    ASSERT_TRUE(land.Inside(c, r));
    EXPECT_TRUE(IsPopulationCandidate(land.At(c, r))) << "the guards' cell " << c << "_" << r;
  }
  EXPECT_GE(sites, 1) << "a treasury raid can be drawn on every land";
}

TEST_P(LandData_, ThereAreCellsForEveryoneEvenWhenASettlementIsTakenOut) {
  const std::vector<MapGridData> candidates = PopulationCandidates(land.grid);
  EXPECT_GE(candidates.size(), kCellsALevelNeeds);
  // The settlement events take the drawn city's interior, gates and surroundings out.
  for (const MapCityData& city : land.cities) {
    // The set starts anew for each city, as a level loses the cells of one settlement and not of
    // all.
    std::set<std::pair<int, int>> taken;
    for (const glm::vec2& g : city.grayGrid) taken.insert(CellOf(g));
    for (const glm::vec2& w : city.whiteGrid) taken.insert(CellOf(w));
    for (const MapGridData& gate : city.gateGrid) taken.insert(CellOf(gate.pos));
    // The count runs over the candidates, so taken cells on which nobody could be placed anyway do
    // not lower it.
    const auto left = std::count_if(candidates.begin(), candidates.end(),
                                    [&](const MapGridData& cell) { return !taken.contains(CellOf(cell.pos)); });
    EXPECT_GE(static_cast<std::size_t>(left), kCellsALevelNeeds) << "city " << city.cityID;
  }
}

INSTANTIATE_TEST_SUITE_P(Lands, LandData_, ::testing::Range(0, kLands),
                         [](const auto& info) { return "Land" + std::to_string(info.param); });

class LandMap : public LandEngineFixture, public ::testing::WithParamInterface<int> {};

TEST_P(LandMap, TheNavigationMeshReachesEveryCellACharacterMayStandOnAndNoWall) {
  const LandData land = ReadLand(GetParam());
  // The mesh asked for below comes from this call, and its cell size of 15 must match the one
  // given to CellCentre.
  gm().CreateMapCollider(GetParam(), 15.0f, 20.0f);
  const qf::NavigationSystem& nav = engine.Service<qf::NavigationSystem>();
  ASSERT_TRUE(nav.HasNavMesh());
  const std::vector<MapGridData> candidates = PopulationCandidates(land.grid);
  // All paths start from this one cell. If it is joined to each of the other candidates, they are
  // joined to one another through it.
  const qf::Vec3 start = CellCentre(candidates.front().pos, 15.0f);
  int unreached = 0;
  for (const MapGridData& cell : land.grid) {
    const qf::Vec3 centre = CellCentre(cell.pos, 15.0f);
    qf::Vec3 onMesh;
    const bool found = nav.FindNearest(centre, onMesh);
    if (IsWallCell(cell)) {
      // The nearest point may be found on the floor of a neighbouring cell, so finding one is no
      // error in itself. It is wrong only within 1 unit of the wall's centre, which would mean
      // that the wall can be walked on.
      EXPECT_FALSE(found && glm::distance(onMesh, centre) < 1.0f)
          << "wall " << cell.pos.x << "_" << cell.pos.y << " at " << onMesh.x << "," << onMesh.y << "," << onMesh.z;
      continue;
    }
    if (!IsPopulationCandidate(cell)) continue;
    ASSERT_TRUE(found) << "cell " << cell.pos.x << "_" << cell.pos.y << " is not on the mesh";
    EXPECT_LT(glm::distance(onMesh, centre), 0.5f) << "cell " << cell.pos.x << "_" << cell.pos.y;
    // A partial path, which stops short of the cell, counts as unreached.
    if (nav.CalculatePath(start, centre) != qf::NavPathStatus::Complete) {
      ++unreached;
      // The failure does not end the test, so one run names all the cells that are cut off.
      ADD_FAILURE() << "cell " << cell.pos.x << "_" << cell.pos.y << " cannot be reached from the others";
    }
  }
  EXPECT_EQ(unreached, 0);
}

// What the player sees stands where the obstacle boxes are: every wall cell shows something, and
// nothing taller than a step stands on a cell people walk, but for a gate's posts and roof over
// its passage and a plaza's stele and lanterns.
TEST_P(LandMap, TheTerrainShowsEveryWallAndNothingTallWherePeopleWalk) {
  const LandData land = ReadLand(GetParam());
  qf::GameObject* buildings = qf::Instantiate(PathData::TerrainMapPathPrefix + std::to_string(GetParam()), nullptr);
  ASSERT_NE(buildings, nullptr);
  std::map<std::pair<int, int>, int> shown;
  const std::set<std::string> overWalkable{"Gatepost", "Lintel", "Roof", "Plaque", "Stele", "Lantern"};
  for (qf::MeshRenderer* piece : buildings->GetComponentsInChildren<qf::MeshRenderer>()) {
    const qf::Vec3 at = piece->transform().position();
    // Rows run towards negative z, hence the sign. Rounding gives a piece to the cell whose centre
    // is nearest: x 44 and z -31 give 2.93 and 2.07, so column 3, row 2.
    const int c = static_cast<int>(std::lround(at.x / 15.0f)), r = static_cast<int>(std::lround(-at.z / 15.0f));
    if (!land.Inside(c, r)) continue;
    ++shown[{c, r}];
    // The kind is the name up to the first space. Without a space `find` returns npos, and
    // `substr` then keeps the whole name.
    const std::string kind = piece->gameObject()->name.substr(0, piece->gameObject()->name.find(' '));
    // The position is taken as the middle of the piece, so half the scaled height is added: a
    // piece 2 high centred at 1 reaches up to 2.
    const float top = at.y + piece->size.y * piece->transform().lossyScale().y * 0.5f;
    if (!land.WallAt(c, r) && top > 1.2f) {
      EXPECT_TRUE(overWalkable.contains(kind))
          << piece->gameObject()->name << " stands " << top << " high on " << c << "_" << r;
    }
  }
  for (const MapGridData& cell : land.grid) {
    if (!IsWallCell(cell)) continue;
    // The index operator adds a zero for a cell with no piece, so a bare wall fails this check and
    // does not throw.
    EXPECT_GT(shown[CellOf(cell.pos)], 0) << "wall " << cell.pos.x << "_" << cell.pos.y << " is invisible";
  }
}

// The end of the range is left out, so the lands run from 0 to 9, and the names carry the same
// numbers as those of the data tests.
INSTANTIATE_TEST_SUITE_P(Lands, LandMap, ::testing::Range(0, kLands),
                         [](const auto& info) { return "Land" + std::to_string(info.param); });

}  // namespace
}  // namespace game::lands_test
