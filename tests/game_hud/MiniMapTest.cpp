// The battle HUD's minimap in a level populated from a shipped land: the land's picture, a marker
// on every team's cell, the player's and the boss's markers following and turning with them, dead
// teams' markers gone while every other team keeps its id, pulses, and what it leaves behind.

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Random.h"
#include "engine/ui/Sprites.h"
#include "game/combat/EnemyC.h"
#include "game/combat/PlayerO.h"
#include "game/core/EventCenter.h"
#include "game/core/GMStorage.h"
#include "game/core/LevelMiniMap.h"
#include "game/core/LevelParticipant.h"
#include "game/core/LevelPopulationEvent.h"
#include "game/core/PathData.h"
#include "game/hud/MiniMap.h"
#include "tests/game_hud/HudFixture.h"

namespace game::test {
namespace {

// Populates a level from a fixed random seed, stands a player and a boss in it, opens the HUD and
// reads the built minimap back from the screen. Marker positions are checked by two separate
// routes that must agree: the picture cell under a marker's centre, and the grid cell from the
// team list or from a world position divided by this cell size. The order is fixed: event teams
// listen before the level is populated, and the characters exist before the HUD opens. Later tests
// move characters, announce dead teams, count pulses and tear the HUD down.
constexpr float kCell = 15.0f;
// Cells along one side of the square grid. On the 220-unit map picture a cell is 220 / 20 = 11
// units wide.
constexpr int kCells = 20;

// A stand-in for an in-level event: it takes `teams` cells from the candidates and adds an event
// team of one on each, the first led by a named character.
class EventTeams {
 public:
  // Must run before the level is populated, since the teams are added from inside the population's
  // broadcast.
  explicit EventTeams(int teams) : teams_(teams) {
    EventCenter::AddListener(EventName::createLevelCharacterIData, listener_);
  }
  // Populate takes the listener off itself, so removal is attempted here only while the event name
  // still has an entry.
  ~EventTeams() {
    if (EventCenter::HasEntry(EventName::createLevelCharacterIData))
      EventCenter::RemoveListener(EventName::createLevelCharacterIData, listener_);
  }

 private:
  void Populate(std::vector<MapGridData>* cells, std::vector<LevelCharacterIData>* characters) {
    std::vector<CharacterTeamData>& list = GM::Instance()->eventCharacterTeamDataList;
    for (int i = 0; i < teams_; ++i) {
      // Earlier erasures shift the list, so three teams take what were first cells 0, 6 and 12,
      // and at() throws if the list is too short. The cell is copied because the erase below would
      // leave a reference on its neighbour.
      const MapGridData cell = cells->at(static_cast<size_t>(i) * 5);
      cells->erase(cells->begin() + i * 5);
      CharacterTeamData team;
      // The id is the list size before the push, so it equals the team's index. The tests rely on
      // this when they index the minimap's event markers by team id.
      team.teamID = static_cast<int>(list.size());
      team.enemyCount = 1;
      team.grid0 = cell.pos;
      team.captainIsCharacter = i == 0;
      list.push_back(team);
      LevelCharacterIData person;
      person.id = static_cast<int>(characters->size());
      person.name = "Passerby";
      person.characterCamp = CharacterCamp::neutrality;
      person.teamID = team.teamID;
      // The character is placed from the same cell that is stored as the team's grid0, so the
      // team's marker and its member agree.
      person.position = GM::RandomLevelCharacterPosition(cell.pos, kCell, 0);
      characters->push_back(person);
    }
    // Unsubscribes during its own callback, so one instance fills one level.
    EventCenter::RemoveListener(EventName::createLevelCharacterIData, listener_);
  }
  int teams_;
  CreateLevelCharacterIDataListener listener_{[this](std::vector<MapGridData>* cells, std::vector<CharacterTeamData>*,
                                                     std::vector<LevelCharacterIData>* people, const MapData*,
                                                     const MapCityData*, float) { Populate(cells, people); }};
};

class MiniMapFixture : public HudFixture {
 protected:
  MiniMapFixture() : HudFixture(false) {}

