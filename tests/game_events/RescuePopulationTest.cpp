// The rescue events while a level is populated: the bandit team each adds with its captain, the
// neutral people, the cells they take from the candidates, the settlement's gate guards of the
// doctor's rescue; and the shared set-up's rules (cells away from the bandits, portraits).

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "game/core/EventCenter.h"
#include "game/core/LevelPopulationEvent.h"
#include "game/events/GameEventRegistry.h"
#include "game/events/RescueEvents.h"
#include "game/events/RescueSetUp.h"
#include "game/events/SaveCharacterEvent.h"
#include "game/events/SaveDoctorEvent.h"
#include "game/events/SaveDogEvent.h"
#include "game/events/SaveGirlEvent.h"
#include "game/events/SaveMerchantEvent.h"
#include "game/world/GameEventRules.h"
#include "tests/game_core/GMFixture.h"

namespace game::test {
namespace {

using K = GameEventKind;

// World units per grid cell. Populate hands it to the listeners and CellAt divides by it, so
// positions turn back into the right cells only while both use this one value.
constexpr float kL = 15.0f;

// Fills row by row from (0, 0), with x as the column and y as the row. The cell-distance test
// further down compares results in list order, so this order matters.
std::vector<MapGridData> OpenCells(int columns, int rows) {
  std::vector<MapGridData> cells;
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < columns; ++c) cells.push_back({glm::vec2(c, r), glm::vec4(1.0f)});
  return cells;
}

// Compares floats exactly, which works because the cells hold whole numbers.
bool Holds(const std::vector<MapGridData>& cells, const glm::vec2& cell) {
  return std::any_of(cells.begin(), cells.end(), [&](const MapGridData& c) { return c.pos == cell; });
}

// Grid y runs along negative z, hence the sign. Rounding lets someone stand a little off the
// cell's centre: z = -56.25 gives 3.75, which still rounds to row 4.
glm::vec2 CellAt(const glm::vec3& position) {
  return {std::round(position.x / kL), std::round(-position.z / kL)};
}

class RescuePopulationTest : public GMFixture {
 protected:
  // The settlement's gray, white and gate cells all lie inside the 12 by 12 candidates, so a test
  // can see them being taken. The list in GM is emptied so that the event's own teams count from
  // 0.
  RescuePopulationTest() {
    cells = OpenCells(12, 12);
    enemyTeams.emplace_back();  // the boss's placeholder
    city.grayGrid = {glm::vec2(5, 5), glm::vec2(5, 6)};
    city.whiteGrid = {glm::vec2(4, 4), glm::vec2(6, 7)};
    // The two gates differ in their third colour component, 0.5 against 0.0; the guard test
    // expects a pair along z at the first and a pair along x at the second.
    city.gateGrid = {{glm::vec2(5, 4), glm::vec4(0.5f, 0.8f, 0.5f, 1.0f)},
                     {glm::vec2(6, 5), glm::vec4(0.5f, 0.8f, 0.0f, 1.0f)}};
    gm().eventCharacterTeamDataList.clear();
  }

  // Init has to come first, as it registers the listener that the broadcast reaches. The event
  // changes the fixture's vectors through the pointers. The caller still has to call End, because
  // the listener for the end of loading stays held after this.
  void Populate(GameEvent& event) {
    event.Init();
    EventCenter::Broadcast<std::vector<MapGridData>*, std::vector<CharacterTeamData>*,
                           std::vector<LevelCharacterIData>*, const MapData*, const MapCityData*, float>(
        EventName::createLevelCharacterIData, &cells, &enemyTeams, &characters, &map, &city, kL);
  }
  // Returns copies in their original order, so the captain, who is added first, stays first.
  std::vector<LevelCharacterIData> Camp(CharacterCamp camp) const {
    std::vector<LevelCharacterIData> out;
    for (const auto& c : characters)
      if (c.characterCamp == camp) out.push_back(c);
    return out;
  }

