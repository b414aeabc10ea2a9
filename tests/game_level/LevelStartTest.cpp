// The level start: the props chosen are put into effect before the level is populated, the map is
// built before the characters are created, and the characters before LoadGameFinish; the prepare
// window's start button starts it; a direct start ends what runs and begins a game; an ended
// level's map goes with it.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/physics/Shapes.h"
#include "engine/ui/Button.h"
#include "game/core/EventCenter.h"
#include "game/core/LevelPopulationEvent.h"
#include "game/core/PathData.h"
#include "game/core/PropClassRegistry.h"
#include "game/ui/PrepareWindow.h"
#include "tests/game_level/LevelFixture.h"

namespace game::test {
namespace {

// A prop that notes what it hears of the level start, and what exists at each moment. Like every
// prop it is in effect for the level (GM.usingPropList) until the level ends it.
struct StartProbe : PropBase, std::enable_shared_from_this<StartProbe> {
  // Static because the registry creates the probe and the test holds no instance to ask. It
  // therefore outlives each test and has to be emptied before the next.
  static inline std::vector<std::string> heard;
  void Init() override {
    heard.push_back("init");
    EventCenter::AddListener(EventName::createLevelCharacterIData, populated);
    EventCenter::AddListener(EventName::LoadGameFinish, loaded);
    // The list shares ownership, which keeps the probe alive for the level. shared_from_this works
    // only once a shared_ptr owns the object, so this belongs in Init and not in a constructor.
    GM::Instance()->usingPropList.push_back(shared_from_this());
  }
  // Undoes Init step by step, with the same two callback members, so that neither event can call
  // into a probe that is gone.
  void OnEnd() override {
    EventCenter::RemoveListener(EventName::createLevelCharacterIData, populated);
    EventCenter::RemoveListener(EventName::LoadGameFinish, loaded);
    // Kept last: the list may hold the final reference, and the temporary pointer keeps the probe
    // alive just until this statement ends.
    std::erase(GM::Instance()->usingPropList, shared_from_this());
  }
  // Asked at the moment an event arrives, so the answer records how far the start has come.
  static bool MapBuilt() { return GM::Instance()->gameObject()->scene().Find("Map/BoxColliderParent") != nullptr; }
  CallBack<std::vector<MapGridData>*, std::vector<CharacterTeamData>*, std::vector<LevelCharacterIData>*,
           const MapData*, const MapCityData*, float>
      populated{[](std::vector<MapGridData>*, std::vector<CharacterTeamData>*, std::vector<LevelCharacterIData>*,
                   const MapData*, const MapCityData*,
                   float) { heard.push_back(std::string("populated, map ") + (MapBuilt() ? "built" : "not built")); }};
  // The player is tested for null, not assumed, so a start that announces itself without one gives
  // a readable entry.
  CallBack<PlayerC*> loaded{[](PlayerC* player) {
    heard.push_back(std::string("loaded, map ") + (MapBuilt() ? "built" : "not built") + ", player " +
                    (player ? "there" : "missing"));
  }};
};

// The catalogue's medicine has no prop class of its own: the probe stands in as one.
constexpr int kProbeId = 3;
// Must be the class of the catalogue entry with the id above: the tests choose the prop by id, the
// registry finds it by this name.
constexpr const char* kProbeClass = "JinChuangYao";

class LevelStartTest : public LevelFixture {
 protected:
  LevelStartTest() {
    PropClassRegistry::Instance().Register<StartProbe>(kProbeClass);
    // Entries left by an earlier test would otherwise precede this test's own.
    StartProbe::heard.clear();
  }
  // Runs before the base destructor ends the level. A probe still in effect stays alive through
  // usingPropList.
  ~LevelStartTest() override { PropClassRegistry::Instance().Unregister(kProbeClass); }
  // Gives a start its two preconditions, a game and a land, but builds no walls, so that the start
  // has to build them itself.
  void BeginGame() {
    windows()->CloseAllWindows();
    gm().Init();
    gm().mapData = GM::ResourcesJsonToObj<MapData>(PathData::mapDatas[2]);
  }
};

TEST_F(LevelStartTest, ThePropsComeFirstThenThePeopleThenTheMapThenTheCharacters) {
  BeginGame();
  // Two in stock, so that using one leaves 1, which differs from both an untouched and an emptied
  // entry.
  gm().characterDataCache->ownedPropDic[kProbeId] = 2;
  // The game:: qualifier is needed: the fixture's own StartLevel(land, wins, seed) hides the free
  // function.
  game::StartLevel(gm(), std::vector<int>{kProbeId});
  EXPECT_EQ(StartProbe::heard,
            (std::vector<std::string>{"init", "populated, map not built", "loaded, map built, player there"}));
  EXPECT_EQ(gm().characterDataCache->ownedPropDic[kProbeId], 1) << "a prop used is used up";
  EXPECT_TRUE(player());
  EXPECT_TRUE(windows()->fightPanel);
  // The probe entered itself in Init; a start that also added it would give 2.
  EXPECT_EQ(gm().usingPropList.size(), 1u);
}

TEST_F(LevelStartTest, WithoutAPropPanelNoPropIsUsed) {
  BeginGame();
  gm().characterDataCache->ownedPropDic[kProbeId] = 2;
  // No value stands for no prop panel at all; the stock of 2 must remain untouched.
  game::StartLevel(gm(), std::nullopt);
  EXPECT_TRUE(StartProbe::heard.empty());
  EXPECT_EQ(gm().characterDataCache->ownedPropDic[kProbeId], 2);
  EXPECT_TRUE(player());
}

TEST_F(LevelStartTest, ThePrepareWindowsStartButtonStartsTheLevelOfTheChosenLand) {
  BeginGame();
  windows()->OpenPrepareWindow();
  StepFrames(1);
  // Good only until the click: the window goes with it, so the check afterwards asks windows()
  // again.
  PrepareWindow* prepare = windows()->prepareWindow.get();
  ASSERT_NE(prepare, nullptr);
  Click(prepare->StartGameBtn.get());
  EXPECT_FALSE(windows()->prepareWindow) << "the window goes";
  ASSERT_TRUE(player());
  EXPECT_GT(Characters<EnemyC>().size(), 10u);
  EXPECT_EQ(gm().bossList.size(), 1u);
  EXPECT_TRUE(windows()->fightPanel);
}

TEST_F(LevelStartTest, ADirectStartEndsTheLevelAndGameThatRunAndBeginsAnother) {
  StartLevel(4, 7, 9);
  StepFrames(2);
  // A Ref turns false when its object is destroyed, which a raw pointer could not show.
  const qf::Ref<PlayerO> first(player());
  ASSERT_TRUE(first);
  EXPECT_EQ(gm().winCount, 7);
  EXPECT_EQ(gm().mapData->id, 4);
  StartLevel(6, 0, 9);
  StepFrames(1);
  EXPECT_FALSE(first) << "the first level's player is gone";
  ASSERT_TRUE(player());
  // Exactly one: the second start must not leave the first player under the character parent.
  EXPECT_EQ(Characters<PlayerO>().size(), 1u);
  EXPECT_EQ(gm().winCount, 0);
  EXPECT_EQ(gm().mapData->id, 6);
  EXPECT_EQ(gm().levelType, LevelType::normal);
  EXPECT_TRUE(gm().gameEventArr.empty());
}

TEST_F(LevelStartTest, AnEndedLevelTakesItsMapAwaySoThatTheNextBuildsOnItsOwnWalls) {
  // Counts from the level's own map root, because a search by name could find the minimap's Map
  // instead. No root counts as 0.
  auto boxesUnderTheMap = [this] {
    qf::GameObject* map = gm().ExistingMapRoot();
    return map ? map->GetComponentsInChildren<qf::BoxCollider>().size() : 0u;
  };
  StartLevel(7);
  StepFrames(2);
  const std::size_t oneLevel = boxesUnderTheMap();
  // Guards the comparisons below, which an empty map would pass with 0 on both sides.
  ASSERT_GT(oneLevel, 100u) << "a box per wall cell and the floor";
  ASSERT_TRUE(windows()->fightPanel) << "the battle HUD, whose minimap has an object named Map, is open";

  gm().CleanSence();
  StepFrames(1);
  EXPECT_EQ(boxesUnderTheMap(), 0u);
  EXPECT_TRUE(gm().ExistingMapRoot()->transform().children().empty());

  // The same land again must give the same count; walls left from the first level would make it
  // larger.
  gm().CreateMapCollider(7, gm().mapGridLength, static_cast<float>(gm().mapGridCount));
  StepFrames(1);
  EXPECT_EQ(boxesUnderTheMap(), oneLevel);
}

TEST_F(LevelStartTest, ADirectStartContinuesTheSavedProfileOrRefusesWhatItCannotStart) {
  // Lands outside the range at either end and a negative win count are refused as arguments;
  // continuing without a save is a runtime error. That last case must come before the save made
  // below.
  EXPECT_THROW(StartLevelDirectly(gm(), DirectLevel{10, 0, false}), std::invalid_argument);
  EXPECT_THROW(StartLevelDirectly(gm(), DirectLevel{-1, 0, false}), std::invalid_argument);
  EXPECT_THROW(StartLevelDirectly(gm(), DirectLevel{0, -2, false}), std::invalid_argument);
  EXPECT_THROW(StartLevelDirectly(gm(), DirectLevel{0, std::nullopt, true}), std::runtime_error) << "no save";

  BeginGame();
  // A copy, so the running game keeps its own numbers and 8 and 23 can only come back through the
  // save.
  CharacterData saved = *gm().characterDataCache;
  saved.winCount = 8;
  saved.attack = 23;
  ASSERT_TRUE(gm().SaveCharacterData(saved));
  gm().OverThisGame();
  // Without a win count of its own, the direct start takes the saved one.
  StartLevelDirectly(gm(), DirectLevel{3, std::nullopt, true});
  EXPECT_EQ(gm().winCount, 8);
  ASSERT_TRUE(player());
  EXPECT_EQ(player()->attack, 23);
  EXPECT_FALSE(gm().GetFileCharacterData()) << "a loaded save is continued only by saving again";
}

TEST_F(LevelStartTest, ALevelCannotStartWithoutAGameOrALand) {
  // No game has begun yet. After Init there is one, but still no land, and the start refuses that
  // too.
  EXPECT_THROW(game::StartLevel(gm(), std::nullopt), std::logic_error);
  windows()->CloseAllWindows();
  gm().Init();
  EXPECT_THROW(game::StartLevel(gm(), std::nullopt), std::logic_error);
}

}  // namespace
}  // namespace game::test
