// The fight events and the treasury raid below the level: their classes in the registry, what
// the elite band puts into a settlement (band, gate guards, cells taken), the cell before a
// treasury's door, the captains' portraits, and the closing line known by the record the event
// itself queued.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "engine/resources/ComponentRegistry.h"
#include "game/combat/EnemyC.h"
#include "game/core/GM.h"
#include "game/core/LevelPopulationEvent.h"
#include "game/events/ChasePlayerEvent.h"
#include "game/events/DespoiTtreasuryEvent.h"
#include "game/events/EventPeople.h"
#include "game/events/FightEventRegistration.h"
#include "game/events/FightOvermatchEvent.h"
#include "game/events/GameEventRegistry.h"
#include "game/events/LevelGameEvents.h"
#include "game/events/ProtectVillageEvent.h"
#include "game/events/RescueEvents.h"
#include "game/events/ShanZeiEliteEvent.h"
#include "game/events/ShopEvents.h"
#include "game/events/Treasury.h"
#include "game/world/GameEventRules.h"
#include "game/world/MapCellColor.h"
#include "tests/game_core/GMFixture.h"

namespace game::test {
namespace {

using K = GameEventKind;

// The order matters: the award table in the first test is read by the same index.
const std::vector<K> kFightKinds = {K::FightOvermatch, K::ChasePlayer, K::ShanZeiElite, K::protectVillage,
                                    K::DespoiTtreasury};

// Teams and characters are members because the population broadcast passes pointers to them: the
// event under test fills them in place, and the test reads them afterwards.
class FightEventsTest : public GMFixture {
 protected:
  FightEventsTest() { gm().Init(); }
  ~FightEventsTest() override { gm().ResetInit(); }

  // Every cell of a 10 × 10 land, open ground.
  static std::vector<MapGridData> OpenCells() {
    std::vector<MapGridData> cells;
    for (int x = 0; x < 10; ++x)
      for (int y = 0; y < 10; ++y) cells.push_back({glm::vec2(x, y), cell_color::kOpen});
    return cells;
  }
  // Comparing floats exactly is fine here, because cell positions are small whole numbers.
  static bool HasCell(const std::vector<MapGridData>& cells, const glm::vec2& cell) {
    for (const MapGridData& c : cells)
      if (c.pos == cell) return true;
    return false;
  }
  // The population broadcast as the level's population makes it, with team 0 held for the boss.
  void Populate(std::vector<MapGridData>& cells, const MapCityData& city) {
    // With team 0 already present, the first team that an event adds gets the ID 1, which the
    // tests below rely on.
    teams = {CharacterTeamData{}};
    characters.clear();
    const MapData map;
    // The listeners receive the test's own vectors by pointer, so a cell that an event takes
    // disappears from the caller's list. An event hears this only after its Init, which is why
    // each test calls Init before Populate.
    EventCenter::Broadcast<std::vector<MapGridData>*, std::vector<CharacterTeamData>*,
                           std::vector<LevelCharacterIData>*, const MapData*, const MapCityData*, float>(
        EventName::createLevelCharacterIData, &cells, &teams, &characters, &map, &city, kL);
  }