  std::vector<MapGridData> cells;
  // The placeholder fills index 0, so a team's ID is also its index here and the bandits land at
  // 1.
  std::vector<CharacterTeamData> enemyTeams;
  std::vector<LevelCharacterIData> characters;
  MapData map;
  MapCityData city;
};

struct RescueCase {
  const char* name;
  // A factory rather than an object, so an event is built only when its test runs and none is
  // shared.
  std::function<std::shared_ptr<GameEvent>()> make;
  K kind;
  std::vector<std::string> people;  // the neutral records' names, in order
  // True when all the bandits carry the event's kind, false when only their captain does.
  bool marksEveryBandit;
  // Entries expected in GM's event team list. This can be fewer than the people: the girl's rescue
  // places two but lists one team.
  std::size_t eventTeams;
};

class EachRescueTest : public RescuePopulationTest, public ::testing::WithParamInterface<RescueCase> {};

// Runs once per rescue and checks what they have in common; the differences come from the
// RescueCase fields, apart from the doctor's extra guard teams.
TEST_P(EachRescueTest, AddsABanditTeamLedByACharacterAndItsPeopleAndTakesTheirCells) {
  const RescueCase& rescue = GetParam();
  const std::shared_ptr<GameEvent> event = rescue.make();
  const std::size_t candidatesBefore = cells.size();
  Populate(*event);

  // The placeholder and the bandits make 2. The doctor's rescue adds one team per guard, and two
  // guards at each of two gates make 4 more, so 6.
  ASSERT_EQ(enemyTeams.size(), rescue.kind == K::SaveDoctor ? 2u + 4u : 2u);
  const CharacterTeamData& team = enemyTeams[1];
  EXPECT_EQ(team.teamID, 1);
  EXPECT_EQ(team.captainID, 0);
  EXPECT_TRUE(team.captainIsCharacter);
  ASSERT_GE(team.enemyCount, 1);
  ASSERT_LE(team.enemyCount, 3);
  std::vector<LevelCharacterIData> bandits;
  // The camp alone is not enough, since the doctor's gate guards are enemies too; the team ID
  // leaves them out.
  for (const auto& c : Camp(CharacterCamp::enemy))
    if (c.teamID == 1) bandits.push_back(c);
  ASSERT_EQ(bandits.size(), static_cast<std::size_t>(team.enemyCount));
  for (std::size_t i = 0; i < bandits.size(); ++i) {
    EXPECT_EQ(bandits[i].characterKind, i == 0 ? CharacterKind::character : CharacterKind::normal);
    // rfind with a start position of 0 can only match at the very front, so this is a test for the
    // prefix.
    EXPECT_EQ(bandits[i].name.rfind(i == 0 ? "Boss_" : "Enemy_", 0), 0u) << bandits[i].name;
    EXPECT_EQ(bandits[i].gameEvent, (i == 0 || rescue.marksEveryBandit) ? rescue.kind : K::none);
    EXPECT_EQ(CellAt(bandits[i].position), team.grid0) << "member " << i << " stands on the team's cell";
  }
  // IDs run through bandits, guards and neutral people alike, and each equals the record's index.
  for (std::size_t i = 0; i < characters.size(); ++i) EXPECT_EQ(characters[i].id, static_cast<int>(i));

  std::vector<std::string> people;
  for (const auto& c : Camp(CharacterCamp::neutrality)) {
    people.push_back(c.name);
    EXPECT_EQ(c.gameEvent, rescue.kind);
    EXPECT_EQ(c.characterKind, CharacterKind::normal);
    // The records keep team 0 even in the dog's rescue, whose three people have event teams 0, 1
    // and 2.
    EXPECT_EQ(c.teamID, 0);
  }
  EXPECT_EQ(people, rescue.people);
  ASSERT_EQ(gm().eventCharacterTeamDataList.size(), rescue.eventTeams);
  for (std::size_t i = 0; i < rescue.eventTeams; ++i) {
    EXPECT_EQ(gm().eventCharacterTeamDataList[i].teamID, static_cast<int>(i));
    EXPECT_EQ(gm().eventCharacterTeamDataList[i].enemyCount, 1);
    EXPECT_TRUE(gm().eventCharacterTeamDataList[i].captainIsCharacter);
  }
  EXPECT_FALSE(Holds(cells, team.grid0)) << "the bandits' cell is taken";
  EXPECT_LT(cells.size(), candidatesBefore);
  // This asks the bus itself, before End, so it shows that the population listener left on its
  // own. The check after End covers what the event still held.
  EXPECT_EQ(EventCenter::ListenerCount(EventName::createLevelCharacterIData), 0u) << "the listener removed itself";
  event->End();
  EXPECT_EQ(event->heldListenerCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Rescues, EachRescueTest,
                         ::testing::Values(RescueCase{"SaveDog",
                                                      [] { return std::make_shared<SaveDogEvent>(); },
                                                      K::SaveDog,
                                                      {"Dog", "DogMaster", "Passerby"},
                                                      true,
                                                      3},
                                           RescueCase{"SaveDoctor",
                                                      [] { return std::make_shared<SaveDoctorEvent>(); },
                                                      K::SaveDoctor,
                                                      {"Doctor"},
                                                      false,
                                                      1},
                                           RescueCase{"SaveGirl",
                                                      [] { return std::make_shared<SaveGirlEvent>(); },
                                                      K::SaveGirlEvent,
                                                      {"Girl1", "Father_Girl"},
                                                      false,
                                                      1},
                                           RescueCase{"SaveMerchant",
                                                      [] { return std::make_shared<SaveMerchantEvent>(); },
                                                      K::SaveMerchant,
                                                      {"Merchant"},
                                                      false,
                                                      1},
                                           RescueCase{"SaveCharacter",
                                                      [] { return std::make_shared<SaveCharacterEvent>(); },
                                                      K::SaveCharacterEvent,
                                                      {"SavedCharacter"},
                                                      false,
                                                      1}),
                         [](const ::testing::TestParamInfo<RescueCase>& info) { return std::string(info.param.name); });

// A suitable cell exists wherever the thieves land on the 12 by 12 grid: from (5, 5), for example,
// column 11 is 6 cells away.
TEST_F(RescuePopulationTest, TheDogsOwnerAndThePasserbyStandSixCellsOrMoreFromTheThievesOnCellsOfTheirOwn) {
  for (std::uint32_t seed = 1; seed <= 20; ++seed) {
    // Fixed seeds make each placement repeatable, and the failure message names the seed to
    // replay.
    qf::Random::InitState(seed);
    cells = OpenCells(12, 12);
    // Each round starts again from a lone placeholder and an empty event list, because the checks
    // below rely on fixed indexes: the thieves at 1 and the dog at 0.
    enemyTeams.assign(1, CharacterTeamData{});
    characters.clear();
    gm().eventCharacterTeamDataList.clear();
    SaveDogEvent event;
    Populate(event);
    const glm::vec2 thieves = enemyTeams[1].grid0;
    const auto& teams = gm().eventCharacterTeamDataList;
    ASSERT_EQ(teams.size(), 3u);
    EXPECT_EQ(teams[0].grid0, thieves) << "the dog is held on the thieves' cell";
    EXPECT_EQ(event.dogTeamID, 0);
    EXPECT_EQ(event.passerbyTeamID, 2);
    // Starts at 1 because entry 0 is the dog, who shares the thieves' cell.
    for (std::size_t person = 1; person < 3; ++person) {
      EXPECT_GE(glm::distance(teams[person].grid0, thieves), 6.0f) << "seed " << seed;
      EXPECT_FALSE(Holds(cells, teams[person].grid0));
    }
    EXPECT_NE(teams[1].grid0, teams[2].grid0);
    event.End();
  }
}

TEST_F(RescuePopulationTest, TheDoctorsSettlementHasTwoGuardsAtEachGateSideBySideAcrossItsOpening) {
  SaveDoctorEvent event;
  Populate(event);
  // A quarter of a cell, 3.75. Gate (5, 4) has its centre at x 75, z -60, so its guards stand at z
  // -56.25 and -63.75; gate (6, 5) is centred at x 90, so its guards stand at x 86.25 and 93.75.
  const float h = kL / 4.0f;
  struct Guard {
    glm::vec2 gate;
    glm::vec3 at;
  };
  const std::vector<Guard> expected = {
      {glm::vec2(5, 4), glm::vec3(75.0f, 1.0f, -(60.0f - h))},
      {glm::vec2(5, 4), glm::vec3(75.0f, 1.0f, -(60.0f + h))},
      {glm::vec2(6, 5), glm::vec3(90.0f - h, 1.0f, -75.0f)},
      {glm::vec2(6, 5), glm::vec3(90.0f + h, 1.0f, -75.0f)},
  };
  // The captain kind picks out the guards, as the bandits are of kind character or normal.
  std::vector<LevelCharacterIData> guards;
  for (const auto& c : characters)
    if (c.characterKind == CharacterKind::captain) guards.push_back(c);
  // Has to stop the test on a mismatch, because the loop indexes expected by guard number.
  ASSERT_EQ(guards.size(), expected.size());
  for (std::size_t i = 0; i < guards.size(); ++i) {
    const CharacterTeamData& team = enemyTeams[static_cast<std::size_t>(guards[i].teamID)];
    EXPECT_EQ(team.grid0, expected[i].gate);
    EXPECT_EQ(team.enemyCount, 1);
    EXPECT_FALSE(team.captainIsCharacter);
    EXPECT_EQ(guards[i].gameEvent, K::SaveDoctor);
    EXPECT_EQ(guards[i].characterCamp, CharacterCamp::enemy);
    EXPECT_NEAR(glm::distance(guards[i].position, expected[i].at), 0.0f, 1e-4f) << "guard " << i;
  }
  // The two gray, two white and two gate cells: the whole settlement leaves the candidates, not
  // just the cells someone stands on.
  for (const glm::vec2& c :
       {glm::vec2(5, 5), glm::vec2(5, 6), glm::vec2(4, 4), glm::vec2(6, 7), glm::vec2(5, 4), glm::vec2(6, 5)}) {
    EXPECT_FALSE(Holds(cells, c)) << c.x << "," << c.y << " still free";
  }
  EXPECT_TRUE(std::find(city.grayGrid.begin(), city.grayGrid.end(), enemyTeams[1].grid0) != city.grayGrid.end());
  event.End();
}

TEST(RescueRegistrationTest, TheFiveRescuesBecomeDrawableForEveryBarAndCarryAProp) {
  GameEventRegistry registry;
  // Holds the registry by reference, so the same function sees the classes registered after it was
  // made.
  const auto hasClass = [&registry](K kind) { return registry.HasClass(kind); };
  EXPECT_TRUE(InitialEventResidue(false, hasClass).empty());
  RegisterRescueEvents(registry);
  RegisterRescueEvents(registry);  // registering again replaces the classes
  // Compared as a whole vector, so the order counts too. GetProp is drawable as well, but the loop
  // below leaves it out.
  const std::vector<K> rescues = {K::SaveDoctor,    K::SaveMerchant, K::SaveDog,
                                  K::SaveGirlEvent, K::GetProp,      K::SaveCharacterEvent};
  EXPECT_EQ(InitialEventResidue(false, hasClass), rescues) << "a smithy bar";
  EXPECT_EQ(InitialEventResidue(true, hasClass), rescues) << "an inn bar";
  for (const K kind : {K::SaveDoctor, K::SaveMerchant, K::SaveDog, K::SaveGirlEvent, K::SaveCharacterEvent}) {
    const std::shared_ptr<GameEvent> event = registry.Create(kind);
    ASSERT_TRUE(event) << GameEventKindName(kind);
    event->Init();
    EXPECT_EQ(event->gameEventKind, kind);
    EXPECT_EQ(event->heldListenerCount(), 2u) << "the population and the end of loading";
    event->End();
  }
}

// In the 3 by 3 grid the farthest cell from (1, 1) is about 1.4 away, so none reaches 6, yet one
// is kept and the result is not empty.
TEST(RescueSetUpTest, CellsAwayFromTheBanditsKeepAtLeastOneCell) {
  const std::vector<MapGridData> near = OpenCells(3, 3);
  const std::vector<MapGridData> kept = CellsAwayFrom(near, glm::vec2(1, 1), 6.0f);
  ASSERT_EQ(kept.size(), 1u) << "every cell is near: the first one scanned last stays";
  EXPECT_EQ(kept[0].pos, glm::vec2(0, 0));
  const std::vector<MapGridData> wide = OpenCells(10, 1);
  std::vector<float> columns;
  for (const MapGridData& c : CellsAwayFrom(wide, glm::vec2(0, 0), 6.0f)) columns.push_back(c.pos.x);
  // Column 6 is exactly 6 away and stays, so the limit is inclusive.
  EXPECT_EQ(columns, (std::vector<float>{6, 7, 8, 9}));
}

TEST(RescueSetUpTest, PortraitsAreNamedAfterTheRecord) {
  struct Case {
    std::string record;
    std::string portrait;
  };
  // The first two parts of the name are joined without the underscore and anything after them is
  // dropped; a name with no underscore is used whole.
  for (const Case& c : {Case{"Boss_3", "Texture/CharacterHeadPortrait/Boss3HeadPortrait"},
                        Case{"Enemy_6_x", "Texture/CharacterHeadPortrait/Enemy6HeadPortrait"},
                        Case{"Boss", "Texture/CharacterHeadPortrait/BossHeadPortrait"}}) {
    EXPECT_EQ(CaptainPortrait(c.record), c.portrait) << c.record;
  }
  // Unlike CaptainPortrait, this keeps the underscore.
  EXPECT_EQ(NamedPortrait("Father_Girl"), "Texture/CharacterHeadPortrait/Father_GirlHeadPortrait");
}

TEST(RescueSetUpTest, TheHostileOwnerGrowsWithTheWinsUpToTwenty) {
  struct Case {
    int wins, hp, attack, defense;
  };
  // The numbers fit 40 + 7 per win for health, 8 + 2 per win for attack and half the wins, rounded
  // down, for defense. At 19 wins that is 173, 46 and 9; 60 wins give the same as 20.
  for (const Case& c :
       {Case{0, 40, 8, 0}, Case{5, 75, 18, 2}, Case{19, 173, 46, 9}, Case{20, 180, 48, 10}, Case{60, 180, 48, 10}}) {
    const SaveDogEvent::HostileOwnerNumbers n = SaveDogEvent::HostileOwnerFor(c.wins);
    EXPECT_EQ(n.mixHP, c.hp) << c.wins;
    EXPECT_EQ(n.attack, c.attack) << c.wins;
    EXPECT_EQ(n.defense, c.defense) << c.wins;
  }
}

}  // namespace
}  // namespace game::test
