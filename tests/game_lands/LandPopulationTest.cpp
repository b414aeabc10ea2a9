// Levels populated on every shipped land, over many seeds: everyone on a cell of their own where a
// character may stand, the team counts and order the level needs, the boss far from the player.

#include <cmath>
#include <map>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/Random.h"
#include "game/core/EventCenter.h"
#include "game/core/LevelPopulationEvent.h"
#include "game/world/LevelPopulation.h"
#include "tests/game_lands/LandFixture.h"

namespace game::lands_test {
namespace {

// Generates level populations on each shipped land from fixed random seeds and checks the
// character list against the team list built in the same call. Entries are matched to teams by
// walking both lists in step, and world positions are turned back into grid cells so they can be
// compared with a team's cell. A second test lets an event listener remove cells first and asks
// only that generation still succeeds. The generator is seeded before each generation, so a
// failing seed can be replayed alone.
constexpr int kSeeds = 25;

// Rounds to the nearest cell centre, with cells 15 units apart and rows running towards negative
// z. For example x 30, z -45 gives column 2, row 3. Height is ignored.
std::pair<int, int> CellUnder(const glm::vec3& position) {
  return {static_cast<int>(std::lround(position.x / 15.0f)), static_cast<int>(std::lround(-position.z / 15.0f))};
}

class LandPopulation : public LandEngineFixture, public ::testing::WithParamInterface<int> {};

TEST_P(LandPopulation, EveryLevelHasItsTeamsOnCellsOfTheirOwnAndTheBossFarFromThePlayer) {
  const LandData land = ReadLand(GetParam());
  for (int seed = 1; seed <= kSeeds; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    qf::Random::InitState(static_cast<std::uint32_t>(seed));
    const std::vector<LevelCharacterIData> characters = gm().CreateLevelCharacterIData(land.record);
    const std::vector<CharacterTeamData>& teams = gm().enemyTeamDataList;

    // The order of entries: the player, the normal teams' members, the elite teams', the boss.
    ASSERT_GE(characters.size(), 1u + 8 + 3 + 1);
    EXPECT_EQ(characters.front().name, "Player");
    EXPECT_EQ(characters.front().characterCamp, CharacterCamp::myself);
    EXPECT_EQ(characters.back().characterKind, CharacterKind::boss);
    EXPECT_EQ(characters.back().name.rfind("Boss_", 0), 0u);
    int normal = 0, elite = 0;
    std::size_t next = 1;
    // Starts at 1 because team 0 is the boss's, whose entry is last in the character list and is
    // checked after the loop.
    for (std::size_t t = 1; t < teams.size(); ++t) {
      const CharacterTeamData& team = teams[t];
      EXPECT_EQ(team.teamID, static_cast<int>(t));
      ++(team.captainIsCharacter ? elite : normal);
      if (!team.captainIsCharacter) {
        EXPECT_EQ(elite, 0) << "elite teams follow the normal ones";
      }
      for (int i = 0; i < team.enemyCount; ++i, ++next) {
        // Stops the test before the index reaches the boss's entry, or runs past the end, when the
        // teams claim more members than were created.
        ASSERT_LT(next, characters.size() - 1);
        EXPECT_EQ(characters[next].teamID, team.teamID);
        EXPECT_EQ(CellUnder(characters[next].position), CellOf(team.grid0)) << characters[next].name;
      }
    }
    // Equality means the teams account for all the entries between the player and the boss, with
    // none left over.
    EXPECT_EQ(next, characters.size() - 1);
    EXPECT_GE(normal, 8);
    EXPECT_LE(normal, 12);
    EXPECT_GE(elite, 3);
    EXPECT_LE(elite, 4);
    ASSERT_EQ(teams[0].teamID, 0);
    EXPECT_EQ(teams[0].enemyCount, 1);
    EXPECT_TRUE(teams[0].captainIsCharacter);
    EXPECT_EQ(CellUnder(characters.back().position), CellOf(teams[0].grid0));

    // Distinct cells, each one a character may stand on.
    std::set<std::pair<int, int>> cells;
    for (const CharacterTeamData& team : teams) EXPECT_TRUE(cells.insert(CellOf(team.grid0)).second);
    const std::pair<int, int> player = CellUnder(characters.front().position);
    EXPECT_TRUE(cells.insert(player).second) << "the player shares a team's cell";
    for (const auto& [c, r] : cells) {
      EXPECT_TRUE(IsPopulationCandidate(land.At(c, r))) << c << "_" << r;
    }
    // Measured in cells, not world units: 10 cells are 150 units.
    const float distance =
        glm::distance(glm::vec2(static_cast<float>(player.first), static_cast<float>(player.second)), teams[0].grid0);
    EXPECT_GE(distance, 10.0f) << "every land has cells far from any start";
  }
}

// The level's events take up to a dozen cells before the standard population: there are still
// cells for everyone.
TEST_P(LandPopulation, EventsTakingADozenCellsLeaveRoomForEveryone) {
  const LandData land = ReadLand(GetParam());
  // Declared before it is assigned so that the lambda can capture it by reference and unregister
  // itself.
  CreateLevelCharacterIDataListener greedy;
  greedy = CreateLevelCharacterIDataListener([&](std::vector<MapGridData>* cells, std::vector<CharacterTeamData>*,
                                                 std::vector<LevelCharacterIData>*, const MapData*, const MapCityData*,
                                                 float) {
    // The stride of 7 spreads the removals over the list. The size is read anew each time as the
    // list shrinks: from 100 cells, the last step takes index 77 of the 89 left. The list must not
    // run empty, since the remainder needs a size above zero.
    for (int i = 0; i < 12; ++i) cells->erase(cells->begin() + (i * 7) % static_cast<int>(cells->size()));
    EventCenter::RemoveListener(EventName::createLevelCharacterIData, greedy);
  });
  for (int seed = 100; seed < 100 + kSeeds; ++seed) {
    qf::Random::InitState(static_cast<std::uint32_t>(seed));
    // Registered again for each seed because the listener removes itself when it runs.
    EventCenter::AddListener(EventName::createLevelCharacterIData, greedy);
    EXPECT_NO_THROW(gm().CreateLevelCharacterIData(land.record)) << "seed " << seed;
  }
}

INSTANTIATE_TEST_SUITE_P(Lands, LandPopulation, ::testing::Range(0, kLands),
                         [](const auto& info) { return "Land" + std::to_string(info.param); });

}  // namespace
}  // namespace game::lands_test