  // The side of a cell in world units. The centre of cell (x, y) lies at (x * 15, 1, -y * 15), so
  // cell (5, 3) is centred at (75, 1, -45).
  static constexpr float kL = 15.0f;
  std::vector<CharacterTeamData> teams;
  std::vector<LevelCharacterIData> characters;
};

// Follows a kind from registration to an event: whether it can be drawn, then the award and
// listeners of the created event, and last what happens when the kind already has a class.
TEST_F(FightEventsTest, EachFightKindGetsItsClassItsAwardAndBecomesDrawableAKindWithAClassKeepsIt) {
  GameEventRegistry registry;
  // Nothing is drawable while the registry is empty, so the kinds found after registration are
  // there because of it.
  EXPECT_TRUE(InitialEventResidue(false, [&](K k) { return registry.HasClass(k); }).empty());
  RegisterFightEvents(registry);
  // GameEventRegistry::Register throws on a second class for a kind, so RegisterFightEvents has to
  // pass over kinds that already have one.
  RegisterFightEvents(registry);  // a second registration changes nothing
  EXPECT_EQ(InitialEventResidue(false, [&](K k) { return registry.HasClass(k); }),
            (std::vector<K>{K::FightOvermatch, K::ChasePlayer, K::ShanZeiElite, K::GetProp, K::protectVillage,
                            K::DespoiTtreasury}))
      << "and GetProp, which they can carry";

  std::vector<K> residue;
  // GetProp is not among these kinds, so no carrier is needed: the residue may be empty and no
  // prop is handed over.
  const auto events = CreateGameEvents(registry, kFightKinds, residue, std::nullopt);
  ASSERT_EQ(events.size(), kFightKinds.size());
  // Merit and hit points, in the order of kFightKinds. The third pair, 400 and 100, belongs to
  // ShanZeiElite.
  const std::vector<std::tuple<int, int>> awards = {{500, 50}, {500, 0}, {400, 100}, {400, 0}, {300, 0}};
  for (size_t i = 0; i < events.size(); ++i) {
    SCOPED_TRACE(GameEventKindName(kFightKinds[i]));
    EXPECT_EQ(events[i]->gameEventKind, kFightKinds[i]) << "Init sets the kind";
    EXPECT_EQ(events[i]->awardContribution(), std::get<0>(awards[i]));
    EXPECT_EQ(events[i]->awardHP(), std::get<1>(awards[i]));
    EXPECT_EQ(events[i]->heldListenerCount(), 3u) << "population, end of loading, the minimap";
    events[i]->End();
    EXPECT_EQ(events[i]->heldListenerCount(), 0u);
  }

  GameEventRegistry earlier;
  // ChasePlayer is deliberately given the class of another kind. The type of the created event
  // then tells whether the earlier registration survived or was replaced.
  earlier.Register(K::ChasePlayer, [] { return std::make_shared<ShanZeiEliteEvent>(); });
  RegisterFightEvents(earlier);
  EXPECT_NE(std::dynamic_pointer_cast<ShanZeiEliteEvent>(earlier.Create(K::ChasePlayer)), nullptr);
}

// The settlement has two gray cells, two white ones and two gates, six of the 100 cells of the
// land.
TEST_F(FightEventsTest, TheEliteBandHoldsTheSettlementWithTwoGuardsAtEveryGateAndTakesAllItsCells) {
  MapCityData city;
  city.grayGrid = {glm::vec2(5, 5), glm::vec2(6, 5)};
  city.whiteGrid = {glm::vec2(4, 4), glm::vec2(7, 6)};
  // The colour of a gate tells the direction in which it is passed, and the guards are placed
  // across that direction. One gate of each sort covers both placements.
  city.gateGrid = {{glm::vec2(5, 3), cell_color::kGateEastWest}, {glm::vec2(8, 5), cell_color::kGateNorthSouth}};
  std::vector<MapGridData> cells = OpenCells();

  ShanZeiEliteEvent event;
  event.Init();
  Populate(cells, city);

  // Two teams are the boss's held place and the band; the other four are the guards, two at each
  // of the two gates. The assertion comes first because teams are indexed below.
  ASSERT_GE(teams.size(), 2u + 4u);
  const CharacterTeamData& band = teams[1];
  EXPECT_EQ(event.teamID, 1);
  EXPECT_TRUE(band.captainIsCharacter);
  // The band may get either gray cell, so both are accepted.
  EXPECT_TRUE(band.grid0 == city.grayGrid[0] || band.grid0 == city.grayGrid[1]) << "inside the settlement";
  ASSERT_GE(band.enemyCount, 1);
  ASSERT_LE(band.enemyCount, 3);
  // The band's members come first in the list, with IDs counted from 0, and the guards follow
  // them.
  for (int i = 0; i < band.enemyCount; ++i) {
    const LevelCharacterIData& member = characters[static_cast<size_t>(i)];
    EXPECT_EQ(member.id, i);
    EXPECT_EQ(member.teamID, 1);
    EXPECT_EQ(member.characterCamp, CharacterCamp::enemy);
    // Member 0 is the captain and has the kind character, in agreement with captainIsCharacter of
    // the team.
    EXPECT_EQ(member.characterKind, i == 0 ? CharacterKind::character : CharacterKind::normal);
    EXPECT_EQ(member.gameEvent, i == 0 ? K::ShanZeiElite : K::none) << "only the captain is the event's";
  }

  // A guard stands a quarter of a cell, 3.75, from the gate's centre. Gate (5, 3) has its guards
  // at z -41.25 and -48.75, gate (8, 5) at x 116.25 and 123.75. These values are exact in a float,
  // so the positions can be compared with equality.
  const float h = kL / 4.0f;
  // The guards of a gate passed east to west stand north and south of its centre, those of the
  // other west and east.
  const std::vector<glm::vec3> guardPlaces = {
      {5 * kL, 1, -(3 * kL - h)}, {5 * kL, 1, -(3 * kL + h)}, {8 * kL - h, 1, -5 * kL}, {8 * kL + h, 1, -5 * kL}};
  // The size of the band varies from 1 to 3, so the first guard's index is enemyCount and not a
  // fixed number.
  ASSERT_EQ(characters.size(), static_cast<size_t>(band.enemyCount) + guardPlaces.size());
  for (size_t g = 0; g < guardPlaces.size(); ++g) {
    const LevelCharacterIData& guard = characters[static_cast<size_t>(band.enemyCount) + g];
    const CharacterTeamData& team = teams[2 + g];
    EXPECT_EQ(guard.position, guardPlaces[g]) << "guard " << g;
    EXPECT_EQ(guard.characterKind, CharacterKind::captain);
    // Unlike the band's ordinary members, each guard belongs to the event.
    EXPECT_EQ(guard.gameEvent, K::ShanZeiElite);
    EXPECT_EQ(guard.teamID, team.teamID);
    // Each guard is a team of one. With the band as team 1, the four guards have the IDs 2 to 5.
    EXPECT_EQ(team.teamID, static_cast<int>(2 + g));
    EXPECT_EQ(team.enemyCount, 1);
    EXPECT_FALSE(team.captainIsCharacter);
    // Integer division maps guards 0 and 1 to the first gate, and guards 2 and 3 to the second.
    EXPECT_EQ(team.grid0, city.gateGrid[g / 2].pos);
  }

  for (const glm::vec2& c :
       {glm::vec2(5, 5), glm::vec2(6, 5), glm::vec2(4, 4), glm::vec2(7, 6), glm::vec2(5, 3), glm::vec2(8, 5)}) {
    EXPECT_FALSE(HasCell(cells, c)) << "the settlement's cell " << c.x << "," << c.y << " is taken";
  }
  EXPECT_EQ(cells.size(), 100u - 6u) << "nothing else is taken";
  EXPECT_EQ(event.heldListenerCount(), 2u) << "the population listener removed itself";
  event.End();
}

// The hunters need no settlement, so an empty city is enough. Their number is compared with the
// team's enemyCount instead of a constant.
TEST_F(FightEventsTest, TheHuntersAreAllTheEventsAndTheirCellIsTaken) {
  std::vector<MapGridData> cells = OpenCells();
  ChasePlayerEvent event;
  event.Init();
  Populate(cells, MapCityData{});
  ASSERT_EQ(teams.size(), 2u);
  EXPECT_EQ(event.teamID, 1);
  EXPECT_EQ(static_cast<int>(characters.size()), teams[1].enemyCount);
  // The event has an entry for each hunter right after the population, before any enemy object
  // exists.
  EXPECT_EQ(event.enemyCs.size(), characters.size());
  // In the elite band the captain alone among the members is marked with the event; here all of
  // the hunters are.
  for (const LevelCharacterIData& hunter : characters) EXPECT_EQ(hunter.gameEvent, K::ChasePlayer);
  EXPECT_EQ(characters[0].characterKind, CharacterKind::character);
  EXPECT_FALSE(HasCell(cells, teams[1].grid0));
  EXPECT_EQ(cells.size(), 99u);
  event.End();
}

// Cell y grows towards the south, because world z is -y times the side of a cell. The cell north
// of (4, 3) is therefore (4, 2), and the one south of it (4, 4).
TEST_F(FightEventsTest, TheGuardsStandOnTheCellBeforeTheTreasurysDoor) {
  const std::vector<std::tuple<glm::vec4, glm::vec2>> cases = {
      {cell_color::kTreasuryNorth, {4, 2}}, {cell_color::kTreasurySouth, {4, 4}}, {cell_color::kTreasuryEast, {5, 3}},
      {cell_color::kTreasuryWest, {3, 3}},  {cell_color::kOpen, {3, 3}},  // no door colour: west
  };
  for (const auto& [colour, guards] : cases) {
    EXPECT_EQ(DespoiTtreasuryEvent::GuardsCell({glm::vec2(4, 3), colour}), guards)
        << colour.r << " " << colour.g << " " << colour.b;
  }
}

// All cells are open ground, so the event finds no site. It must then leave the population as it
// was: no character, no team besides the held one, no cell taken, and no passer-by either.
TEST_F(FightEventsTest, ALandWithoutATreasurySiteGetsNoTreasuryAndNobodyOfTheRaid) {
  std::vector<MapGridData> cells = OpenCells();
  DespoiTtreasuryEvent event;
  event.Init();
  Populate(cells, MapCityData{});
  EXPECT_TRUE(characters.empty());
  EXPECT_EQ(teams.size(), 1u);
  EXPECT_EQ(cells.size(), 100u);
  EXPECT_EQ(scene().Find("Map/Treasury"), nullptr);
  event.End();
}

// The template name is cut at underscores and its first two parts are joined, so "Enemy_1_x" gives
// "Enemy1" and the rest is dropped. A name without an underscore is used whole.
TEST_F(FightEventsTest, PortraitsAreNamedByTheTemplatesFamilyAndNumberOrByTheName) {
  const std::vector<std::pair<std::string, std::string>> captains = {
      {"Boss_3", "Boss3"}, {"Enemy_12", "Enemy12"}, {"Enemy_1_x", "Enemy1"}, {"Doctor", "Doctor"}};
  for (const auto& [name, portrait] : captains) {
    EXPECT_EQ(CaptainPortrait(name), "Texture/CharacterHeadPortrait/" + portrait + "HeadPortrait") << name;
  }
  // The ending is appended without looking at the name, which is why "Head" occurs twice here.
  EXPECT_EQ(NamedPortrait("VillageHead"), "Texture/CharacterHeadPortrait/VillageHeadHeadPortrait");
}

// With the shop events and the rescues, every kind of event has a class and can be drawn.
TEST_F(FightEventsTest, WithTheShopEventsAndTheRescuesEveryKindHasAClassAndTheInnOffersThemAll) {
  GameEventRegistry registry;
  RegisterShopEvents(registry);
  RegisterRescueEvents(registry);
  RegisterFightEvents(registry);
  const std::vector<K> offered = InitialEventResidue(true, [&](K k) { return registry.HasClass(k); });
  for (int k = 1; k < kGameEventKindCount; ++k) {
    const auto kind = static_cast<K>(k);
    EXPECT_NE(std::find(offered.begin(), offered.end(), kind), offered.end()) << GameEventKindName(kind);
    // GetProp is offered because there are carriers for its prop, but it has no class of its own,
    // and the registry refuses to take one for it.
    if (kind != K::GetProp) {
      EXPECT_TRUE(registry.HasClass(kind)) << GameEventKindName(kind);
    }
  }
  EXPECT_EQ(offered.size(), static_cast<size_t>(kGameEventKindCount - 1)) << "every kind but none";
}

// The two people are kept in different places: the fighter's team goes into the level's teams, the
// village head's into the game manager's eventCharacterTeamDataList. That is why teams has two
// entries and not three.
TEST_F(FightEventsTest, TheFanaticAndTheVillageHeadTakeACellEach) {
  std::vector<MapGridData> cells = OpenCells();
  FightOvermatchEvent event;
  event.Init();
  Populate(cells, MapCityData{});
  ASSERT_EQ(teams.size(), 2u);
  ASSERT_EQ(characters.size(), 2u);
  const LevelCharacterIData& fighter = characters[0];
  const LevelCharacterIData& head = characters[1];
  EXPECT_EQ(fighter.characterKind, CharacterKind::character);
  // Searching backwards from position 0 can match at the very start alone, so this is a test for
  // the prefix.
  EXPECT_EQ(fighter.name.rfind("Boss_", 0), 0u) << "a boss's template";
  EXPECT_EQ(fighter.gameEvent, K::FightOvermatch);
  EXPECT_EQ(teams[1].enemyCount, 1);
  EXPECT_EQ(head.name, "VillageHead");
  EXPECT_EQ(head.characterCamp, CharacterCamp::neutrality);
  EXPECT_EQ(head.gameEvent, K::FightOvermatch);
  ASSERT_EQ(gm().eventCharacterTeamDataList.size(), 1u);
  const glm::vec2 headCell = gm().eventCharacterTeamDataList[0].grid0;
  EXPECT_EQ(head.position, glm::vec3(headCell.x * kL, 1.0f, -headCell.y * kL)) << "at its cell's centre";
  // The two cells must differ, which is also why exactly two of the 100 cells are gone below.
  EXPECT_NE(headCell, teams[1].grid0);
  EXPECT_FALSE(HasCell(cells, headCell));
  EXPECT_FALSE(HasCell(cells, teams[1].grid0));
  EXPECT_EQ(cells.size(), 98u);
  event.End();
}

// With a single gray cell the choice of the inner cell is fixed, so the positions can be checked
// exactly.
TEST_F(FightEventsTest, TheIntrudersAndTheVillageHeadShareAnInnerCellAndTheSettlementIsTaken) {
  MapCityData city;
  city.grayGrid = {glm::vec2(5, 5)};
  city.whiteGrid = {glm::vec2(4, 4)};
  city.gateGrid = {{glm::vec2(5, 3), cell_color::kGateEastWest}};
  std::vector<MapGridData> cells = OpenCells();
  ProtectVillageEvent event;
  event.Init();
  Populate(cells, city);
  ASSERT_EQ(teams.size(), 2u) << "no gate guards";
  EXPECT_EQ(teams[1].grid0, glm::vec2(5, 5));
  ASSERT_EQ(gm().eventCharacterTeamDataList.size(), 1u);
  EXPECT_EQ(gm().eventCharacterTeamDataList[0].grid0, glm::vec2(5, 5));
  // The village head is added after the intruders, so he is the last character.
  const LevelCharacterIData& head = characters.back();
  EXPECT_EQ(head.name, "VillageHead");
  // The head shares the cell with the intruders and need not stand at its centre. The distance
  // from (75, -75) must stay below 7.5, half a cell; z is added because world z is the negative of
  // y.
  EXPECT_LT(glm::length(glm::vec2(head.position.x - 5 * kL, head.position.z + 5 * kL)), kL * 0.5f);
  EXPECT_EQ(characters[0].gameEvent, K::protectVillage);
  // The loop starts after the captain and stops before the last entry, the village head, so it
  // looks at the ordinary intruders alone.
  for (size_t i = 1; i + 1 < characters.size(); ++i) EXPECT_EQ(characters[i].gameEvent, K::none);
  // One gray cell, one white cell and one gate are taken: 100 - 3.
  EXPECT_EQ(cells.size(), 97u);
  event.End();
}

// A treasury template of the building's shape: the door, eight boxes, a wall.
constexpr const char* kTreasuryTemplate = R"({"name": "Treasury", "components": [{"type": "Treasury"}],
  "children": [{"name": "Door"},
    {"name": "B1", "components": [{"type": "TreasureBox"}]}, {"name": "B2", "components": [{"type": "TreasureBox"}]},
    {"name": "B3", "components": [{"type": "TreasureBox"}]}, {"name": "B4", "components": [{"type": "TreasureBox"}]},
    {"name": "B5", "components": [{"type": "TreasureBox"}]}, {"name": "B6", "components": [{"type": "TreasureBox"}]},
    {"name": "B7", "components": [{"type": "TreasureBox"}]}, {"name": "B8", "components": [{"type": "TreasureBox"}]},
    {"name": "Wall"}]})";

