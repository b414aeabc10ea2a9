// The game manager's level population: the broadcast that lets events place their people, the
// standard placements after it, the city drawn, and the treasury building.

#include <set>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "game/core/EventCenter.h"
#include "game/core/LevelPopulationEvent.h"
#include "game/world/LevelPopulation.h"
#include "tests/game_core/MapFixture.h"

namespace game {
namespace {

// Supplies a small land on which every level can be populated. Tests that need a game call Init
// themselves and end with ResetInit, while the treasury tests run without either.
class GMPopulationTest : public test::MapFixture {
 protected:
  GMPopulationTest() {
    // 8 x 8, walled round, with a kept-free cell and a treasury site.
    WriteGrid({"########",  //
               "#......#",  //
               "#.k....#",  //
               "#......#",  //
               "#...N..#",  //
               "#......#",  //
               "#....K.#",  //
               "########"});
    map.id = 0;
    map.name = "测试";
  }
  MapData map;
};

// An event that takes the first candidate cell for a team of one.
struct PlacingEvent {
  // One line per broadcast, written before the event changes the lists, so it shows what the
  // manager handed over.
  std::vector<std::string> seen;
  // Kept as a member because removing a listener takes the same object that was added.
  CreateLevelCharacterIDataListener listener;
  MapGridData taken;