  // Populates a level of the land with `eventTeams` event teams, puts the player and the boss where
  // the population placed them (plain objects: the minimap needs only where they stand) and opens
  // the HUD.
  void OpenLevel(int land, int eventTeams = 2, std::uint32_t seed = 7) {
    // Fixes the random sequence, so a land is populated the same way on each run with the same
    // seed.
    qf::Random::InitState(seed);
    const MapData map = GMStorage::ResourcesJsonToObj<MapData>(PathData::mapDatas[static_cast<size_t>(land)]);
    gm().mapData = map;
    // Lives to the end of this function and has to be built before the population call below,
    // which broadcasts the event it listens for.
    EventTeams events(eventTeams);
    const std::vector<LevelCharacterIData> characters = gm().CreateLevelCharacterIData(map);
    for (const LevelCharacterIData& c : characters) {
      // Only the player and the boss become scene objects. Other teams need none, because their
      // markers are placed from the team lists.
      if (c.characterCamp == CharacterCamp::myself) {
        qf::GameObject* object = scene().CreateObject("Player");
        object->transform().SetPosition(c.position);
        gm().playerO = object->AddComponent<PlayerO>();
      } else if (c.characterKind == CharacterKind::boss) {
        qf::GameObject* object = scene().CreateObject(c.name);
        object->transform().SetPosition(c.position);
        gm().bossList = {object->AddComponent<EnemyC>()};
      }
    }
    // Opened last: the minimap is built with the HUD and needs the map data, the team lists, the
    // player and the boss by then.
    OpenHud();
    StepFrames(1);
    miniMap = panel->MiniMap.get();
    ASSERT_NE(miniMap, nullptr);
  }

  // The cell (column, row) of the map's picture a screen point lies in, the picture read as the
  // grid with row 0 at its top.
  std::pair<int, int> CellOnThePicture(qf::Vec2 screen) const {
    // Screen y grows upwards while rows count downwards, so the row is measured from the picture's
    // top edge. With 11-pixel cells, a point 49.5 to the right of the corner and 104.5 below it
    // gives 4.5 and 9.5, hence cell (4, 9).
    const qf::UiRect picture = qf::RectOf(*miniMap->map->gameObject()).ScreenRect();
    const float cellWidth = picture.width() / kCells, cellHeight = picture.height() / kCells;
    return {static_cast<int>(std::floor((screen.x - picture.min.x) / cellWidth)),
            static_cast<int>(std::floor((picture.max.y - screen.y) / cellHeight))};
  }
  static std::pair<int, int> CellOf(const glm::vec2& cell) {
    return {static_cast<int>(cell.x), static_cast<int>(cell.y)};
  }
  static std::pair<int, int> CellUnder(const qf::Vec3& world) {
    // Cell centres lie on multiples of 15, so the nearest multiple is taken instead of rounding
    // down, and z is negated because rows run towards negative z. World (60, -135) gives cell (4,
    // 9), and x = 7 still belongs to column 0.
    return {static_cast<int>(std::lround(world.x / kCell)), static_cast<int>(std::lround(-world.z / kCell))};
  }
  static qf::Vec2 ScreenCentre(const qf::Image& marker) {
    return qf::RectOf(*marker.gameObject()).ScreenRect().center();
  }
  // The way a marker points on the screen: its picture's up, turned as the marker is.
  static qf::Vec2 Pointing(const qf::Image& marker) {
    // Euler angles are in degrees and the rotation takes radians. An unturned marker yields (0,
    // 1), straight up.
    const float turn = glm::radians(marker.transform().localEulerAngles().z);
    return qf::UiPlacement::Rotate(qf::Vec2(0.0f, 1.0f), turn);
  }
  static std::vector<std::string> FlickeringChildren(const qf::Image& marker) {
    std::vector<std::string> names;
    // A child marked for destruction can still be listed under its parent, so it is skipped here.
    for (qf::Transform* child : marker.transform().children())
      if (!child->gameObject()->IsDestroying()) names.push_back(child->gameObject()->name);
    return names;
  }