TEST_F(FightEventsTest, TheRaidBuildsTheTreasuryOnASiteGuardsItsDoorAndPlacesThePasserbyElsewhere) {
  // The template names its components by type, so the types have to be registered before the
  // treasury is built from it.
  RegisterTreasuryComponents(qf::ComponentRegistry::Instance());
  WriteResource("Prefab/Treasury.json", kTreasuryTemplate);
  // Both resources must exist before Populate, because the event builds the treasury while it
  // handles that broadcast.
  WriteResource("Json/TreasuryTreasureBoxAwardData.json",
                R"({"AwardID": 31, "AwardIDs": [1], "probabilities": [1], "counts": [5], "mixKind": 0, "minKind": 0})");
  std::vector<MapGridData> cells = OpenCells();
  // One cell is recoloured, so there is a single possible site and the guards' cell follows from
  // it.
  for (MapGridData& c : cells)
    if (c.pos == glm::vec2(4, 3)) c.color = cell_color::kTreasuryEast;
  DespoiTtreasuryEvent event;
  event.Init();
  Populate(cells, MapCityData{});

  ASSERT_NE(event.treasury.get(), nullptr);
  EXPECT_EQ(event.mapGridData.pos, glm::vec2(4, 3));
  EXPECT_EQ(teams[1].grid0, glm::vec2(5, 3)) << "east of an east door";
  EXPECT_EQ(event.enemyTeamID, 1);
  EXPECT_FALSE(HasCell(cells, glm::vec2(4, 3)));
  EXPECT_TRUE(HasCell(cells, glm::vec2(5, 3))) << "the guards' cell stays open to others";
  const LevelCharacterIData& passerby = characters.back();
  EXPECT_EQ(passerby.name, "Passerby");
  ASSERT_EQ(gm().eventCharacterTeamDataList.size(), 1u);
  EXPECT_FALSE(HasCell(cells, gm().eventCharacterTeamDataList[0].grid0));
  // The site and the passer-by's cell are the two that are gone.
  EXPECT_EQ(cells.size(), 98u);

  // The building shares one table among its eight boxes and opens for its own captain only.
  qf::GameObject* building = event.treasury->gameObject();
  StepFrames(1);
  // The children keep the order of the template: 0 is the door, 1 to 8 are the boxes and 9 is the
  // wall.
  const auto& children = building->transform().children();
  const AwardData* table = children[1]->gameObject()->GetComponent<TreasureBox>()->awardData.get();
  ASSERT_NE(table, nullptr);
  for (int b = 1; b <= 8; ++b) {
    // The addresses are compared, not the contents: the boxes must refer to one and the same table
    // and not to equal copies.
    EXPECT_EQ(children[static_cast<size_t>(b)]->gameObject()->GetComponent<TreasureBox>()->awardData.get(), table);
  }
  qf::GameObject* captainObject = scene().CreateObject("Captain", &enemyRoot->transform());
  auto* captain = captainObject->AddComponent<EnemyC>();
  captain->characterKind = CharacterKind::character;
  // The event hands its captain on to the treasury, which later compares him with the character
  // reported as killed.
  event.SetEnemy(captain);
  EXPECT_EQ(event.treasury->enemyCharacter.get(), captain);
  qf::GameObject* otherObject = scene().CreateObject("Other", &enemyRoot->transform());
  auto* other = otherObject->AddComponent<EnemyC>();
  EventCenter::Broadcast<Character*>(EventName::killed, other);
  // A frame passes between the broadcast and the lookup, so the result does not depend on whether
  // the door is removed at once or at the end of the frame.
  StepFrames(1);
  EXPECT_NE(scene().Find("Map/Treasury/Door"), nullptr) << "another's death leaves the door";
  // Counted just before the captain's death and compared as a difference, so other listeners of
  // killed do not disturb the check.
  const size_t listening = EventCenter::ListenerCount(EventName::killed);
  EventCenter::Broadcast<Character*>(EventName::killed, captain);
  StepFrames(1);
  EXPECT_EQ(scene().Find("Map/Treasury/Door"), nullptr) << "the captain's death opens it";
  EXPECT_EQ(EventCenter::ListenerCount(EventName::killed), listening - 1) << "and the building stops listening";
  EXPECT_FALSE(logs.Contains(qf::LogLevel::Info, "DespoiTtreasury获得任务奖励")) << "the passer-by was never met";
  event.End();
}