  // The callback captures this object's address, so the event must not be moved or destroyed until
  // the broadcast has come and the listener is removed.
  void Listen() {
    listener = CreateLevelCharacterIDataListener(
        [this](std::vector<MapGridData>* cells, std::vector<CharacterTeamData>* teams,
               std::vector<LevelCharacterIData>* characters, const MapData* land, const MapCityData* city, float L) {
          seen.push_back(std::to_string(cells->size()) + " cells, " + std::to_string(teams->size()) + " team, " +
                         std::to_string(characters->size()) + " characters, land " + land->name + ", city " +
                         std::to_string(city->cityID) + ", L " + std::to_string(static_cast<int>(L)));
          taken = cells->front();
          // Takes the cell out of the shared candidates, so that later placements cannot choose it
          // again.
          cells->erase(cells->begin());
          CharacterTeamData team;
          // The number of teams before adding is the index the new team will get. The boss team is
          // already there as 0, so this one becomes 1, and the guard uses the same number to
          // belong to it.
          team.teamID = static_cast<int>(teams->size());
          team.enemyCount = 1;
          team.grid0 = taken.pos;
          teams->push_back(team);
          LevelCharacterIData guard;
          guard.id = static_cast<int>(characters->size());
          guard.name = "Enemy_2";
          guard.teamID = team.teamID;
          guard.gameEvent = GameEventKind::DespoiTtreasury;
          // Grid rows run down while world z runs up, hence the minus sign. With L at 15, cell (1,
          // 1) gives x = 15 and z = -15.
          guard.position = glm::vec3(taken.pos.x * L, 1.0f, -taken.pos.y * L);
          characters->push_back(guard);
          GM::Instance()->eventCharacterTeamDataList.push_back(team);
          // Removes itself after one level, so a second level would not receive these people
          // again.
          EventCenter::RemoveListener(EventName::createLevelCharacterIData, listener);
        });
    EventCenter::AddListener(EventName::createLevelCharacterIData, listener);
  }
};

TEST_F(GMPopulationTest, EventsPlaceTheirPeopleFirstAndTheBossTeamIsStillTeamZero) {
  gm().Init();
  // A leftover team that must be gone afterwards. The final count of 1 is the team added by the
  // event, not this one.
  gm().eventCharacterTeamDataList.push_back(CharacterTeamData{});  // from an earlier level
  PlacingEvent event;
  event.Listen();
  const std::vector<LevelCharacterIData> characters = gm().CreateLevelCharacterIData(map);

  ASSERT_EQ(event.seen.size(), 1u);
  // 36 inner cells, one of them kept free and one kept free open: 34 candidates.
  EXPECT_EQ(event.seen[0].substr(0, event.seen[0].find(", city")), "34 cells, 1 team, 0 characters, land 测试");
  EXPECT_EQ(characters[0].name, "Enemy_2");
  EXPECT_EQ(characters[1].name, "Player");
  EXPECT_EQ(characters.back().characterKind, CharacterKind::boss);
  const std::vector<CharacterTeamData>& teams = gm().enemyTeamDataList;
  EXPECT_EQ(teams[0].enemyCount, 1);
  EXPECT_TRUE(teams[0].captainIsCharacter);
  EXPECT_EQ(teams[1].grid0, event.taken.pos) << "the event's team keeps its index";
  EXPECT_EQ(gm().eventCharacterTeamDataList.size(), 1u) << "the event teams start empty for each level";
  EXPECT_TRUE(logs.Contains("敌人小队数：" + std::to_string(teams.size())));
  for (const LevelCharacterIData& c : characters) {
    // Turns a world position back into a cell by dividing by the cell size and flipping z.
    // Rounding lets a character stand off the centre of its cell.
    const glm::vec2 cell = glm::round(glm::vec2(c.position.x, -c.position.z) / 15.0f);
    EXPECT_NE(cell, glm::vec2(2, 2)) << c.name << " stands on a kept-free cell";
    EXPECT_NE(cell, glm::vec2(5, 6)) << c.name << " stands on a kept-free cell";
    EXPECT_TRUE(cell.x >= 1 && cell.x <= 6 && cell.y >= 1 && cell.y <= 6) << c.name << " stands in a wall";
  }
  gm().ResetInit();
}

TEST_F(GMPopulationTest, OneOfTheLandsCitiesIsDrawnForEachLevel) {
  gm().Init();
  std::set<int> drawn;
  // If the three cities are equally likely, the chance that 30 draws miss one of them is about 1
  // in 64,000.
  for (int level = 0; level < 30; ++level) {
    // If the broadcast did not arrive, -1 would enter the set and fail the comparison.
    int city = -1;
    // Declared first and assigned afterwards, so that the lambda can refer to the listener it has
    // to remove.
    CreateLevelCharacterIDataListener listener;
    listener = CreateLevelCharacterIDataListener([&](std::vector<MapGridData>*, std::vector<CharacterTeamData>*,
                                                     std::vector<LevelCharacterIData>*, const MapData*,
                                                     const MapCityData* c, float) {
      city = c->cityID;
      // Needed in every round: the callback refers to locals of this iteration, which are gone by
      // the next level.
      EventCenter::RemoveListener(EventName::createLevelCharacterIData, listener);
    });
    EventCenter::AddListener(EventName::createLevelCharacterIData, listener);
    gm().CreateLevelCharacterIData(map);
    drawn.insert(city);
  }
  EXPECT_EQ(drawn, (std::set<int>{0, 1, 2})) << "land 0 has three city files";
  gm().ResetInit();
}

TEST_F(GMPopulationTest, TheSameSeedGivesTheSameLevel) {
  gm().Init();
  qf::Random::InitState(99);
  const std::vector<LevelCharacterIData> first = gm().CreateLevelCharacterIData(map);
  // A copy, because the next level rewrites the manager's list.
  const std::vector<CharacterTeamData> firstTeams = gm().enemyTeamDataList;
  // The first level has used up random numbers, so the generator must be set back to the same
  // state before the second.
  qf::Random::InitState(99);
  EXPECT_EQ(gm().CreateLevelCharacterIData(map), first);
  EXPECT_EQ(gm().enemyTeamDataList, firstTeams);
  gm().ResetInit();
}

TEST_F(GMPopulationTest, EnemyNamesFollowTheWinsOfTheGame) {
  gm().Init();
  gm().winCount = 0;
  std::set<std::string> names;
  for (int i = 0; i < 300; ++i) names.insert(gm().RandomEnemyName(CharacterKind::captain));
  EXPECT_EQ(names, (std::set<std::string>{"Enemy_1", "Enemy_2", "Enemy_3"}));
  gm().winCount = 10;
  // The set still holds the three names from the first loop, so six in all means that ten wins
  // bring in exactly three more.
  for (int i = 0; i < 600; ++i) names.insert(gm().RandomEnemyName(CharacterKind::normal));
  EXPECT_EQ(names.size(), 6u);
  // Searching backwards from position 0 can only match at the start, so this tests for the prefix.
  EXPECT_EQ(gm().RandomEnemyName(CharacterKind::character).rfind("Boss_", 0), 0u);
  gm().ResetInit();
}

TEST_F(GMPopulationTest, TheTreasuryStandsOnItsSiteWithItsDoorTurnedByTheCellColour) {
  // Written in this test and not in the fixture, because the next test needs the template to be
  // absent.
  WriteResource("Prefab/Treasury.json", R"({"name": "Treasury", "children": [{"name": "Door"}]})");
  struct Case {
    glm::vec4 colour;
    float yaw;
    const char* log;
  };
  // The west case uses a literal colour instead of a named constant. An open cell matches no side:
  // the building is still created, unturned, and the log says so.
  const Case cases[] = {{cell_color::kTreasuryNorth, 0.0f, "宝库门在北侧"},
                        {cell_color::kTreasurySouth, 180.0f, "宝库门在南侧"},
                        {cell_color::kTreasuryEast, 90.0f, "宝库门在东侧"},
                        {{0.26f, 0.24f, 0.01f, 1.0f}, 270.0f, "宝库门在西侧"},
                        {cell_color::kOpen, 0.0f, "宝库没有找到方向"}};
  for (const Case& c : cases) {
    // Otherwise a message from an earlier case could satisfy the check for this one.
    logs.Clear();
    qf::GameObject* treasury = gm().CreateTreasury(MapGridData{{4.0f, 3.0f}, c.colour});
    ASSERT_NE(treasury, nullptr);
    EXPECT_EQ(treasury->transform().parent(), &scene().Find("Map")->transform());
    // Cell (4, 3) with cells of 15 gives x = 60 and z = -45, and 7.5 is half a cell's height.
    EXPECT_EQ(treasury->transform().localPosition(), qf::Vec3(60.0f, 7.5f, -45.0f));
    EXPECT_NEAR(treasury->transform().localEulerAngles().y, c.yaw, 1e-3f) << c.log;
    EXPECT_TRUE(logs.Contains(c.log));
    // The door faces the side: the building's forward is +z (north) before it turns.
    EXPECT_NE(treasury->transform().Find("Door"), nullptr);
    // Removed at once, so that the next case does not find two treasuries under the map.
    scene().DestroyImmediate(treasury);
  }
}

TEST_F(GMPopulationTest, AMissingTreasuryTemplateFailsTheLevelStart) {
  EXPECT_THROW(gm().CreateTreasury(MapGridData{{4.0f, 3.0f}, cell_color::kTreasuryNorth}), qf::ResourceError);
}

TEST_F(GMPopulationTest, ALandTooSmallForALevelIsReported) {
  // Replaces the fixture's 8 x 8 grid with one that has only three open cells, too few for the
  // standard placements.
  WriteGrid({"#####", "#...#", "#####"});
  gm().Init();
  EXPECT_THROW(gm().CreateLevelCharacterIData(map), PopulationError);
  gm().ResetInit();
}

}  // namespace
}  // namespace game
