// The population rules on small hand-made grids; the shipped lands are checked in tests/game_lands.

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "game/world/LevelPopulation.h"
#include "game/world/MapCellColor.h"

namespace game {
namespace {

MapGridData Cell(float c, float r, glm::vec4 color = cell_color::kOpen) {
  return MapGridData{{c, r}, color};
}

// An open grid of side n, walls on the given cells.
std::vector<MapGridData> OpenGrid(int n) {
  std::vector<MapGridData> grid;
  // Rows are the outer loop, so cell (c, r) is entry r * n + c; on a side of 20, cell (5, 5) is
  // entry 105.
  for (int r = 0; r < n; ++r)
    for (int c = 0; c < n; ++c) grid.push_back(Cell(static_cast<float>(c), static_cast<float>(r)));
  return grid;
}

class PopulationRulesTest : public ::testing::Test {
 protected:
  // The generator is shared by the whole process, so it is seeded anew for each test; the sets of
  // drawn names and quadrants then do not depend on which tests ran before.
  PopulationRulesTest() { qf::Random::InitState(777); }
};

TEST_F(PopulationRulesTest, CandidatesAreTheCellsNotWalledOrKeptFreeInFileOrder) {
  const std::vector<MapGridData> grid = {
      Cell(0, 0, cell_color::kWall),         Cell(1, 0),
      Cell(2, 0, cell_color::kKeptFree),     Cell(3, 0, cell_color::kCityInterior),
      Cell(0, 1, cell_color::kKeptFreeOpen), Cell(1, 1, cell_color::kTreasuryWest),
      Cell(2, 1, cell_color::kGateEastWest), Cell(3, 1, {0.749999f, 0.75f, 0.25f, 1.0f})};
  const std::vector<MapGridData> candidates = PopulationCandidates(grid);
  // Interior, treasury and gate cells stay candidates along with open ones. The last cell, with a
  // red of 0.749999, is still left out; a colour test demanding exactly 0.75 would let it in.
  EXPECT_EQ(candidates, (std::vector<MapGridData>{grid[1], grid[3], grid[5], grid[6]}));
}

TEST_F(PopulationRulesTest, MemberIStandsInTheIthBandAroundTheCellCentre) {
  const float L = 15.0f;
  const glm::vec2 cell{2.0f, 3.0f};
  for (int i = 0; i < 3; ++i) {
    // With L = 15 a band is 1.25 wide: member 0 lies 0 to 1.25 from the centre on each axis,
    // member 1 lies 1.25 to 2.5 and member 2 lies 2.5 to 3.75. Bands of different members meet
    // only at their edges, which keeps a team's members apart.
    const float a = static_cast<float>(i) * L / 12.0f, b = static_cast<float>(i + 1) * L / 12.0f;
    std::set<int> quadrants;
    for (int draw = 0; draw < 400; ++draw) {
      const glm::vec3 p = RandomLevelCharacterPosition(cell, L, i);
      // Columns run along +x and rows along -z, so the centre of cell (2, 3) is x = 30, z = -45.
      // The sign of z is turned back before the row offset is measured.
      const float dx = p.x - 30.0f, dy = -p.z - 45.0f;
      ASSERT_EQ(p.y, 1.0f);
      ASSERT_GE(std::abs(dx), a - 1e-4f) << i;
      ASSERT_LE(std::abs(dx), b + 1e-4f) << i;
      ASSERT_GE(std::abs(dy), a - 1e-4f) << i;
      ASSERT_LE(std::abs(dy), b + 1e-4f) << i;
      // Bit 0 holds the sign of dx and bit 1 that of dy, giving four values, one per quadrant.
      quadrants.insert((dx >= 0 ? 1 : 0) + (dy >= 0 ? 2 : 0));
    }
    EXPECT_EQ(quadrants.size(), 4u) << "member " << i << " is seen in every quadrant";
  }
  // The leader of cell (2, 3) on 15-unit cells.
  for (int draw = 0; draw < 200; ++draw) {
    const glm::vec3 p = RandomLevelCharacterPosition(cell, L, 0);
    ASSERT_GE(p.x, 28.75f);
    ASSERT_LE(p.x, 31.25f);
    ASSERT_GE(p.z, -46.25f);
    ASSERT_LE(p.z, -43.75f);
  }
}

TEST_F(PopulationRulesTest, EnemyTemplatesOpenWithTheWins) {
  struct Case {
    int wins;
    int highest;
  };
  for (const Case& c : {Case{0, 3}, Case{1, 4}, Case{2, 5}, Case{3, 5}, Case{9, 5}, Case{10, 6}, Case{25, 6}}) {
    // The highest number starts at 3, gains one at the first and second win, and reaches 6 only at
    // the tenth.
    EXPECT_EQ(HighestEnemyTemplateNumber(c.wins, 6), c.highest) << c.wins;
    std::set<std::string> names;
    for (int draw = 0; draw < 500; ++draw) names.insert(RandomEnemyName(CharacterKind::normal, c.wins, 6, 7));
    std::set<std::string> expected;
    for (int n = 1; n <= c.highest; ++n) expected.insert("Enemy_" + std::to_string(n));
    // Comparing whole sets catches both a template that opens too early and one that is never
    // drawn; 500 draws over at most six names make a chance miss negligible.
    EXPECT_EQ(names, expected) << c.wins << " wins";
  }
  // Bosses and characters draw from all seven Boss templates even at 0 wins, so the wins do not
  // limit them.
  for (CharacterKind kind : {CharacterKind::boss, CharacterKind::character}) {
    std::set<std::string> names;
    for (int draw = 0; draw < 500; ++draw) names.insert(RandomEnemyName(kind, 0, 6, 7));
    std::set<std::string> expected;
    for (int n = 1; n <= 7; ++n) expected.insert("Boss_" + std::to_string(n));
    EXPECT_EQ(names, expected);
  }
  // Captains and elite members are named like normal members.
  for (CharacterKind kind : {CharacterKind::captain, CharacterKind::elite}) {
    EXPECT_EQ(RandomEnemyName(kind, 0, 6, 7).rfind("Enemy_", 0), 0u);
  }
}

TEST_F(PopulationRulesTest, TheBossFilterRemovesNearCellsWhileThreeAreLeft) {
  const glm::vec2 player{0.0f, 0.0f};
  struct Case {
    const char* name;
    std::vector<MapGridData> candidates;
    std::vector<MapGridData> left;
  };
  // Distances from the player at (0, 0) are about 1.4, 5 and 9.8 for the near cells and 10, 11.3
  // and 26.9 for the far ones, so near3 and far1 lie just on either side of the limit of 10.
  const MapGridData near1 = Cell(1, 1), near2 = Cell(3, 4), near3 = Cell(9, 4), far1 = Cell(10, 0), far2 = Cell(8, 8),
                    far3 = Cell(19, 19);
  // A near cell is removed only while at least three cells remain. In the second case, near1 goes
  // (4 to 3), near2 goes (3 to 2), and near3 then stays although it is too close. The first case
  // has two near cells side by side, which a loop that skips the entry after a removal would get
  // wrong.
  const Case cases[] = {
      {"two near cells in a row both go", {near1, near2, far1, far2, far3}, {far1, far2, far3}},
      {"the third near cell stays once only two would be left", {near1, near2, near3, far1}, {near3, far1}},
      {"with two cells nothing goes", {near1, near2}, {near1, near2}},
      {"exactly 10 cells away is far enough", {far1, near1, far2}, {far1, far2}},
      {"no near cell", {far1, far2, far3}, {far1, far2, far3}},
  };
  for (const Case& c : cases) {
    std::vector<MapGridData> candidates = c.candidates;
    RemoveCellsNearPlayer(candidates, player);
    EXPECT_EQ(candidates, c.left) << c.name;
  }
}

TEST_F(PopulationRulesTest, StandardPopulationPlacesEveryoneOnTheirOwnCellInOrder) {
  const std::vector<MapGridData> grid = OpenGrid(20);
  for (int seed = 1; seed <= 20; ++seed) {
    qf::Random::InitState(static_cast<std::uint32_t>(seed));
    std::vector<MapGridData> candidates = PopulationCandidates(grid);
    // An event took cell (5, 5) and placed a team of one member before the standard population.
    std::erase(candidates, Cell(5, 5));
    // Slot 0 exists before the call because it is kept for the boss's team; the event's team
    // therefore takes index 1, and the standard teams are appended from index 2.
    std::vector<CharacterTeamData> teams(1);
    teams.push_back(CharacterTeamData{1, 0, 1, {5.0f, 5.0f}, false});
    std::vector<LevelCharacterIData> characters(1);
    characters[0].name = "Enemy_1";
    const PopulationRules rules{15.0f, 0, 6, 7};
    PlaceStandardPopulation(candidates, teams, characters, rules);

    // The minimum is the event's character, the player, one member for each of at least 8 + 3
    // teams, and the boss.
    ASSERT_GE(characters.size(), 1u + 1 + 11 + 1);
    for (std::size_t i = 0; i < characters.size(); ++i) ASSERT_EQ(characters[i].id, static_cast<int>(i));
    EXPECT_EQ(characters[0].name, "Enemy_1") << "the event's character stays first";
    EXPECT_EQ(characters[1].name, "Player");
    EXPECT_EQ(characters[1].characterCamp, CharacterCamp::myself);
    EXPECT_EQ(characters.back().characterKind, CharacterKind::boss);
    EXPECT_EQ(characters.back().teamID, 0);

    // Teams: 0 the boss, 1 the event's, then 8-12 normal and 3-4 elite, each with its index as id.
    ASSERT_EQ(teams[0], (CharacterTeamData{0, 0, 1, teams[0].grid0, true}));
    EXPECT_EQ(teams[1].grid0, glm::vec2(5.0f, 5.0f));
    int normal = 0, elite = 0;
    std::set<std::pair<float, float>> cells{{5.0f, 5.0f}, {teams[0].grid0.x, teams[0].grid0.y}};
    for (std::size_t t = 2; t < teams.size(); ++t) {
      EXPECT_EQ(teams[t].teamID, static_cast<int>(t));
      EXPECT_EQ(teams[t].captainID, 0);
      EXPECT_GE(teams[t].enemyCount, 1);
      EXPECT_LE(teams[t].enemyCount, 3);
      (teams[t].captainIsCharacter ? elite : normal) += 1;
      // The counter is raised before this check, so an elite team passes by its own flag and only
      // a normal team after it fails.
      EXPECT_FALSE(elite > 0 && !teams[t].captainIsCharacter) << "elite teams come after the normal ones";
      cells.insert({teams[t].grid0.x, teams[t].grid0.y});
    }
    EXPECT_GE(normal, 8);
    EXPECT_LE(normal, 12);
    EXPECT_GE(elite, 3);
    EXPECT_LE(elite, 4);
    // Members follow their teams in order; each team's first member leads it.
    std::size_t next = 2;
    for (std::size_t t = 2; t < teams.size(); ++t) {
      for (int i = 0; i < teams[t].enemyCount; ++i, ++next) {
        // Entries 0 and 1 are the event's character and the player, so team members start at 2.
        // The bound stops short of the boss in the last entry.
        ASSERT_LT(next, characters.size() - 1);
        const LevelCharacterIData& member = characters[next];
        EXPECT_EQ(member.teamID, teams[t].teamID);
        EXPECT_EQ(member.characterCamp, CharacterCamp::enemy);
        const CharacterKind leader = teams[t].captainIsCharacter ? CharacterKind::character : CharacterKind::captain;
        EXPECT_EQ(member.characterKind, i == 0 ? leader : CharacterKind::normal);
        const glm::vec2 onCell{member.position.x / 15.0f, -member.position.z / 15.0f};
        // The outermost member is at most 3.75 / 15 = 0.25 of a cell off on each axis, or 0.354
        // along the diagonal, just under the limit.
        EXPECT_LT(glm::distance(onCell, teams[t].grid0), 0.36f) << "members stand on their team's cell";
      }
    }
    EXPECT_EQ(next, characters.size() - 1) << "the boss is the last entry";
    // Player, teams and boss on distinct cells, all taken out of the candidates.
    const glm::vec2 playerCell = glm::round(glm::vec2(characters[1].position.x, -characters[1].position.z) / 15.0f);
    cells.insert({playerCell.x, playerCell.y});
    // The set holds one cell per team, the boss's and the event's included, plus the player's.
    // With 8 normal and 3 elite teams that is 13 + 1 = 14; any shared cell would make it smaller.
    EXPECT_EQ(cells.size(), teams.size() + 1);
    for (const auto& [c, r] : cells) EXPECT_EQ(std::count(candidates.begin(), candidates.end(), Cell(c, r)), 0);
    EXPECT_GE(glm::distance(teams[0].grid0, playerCell), 10.0f) << "the boss stands far from the player";
  }
}

TEST_F(PopulationRulesTest, AGridWithTooFewCellsIsReportedNotOverrun) {
  // Even the smallest population needs 13 cells: one for the player, eleven for teams and one for
  // the boss. Nine must therefore run out, whatever is drawn.
  std::vector<MapGridData> candidates = PopulationCandidates(OpenGrid(3));  // 9 cells
  std::vector<CharacterTeamData> teams(1);
  std::vector<LevelCharacterIData> characters;
  try {
    PlaceStandardPopulation(candidates, teams, characters, PopulationRules{});
    FAIL() << "nine cells cannot hold a level";
  } catch (const PopulationError& e) {
    EXPECT_NE(std::string(e.what()).find("no free cell is left for"), std::string::npos) << e.what();
  }
}

}  // namespace
}  // namespace game