// Here the building is created directly by the game manager, without an event, and destroyed while
// it still waits for a captain's death. It must take its listener off the bus itself, or the next
// killed broadcast would call into a destroyed object.
TEST_F(FightEventsTest, ATreasuryThatGoesBeforeItsCaptainDiesStopsListening) {
  RegisterTreasuryComponents(qf::ComponentRegistry::Instance());
  WriteResource("Prefab/Treasury.json", kTreasuryTemplate);
  WriteResource("Json/TreasuryTreasureBoxAwardData.json",
                R"({"AwardID": 31, "AwardIDs": [1], "probabilities": [1], "counts": [5], "mixKind": 0, "minKind": 0})");
  const size_t before = EventCenter::ListenerCount(EventName::killed);
  qf::GameObject* building = gm().CreateTreasury({glm::vec2(2, 2), cell_color::kTreasuryNorth});
  // The building is given one frame before its listener is counted.
  StepFrames(1);
  EXPECT_EQ(EventCenter::ListenerCount(EventName::killed), before + 1);
  scene().DestroyImmediate(building);
  EXPECT_EQ(EventCenter::ListenerCount(EventName::killed), before);
}

// Two events of a level may close on lines of the same text; each pays only on its own.
TEST_F(FightEventsTest, OnlyTheClosingLineTheEventQueuedItselfPaysItsAward) {
  std::vector<MapGridData> cells = OpenCells();
  ChasePlayerEvent event;
  event.Init();
  Populate(cells, MapCityData{});
  qf::GameObject* object = scene().CreateObject("Commander", &enemyRoot->transform());
  auto* commander = object->AddComponent<EnemyC>();
  commander->characterKind = CharacterKind::character;
  // The event must know its commander before the broadcast, because his death is what makes it
  // queue the closing line.
  event.SetEnemy(commander);
  EventCenter::Broadcast<Character*>(EventName::killed, commander);
  // Asserted first, because back() on an empty list is undefined.
  ASSERT_FALSE(windows.calls.empty());
  EXPECT_EQ(windows.calls.back(), "dialog 少侠好武艺，在下领教了");

  const std::string closing = "少侠好武艺，在下领教了";
  // The text is the event's own but the portrait is not. A comparison by text alone would pay
  // here.
  EventCenter::Broadcast(EventName::dialogFinish,
                         DiaLogData{closing, "Texture/CharacterHeadPortrait/Boss9HeadPortrait", ""});
  EXPECT_FALSE(logs.Contains(qf::LogLevel::Info, "ChasePlayer获得任务奖励")) << "another speaker's line";
  // Text and portrait now both match. The portrait is derived from the template name in the
  // population, just as "Boss_3" leads to Boss3HeadPortrait.
  EventCenter::Broadcast(EventName::dialogFinish, DiaLogData{closing, CaptainPortrait(characters[0].name), ""});
  EXPECT_TRUE(logs.Contains(qf::LogLevel::Info, "ChasePlayer获得任务奖励"));
  EXPECT_EQ(event.heldListenerCount(), 0u) << "a finished event ends itself";
  // The matching line is sent again after the event has ended. The count below takes exact log
  // lines, so a second payment would make it 2.
  EventCenter::Broadcast(EventName::dialogFinish, DiaLogData{closing, CaptainPortrait(characters[0].name), ""});
  size_t paid = 0;
  for (const auto& l : logs.lines()) paid += l.text == "ChasePlayer获得任务奖励" ? 1 : 0;
  EXPECT_EQ(paid, 1u);
}

}  // namespace
}  // namespace game::test