  // Set by OpenLevel and null before it. Tests that open the HUD themselves go through the panel
  // instead.
  MiniMap* miniMap = nullptr;
};

// The parameter is the land's index in the list of map data paths.
class MiniMapOnEveryLand : public MiniMapFixture, public ::testing::WithParamInterface<int> {};

// The team loop starts at 1 because enemy team 0 is the boss's; its marker is the boss image,
// which follows the boss object and has its own colour. The other markers are compared with the
// cell stored for their team. The logged number counts team 0 as well.
TEST_P(MiniMapOnEveryLand, ShowsTheLandsPictureAndAMarkerOnEveryTeamsCell) {
  OpenLevel(GetParam());
  EXPECT_EQ(miniMap->map->sprite(), "Texture/Map/Map" + std::to_string(GetParam()) + "GridSprite");
  const std::vector<CharacterTeamData>& teams = gm().enemyTeamDataList;
  EXPECT_EQ(LinesEqual("普通敌人格子数：" + std::to_string(teams.size())), 1u);

  ASSERT_EQ(miniMap->enemyTeamImageList.size(), teams.size());
  for (size_t t = 1; t < teams.size(); ++t) {
    const qf::Image* marker = miniMap->enemyTeamImageList[t].get();
    ASSERT_NE(marker, nullptr) << "team " << t;
    EXPECT_EQ(CellOnThePicture(ScreenCentre(*marker)), CellOf(teams[t].grid0)) << "team " << t;
    EXPECT_EQ(marker->color,
              teams[t].captainIsCharacter ? MiniMap::kCharacterLedEnemyTeamColor : MiniMap::kEnemyTeamColor);
  }
  const std::vector<CharacterTeamData>& eventTeams = gm().eventCharacterTeamDataList;
  ASSERT_EQ(eventTeams.size(), 2u);
  ASSERT_EQ(miniMap->eventCharacterTeamImageList.size(), 2u);
  for (const CharacterTeamData& team : eventTeams) {
    const qf::Image* marker = miniMap->eventCharacterTeamImageList[static_cast<size_t>(team.teamID)].get();
    ASSERT_NE(marker, nullptr);
    EXPECT_EQ(marker->gameObject()->name, std::to_string(team.teamID));
    EXPECT_EQ(CellOnThePicture(ScreenCentre(*marker)), CellOf(team.grid0));
    EXPECT_EQ(marker->color, team.captainIsCharacter ? MiniMap::kCharacterLedEventTeamColor : MiniMap::kEventTeamColor);
  }

  // The boss's marker is team 0's and stands where the boss stands; the player's where the player does.
  ASSERT_TRUE(miniMap->bossImage);
  // One marker serves under two names, so addressing enemy team 0 reaches the boss's image.
  EXPECT_EQ(miniMap->enemyTeamImageList[0].get(), miniMap->bossImage.get());
  EXPECT_EQ(miniMap->bossImage->color, MiniMap::kBossColor);
  EXPECT_EQ(CellOnThePicture(ScreenCentre(*miniMap->bossImage)), CellOf(teams[0].grid0));
  EXPECT_EQ(CellOnThePicture(ScreenCentre(*miniMap->anchor)), CellUnder(gm().playerO->transform().position()));
}

// Range leaves out its end, so the lands run from 0 to 9.
INSTANTIATE_TEST_SUITE_P(Lands, MiniMapOnEveryLand, ::testing::Range(0, 10),
                         [](const auto& info) { return "Land" + std::to_string(info.param); });

// The minimap must share its right and top edges with its node and begin beyond x = 1536 and y =
// 756, where a larger y is higher on the screen.
TEST_F(MiniMapFixture, SitsInTheHudsTopRightCorner) {
  OpenLevel(3);
  const qf::UiRect map = qf::RectOf(*miniMap->map->gameObject()).ScreenRect();
  const qf::UiRect node = qf::RectOf(*panel->MiniMapObj).ScreenRect();
  EXPECT_NEAR(map.width(), 220.0f, 0.01f) << "at the 1920 x 1080 reference";
  EXPECT_NEAR(map.max.x, node.max.x, 0.01f);
  EXPECT_NEAR(map.max.y, node.max.y, 0.01f);
  EXPECT_GT(map.min.x, 1920.0f * 0.8f);
  EXPECT_GT(map.min.y, 1080.0f * 0.7f);
}

// World (0, 0) is the centre of the first cell, not the picture's corner, so the marker belongs
// 220 / 20 / 2 = 5.5 units in from both edges. The anchored y is negative because it is measured
// down from the top. At the reference resolution the same 5.5 also holds in screen pixels.
TEST_F(MiniMapFixture, TheWorldOriginIsHalfACellRightOfAndBelowThePicturesCorner) {
  OpenLevel(0);
  gm().playerO->transform().SetPosition(qf::Vec3(0.0f, 1.0f, 0.0f));
  StepFrames(1);
  const float halfCell = 220.0f / kCells / 2.0f;
  EXPECT_NEAR(miniMap->playerRectTransform->anchoredPosition().x, halfCell, 1e-4f);
  EXPECT_NEAR(miniMap->playerRectTransform->anchoredPosition().y, -halfCell, 1e-4f);
  const qf::UiRect picture = qf::RectOf(*miniMap->map->gameObject()).ScreenRect();
  const qf::Vec2 centre = ScreenCentre(*miniMap->anchor);
  EXPECT_NEAR(centre.x - picture.min.x, halfCell, 1e-3f);
  EXPECT_NEAR(picture.max.y - centre.y, halfCell, 1e-3f);
}

// The player's and the boss's markers follow them every frame and point where they face.
TEST_F(MiniMapFixture, MovingMarkersFollowAndTurnWithTheirCharacters) {
  OpenLevel(5);
  struct Case {
    float yaw;
    qf::Vec2 pointing;  // on the screen, y up
  };
  // Yaw 0 faces positive z, which is up on the map, and yaw 90 faces positive x, which is right.
  const Case cases[] = {{0.0f, {0.0f, 1.0f}}, {90.0f, {1.0f, 0.0f}}, {180.0f, {0.0f, -1.0f}}, {-90.0f, {-1.0f, 0.0f}}};
  qf::Transform& player = gm().playerO->transform();
  qf::Transform& boss = gm().bossList.front()->transform();
  int step = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE("yaw " + std::to_string(c.yaw));
    // A step moves the player one column right and two rows down, from cell (2, 4) to (5, 10). The
    // boss stands three columns and three rows further, ending at (8, 13), so both stay on the 20
    // by 20 grid.
    const qf::Vec3 somewhere(30.0f + 15.0f * static_cast<float>(step), 1.0f, -60.0f - 30.0f * static_cast<float>(step));
    ++step;
    player.SetPosition(somewhere);
    player.SetEulerAngles(qf::Vec3(0.0f, c.yaw, 0.0f));
    boss.SetPosition(somewhere + qf::Vec3(45.0f, 0.0f, -45.0f));
    boss.SetEulerAngles(qf::Vec3(0.0f, c.yaw, 0.0f));
    StepFrames(1);
    EXPECT_EQ(CellOnThePicture(ScreenCentre(*miniMap->anchor)), CellUnder(player.position()));
    EXPECT_EQ(CellOnThePicture(ScreenCentre(*miniMap->bossImage)), CellUnder(boss.position()));
    for (const qf::Image* marker : {miniMap->anchor.get(), miniMap->bossImage.get()}) {
      EXPECT_NEAR(Pointing(*marker).x, c.pointing.x, 1e-4f);
      EXPECT_NEAR(Pointing(*marker).y, c.pointing.y, 1e-4f);
    }
  }
}

TEST_F(MiniMapFixture, ATeamsMarkerFollowsARegisteredCharacterUntilItIsRemoved) {
  OpenLevel(2);
  // Any id other than 0 avoids the boss's marker, which already follows a character.
  const int team = 3;
  qf::Image& marker = *miniMap->enemyTeamImageList[team];
  qf::GameObject* commander = scene().CreateObject("Commander");
  // Four cells along x and nine along negative z, so the marker must move to column 4, row 9.
  commander->transform().SetPosition(qf::Vec3(15.0f * 4, 1.0f, -15.0f * 9));
  miniMap->AddInUpdateChangePosDic(commander->transform(), team, CharacterCamp::enemy);
  StepFrames(1);
  EXPECT_EQ(CellOnThePicture(ScreenCentre(marker)), std::make_pair(4, 9));

  // Once removed, the character walks on to cell (12, 2) while its team's marker must stay at (4,
  // 9).
  miniMap->RemoveInUpdateChangePosDic(commander->transform());
  commander->transform().SetPosition(qf::Vec3(15.0f * 12, 1.0f, -15.0f * 2));
  StepFrames(1);
  EXPECT_EQ(CellOnThePicture(ScreenCentre(marker)), std::make_pair(4, 9)) << "the marker stays where it was";

  // A character that is gone leaves its marker where it last stood.
  miniMap->AddInUpdateChangePosDic(commander->transform(), team, CharacterCamp::enemy);
  // One frame with the character registered again brings the marker to (12, 2) before the
  // character is destroyed.
  StepFrames(1);
  scene().Destroy(commander);
  StepFrames(2);
  EXPECT_EQ(CellOnThePicture(ScreenCentre(marker)), std::make_pair(12, 2));
  // The destroyed character's entry has been dropped without a call to the remove method.
  EXPECT_EQ(miniMap->updateChangePosDic.size(), 2u) << "the player and the boss";
}

TEST_F(MiniMapFixture, ADeadTeamsMarkerGoesAndEveryOtherTeamKeepsItsId) {
  // Three event teams, so that killing team 1 leaves a living one behind it. If the list closed
  // the gap, id 2 would no longer find its marker.
  OpenLevel(1, 3);
  const size_t enemyTeams = miniMap->enemyTeamImageList.size();
  EventCenter::Broadcast<int>(EventName::enemyTeamDead, 3);
  EventCenter::Broadcast<int>(EventName::eventCharacterTeamDead, 1);
  StepFrames(1);
  // The reference in the slot becomes empty while the slot itself remains, which keeps index and
  // team id equal for the teams after it.
  EXPECT_FALSE(miniMap->enemyTeamImageList[3]);
  EXPECT_FALSE(miniMap->eventCharacterTeamImageList[1]);
  ASSERT_EQ(miniMap->enemyTeamImageList.size(), enemyTeams) << "entries stay";
  ASSERT_EQ(miniMap->eventCharacterTeamImageList.size(), 3u);
  const std::vector<CharacterTeamData>& teams = gm().enemyTeamDataList;
  for (size_t t = 1; t < teams.size(); ++t) {
    if (t == 3) continue;
    ASSERT_TRUE(miniMap->enemyTeamImageList[t]) << t;
    EXPECT_EQ(CellOnThePicture(ScreenCentre(*miniMap->enemyTeamImageList[t])), CellOf(teams[t].grid0)) << t;
  }

  // Event team 2 is still addressed by id 2.
  miniMap->IconFlicker(2, CharacterCamp::neutrality);
  EXPECT_EQ(FlickeringChildren(*miniMap->eventCharacterTeamImageList[2]), std::vector<std::string>{"Flicker"});
  EXPECT_TRUE(FlickeringChildren(*miniMap->eventCharacterTeamImageList[0]).empty());
  // A dead team, an id past the lists and a negative one pulse nothing and fail nothing.
  for (auto [id, camp] : {std::pair{1, CharacterCamp::neutrality},
                          {3, CharacterCamp::enemy},
                          {99, CharacterCamp::enemy},
                          {-1, CharacterCamp::neutrality}}) {
    miniMap->IconFlicker(id, camp);
    miniMap->AddInUpdateChangePosDic(gm().playerO->transform(), id, camp);
    EventCenter::Broadcast<int>(
        camp == CharacterCamp::enemy ? EventName::enemyTeamDead : EventName::eventCharacterTeamDead, id);
  }
  StepFrames(1);
  EXPECT_EQ(miniMap->updateChangePosDic.size(), 2u);
  // Any other camp pulses the player's marker.
  miniMap->IconFlicker(0, CharacterCamp::myself);
  EXPECT_EQ(FlickeringChildren(*miniMap->anchor), std::vector<std::string>{"Flicker"});
}

// The boss's marker pulses from the start: five times its copy grows to five times its size over
// 1.5 s and snaps back; then the copy stays at its normal size.
TEST_F(MiniMapFixture, TheBossMarkerPulsesFiveTimesWhenTheMinimapIsBuilt) {
  OpenLevel(4);
  qf::Image& boss = *miniMap->bossImage;
  ASSERT_EQ(FlickeringChildren(boss), std::vector<std::string>{"Flicker"});
  for (size_t t = 1; t < miniMap->enemyTeamImageList.size(); ++t)
    EXPECT_TRUE(FlickeringChildren(*miniMap->enemyTeamImageList[t]).empty()) << t;
  EXPECT_TRUE(FlickeringChildren(*miniMap->anchor).empty());
  // The first child is the pulsing copy, as the names checked above show. The marker itself is not
  // scaled by this test's measure.
  qf::Transform& pulse = *boss.transform().GetChild(0);
  const qf::Image& copy = *pulse.gameObject()->GetComponent<qf::Image>();
  EXPECT_NEAR(copy.color.a, 1.0f - MiniMap::kPulseOpacityDrop, 1e-6f);
  // Converting to three components drops the alpha, so the colours are compared without the copy's
  // lower opacity.
  EXPECT_EQ(qf::Vec3(copy.color), qf::Vec3(boss.color));
  EXPECT_EQ(copy.sprite(), boss.sprite());

  float largest = 0.0f;
  int growths = 0;
  float previous = pulse.localScale().x;
  // Eight seconds cover five pulses of 1.5 s, 7.5 s in all, and leave half a second to see the
  // copy at rest.
  for (int frame = 0; frame < 60 * 8; ++frame) {
    StepFrames(1);
    const float scale = pulse.localScale().x;
    largest = std::max(largest, scale);
    // Growing from 1 to 5 never lowers the scale, and the snap back drops it by almost 4, so a
    // fall of more than 1 marks the end of one pulse. The last pulse ends with a snap as well and
    // is counted.
    if (scale < previous - 1.0f) ++growths;  // snapped back
    previous = scale;
  }
  EXPECT_EQ(growths, MiniMap::kPulseCount);
  // Frames sample the growth at intervals, so the peak seen may fall a little short of 5.
  EXPECT_GT(largest, 4.8f);
  EXPECT_LE(largest, MiniMap::kPulseScale + 1e-4f);
  EXPECT_EQ(pulse.localScale(), qf::Vec3(1.0f)) << "the copy stays at its normal size";
  EXPECT_FALSE(pulse.gameObject()->IsDestroying());
}

// The listener has to be in place before the level opens, because the announcement comes while the
// HUD is being built. Pulsing from inside the callback shows that the event teams' markers already
// exist at that moment.
TEST_F(MiniMapFixture, AnnouncesItselfOnceBuiltSoAnEventCanPulseItsTeam) {
  std::vector<MiniMap*> announced;
  const CallBack<MiniMap*> listener([&](MiniMap* m) {
    announced.push_back(m);
    m->IconFlicker(1, CharacterCamp::neutrality);
  });
  EventCenter::AddListener(EventName::MiniMapInitFinish, listener);
  OpenLevel(6);
  // The callback refers to locals of this test, so it must leave the bus before they go out of
  // scope.
  EventCenter::RemoveListener(EventName::MiniMapInitFinish, listener);
  EXPECT_EQ(announced, std::vector<MiniMap*>{miniMap});
  EXPECT_EQ(FlickeringChildren(*miniMap->eventCharacterTeamImageList[1]), std::vector<std::string>{"Flicker"});
}

// The level is never populated here, so besides the missing picture there are no teams to count
// and no boss to mark.
TEST_F(MiniMapFixture, ALandWithoutAPictureKeepsTheTemplatesAndSaysSo) {
  MapData unknown;
  unknown.id = 42;
  gm().mapData = unknown;
  OpenHud();
  StepFrames(1);
  ASSERT_TRUE(panel->MiniMap);
  EXPECT_EQ(panel->MiniMap->map->sprite(), "");
  EXPECT_EQ(LinesEqual("路径：Texture/Map42GridSprite 未找到图片"), 1u);
  EXPECT_EQ(LinesEqual("普通敌人格子数：0"), 1u);
  EXPECT_FALSE(panel->MiniMap->bossImage) << "no boss, no boss marker";
}

// This way of opening the HUD leaves the minimap hidden. Nothing is announced, and no minimap is
// offered to code that looks one up through the providers.
TEST_F(MiniMapFixture, AHiddenMinimapIsNotBuilt) {
  int announced = 0;
  const CallBack<MiniMap*> listener([&](MiniMap*) { ++announced; });
  EventCenter::AddListener(EventName::MiniMapInitFinish, listener);
  manager->OpenFightPanelModel();
  StepFrames(2);
  EventCenter::RemoveListener(EventName::MiniMapInitFinish, listener);
  EXPECT_EQ(announced, 0);
  EXPECT_EQ(gm().providers.Find<LevelMiniMap>(), nullptr);
}

// The end of a level: the player's marker stops following; once the HUD is gone the minimap hears
// nothing more and provides nothing.
TEST_F(MiniMapFixture, CleansUpAtTheEndOfALevel) {
  // Taken before the HUD opens, so the minimap accounts for exactly one more listener on either
  // event, and the same numbers must return at the end.
  const size_t enemyListeners = EventCenter::ListenerCount(EventName::enemyTeamDead);
  const size_t eventListeners = EventCenter::ListenerCount(EventName::eventCharacterTeamDead);
  OpenLevel(7);
  EXPECT_EQ(EventCenter::ListenerCount(EventName::enemyTeamDead), enemyListeners + 1);
  EXPECT_EQ(EventCenter::ListenerCount(EventName::eventCharacterTeamDead), eventListeners + 1);
  EXPECT_EQ(gm().providers.Find<LevelMiniMap>(), static_cast<LevelMiniMap*>(miniMap));

  // The last boss dies: its marker stays where the boss fell.
  gm().providers.Find<LevelMiniMap>()->RemoveInUpdateChangePosDic(gm().bossList.front()->transform());
  EXPECT_FALSE(miniMap->updateChangePosDic.contains(gm().bossList.front()->gameObject()));

  const qf::Ref<PlayerO> player = gm().playerO;
  // This reference turns empty when the minimap is destroyed, which the raw pointer in the fixture
  // cannot show.
  const qf::Ref<MiniMap> map = miniMap;
  // The boss's entry went above, so the player's is the last one left and the cleanup must empty
  // the table.
  miniMap->OnLevelCleanup(gm());
  EXPECT_TRUE(miniMap->updateChangePosDic.empty());

  scene().Destroy(panel->gameObject());
  StepFrames(1);
  EXPECT_FALSE(map);
  EXPECT_EQ(EventCenter::ListenerCount(EventName::enemyTeamDead), enemyListeners);
  EXPECT_EQ(EventCenter::ListenerCount(EventName::eventCharacterTeamDead), eventListeners);
  EXPECT_EQ(gm().providers.Find<LevelMiniMap>(), nullptr);
  // Checks by type, because other participants may still be registered and a lookup for null would
  // not tell them apart.
  for (LevelParticipant* participant : gm().providers.All<LevelParticipant>())
    EXPECT_EQ(dynamic_cast<MiniMap*>(participant), nullptr);
}

// GM.CleanSence reaches the minimap among the level's participants.
TEST_F(MiniMapFixture, TheLevelsCleanUpStopsThePlayersMarker) {
  OpenLevel(8);
  ASSERT_TRUE(miniMap->updateChangePosDic.contains(gm().playerO->gameObject()));
  gm().CleanSence();
  EXPECT_FALSE(miniMap->updateChangePosDic.contains(gm().playerO->gameObject()));
}

}  // namespace
}  // namespace game::test
