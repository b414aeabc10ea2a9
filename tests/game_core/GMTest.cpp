/*
 * Checks the life of the game manager GM from creation to the end of a game, using a fixture whose
 * windows and awards record what reaches them. Tests that play a game call Init, which fills the
 * profile cache and puts the manager's handlers on the static EventCenter bus, then act through GM
 * methods or bus broadcasts, and end with ResetInit, which takes the handlers off and drops the
 * cache. Level tests register participants, checkpoints, events and props that append to a shared
 * list of strings, so a single comparison checks both what ran and in which order.
 */
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/physics/Shapes.h"
#include "game/core/EventCenter.h"
#include "game/core/GM.h"
#include "game/core/LevelAwards.h"
#include "game/core/LevelParticipant.h"
#include "game/core/StateCheckpoints.h"
#include "tests/game_core/GMFixture.h"

namespace game {
namespace {

// The events GM listens to during a game. The tests expect exactly one listener for each after
// Init and no entry at all after ResetInit, so a handler added to Init goes unchecked in both
// places until its event is listed here.
const EventName kGameListenerEvents[] = {EventName::killed,
                                         EventName::recoverHP,
                                         EventName::CharacterAttackIncrease,
                                         EventName::CharacteMixHPIncrease,
                                         EventName::CharacterDefenseIncrease,
                                         EventName::dead,
                                         EventName::getContribution,
                                         EventName::dialogFinish,
                                         EventName::ChangeSkillPoints};

class GMTest : public test::GMFixture {};

TEST_F(GMTest, InstanceReplacesAStrayManagerWithOneNamedGM) {
  qf::GameObject* stray = scene().CreateObject("Stray");
  stray->AddComponent<GM>();
  // Instance does not adopt the component already in the scene: it makes its own object and marks
  // the stray for destruction.
  GM* gm = GM::Instance();
  EXPECT_EQ(gm->gameObject()->name, "GM");
  EXPECT_NE(gm->gameObject(), stray);
  EXPECT_TRUE(stray->IsDestroying());
  EXPECT_FALSE(stray->activeSelf());
  EXPECT_EQ(GM::Instance(), gm);
  // Destruction is deferred. The stray is inactive and marked at once, but it leaves the scene
  // only when a frame has passed, so the lookups by name and type come after this step.
  StepFrames(1);
  EXPECT_EQ(scene().Find("Stray"), nullptr);
  EXPECT_EQ(scene().FindObjectsOfType<GM>(true).size(), 1u);
}

TEST_F(GMTest, CreationReadsTheVolumeFromTheSettings) {
  // The file has to exist before gm() is first called, because the volume is read when the manager
  // is created and not on later access.
  WriteSaveFile(PathData::SettingDataPath, R"({"audioVolume": 0.3})");
  EXPECT_FLOAT_EQ(gm().audioVolume, 0.3f);
}

TEST_F(GMTest, CreationWithoutSettingsGivesFullVolume) {
  EXPECT_FLOAT_EQ(gm().audioVolume, 1.0f);
  EXPECT_TRUE(logs.Contains(qf::LogLevel::Warning, "没有在地址读取到文件"));
}

TEST_F(GMTest, OnUpdateRunsEveryFrameAndAHandlerMayLeaveWhileItRuns) {
  int persistent = 0;
  int once = 0;
  const CallBack<> stays([&] { ++persistent; });
  // Declared empty first so that the lambda can capture the variable by reference. By the time the
  // handler runs, the variable holds the finished callback, and that is what Remove receives.
  CallBack<> leaves;
  leaves = CallBack<>([&] {
    ++once;
    gm().OnUpdate.Remove(leaves);
  });
  // The leaving handler goes in ahead of the staying one, so the list shrinks while a later
  // handler is still due. If the removal made the loop skip its neighbour, persistent would end at
  // 2 instead of 3.
  gm().OnUpdate.Add(leaves);
  gm().OnUpdate.Add(stays);
  StepFrames(3);
  EXPECT_EQ(persistent, 3);
  EXPECT_EQ(once, 1);
}

TEST_F(GMTest, InitStartsAGameFromTheInitialProfile) {
  gm().Init();
  EXPECT_TRUE(logs.Contains("INit"));
  ASSERT_TRUE(gm().characterDataCache);
  const CharacterData& profile = *gm().characterDataCache;
  EXPECT_EQ(profile.name, "侠客");
  EXPECT_EQ(profile.bag, (std::map<int, int>{{1, 1000}, {2, 100}, {10, 1}}));
  EXPECT_EQ(profile.skillPoints, 1);
  EXPECT_TRUE(profile.ownedPropDic.empty());
  EXPECT_TRUE(profile.unlockSkillIDic.empty());
  ASSERT_TRUE(profile.mapUniformityDic);
  EXPECT_TRUE(profile.mapUniformityDic->empty());
  EXPECT_EQ(gm().winCount, 4);
  // Derived from the bag: of the ids 1, 2 and 10 only 10 counts as a weapon.
  EXPECT_EQ(gm().existingWeapon, (std::vector<int>{10}));
  ASSERT_EQ(gm().popUpAwardDataArr.size(), 2u);
  EXPECT_EQ(gm().popUpAwardDataArr[1].counts, (std::vector<int>{5, 1}));
  ASSERT_EQ(gm().effectAttackDataList.size(), 1u);
  EXPECT_EQ(gm().effectAttackDataList[0].name, "剑气");
  EXPECT_EQ(gm().canvas.get(), canvas);
  EXPECT_EQ(gm().characterParent.get(), enemyRoot);
  EXPECT_EQ(gm().lifebarManager.get(), lifebars->GetComponent<LifebarManager>());
  // The count must be exactly one. Two listeners on one event would apply a single broadcast
  // twice, for example doubling a heal.
  for (EventName name : kGameListenerEvents) EXPECT_EQ(EventCenter::ListenerCount(name), 1u) << EventNameText(name);
  gm().ResetInit();
}

TEST_F(GMTest, InitKeepsALoadedProfile) {
  auto loaded = std::make_shared<CharacterData>();
  loaded->winCount = 9;
  // Ids 11 and 13 are expected back as existing weapons, while 1 and 40 are not. The win count of
  // 9 differs from the 4 of a new game, so a replaced profile would show.
  loaded->bag = {{1, 3}, {11, 1}, {13, 1}, {40, 2}};
  // The cache is filled before Init, which makes a profile of its own only when none is there. The
  // check after Init compares the pointers, so an equal copy would not pass.
  gm().characterDataCache = loaded;
  gm().Init();
  EXPECT_EQ(gm().characterDataCache, loaded);
  EXPECT_EQ(gm().winCount, 9);
  EXPECT_EQ(gm().existingWeapon, (std::vector<int>{11, 13}));
  gm().ResetInit();
}

TEST_F(GMTest, AfterResetInitNoManagerListenerRemainsOnTheBus) {
  gm().Init();
  // The argument type is spelled out because a bare nullptr would be deduced as std::nullptr_t,
  // not Character*. A null character is acceptable here since the awards double only counts the
  // call.
  EventCenter::Broadcast<Character*>(EventName::killed, nullptr);
  EXPECT_EQ(awards.kills, 1);

  gm().ResetInit();
  EXPECT_TRUE(logs.Contains("ResetInit"));
  EventCenter::Broadcast<Character*>(EventName::killed, nullptr);
  EXPECT_EQ(awards.kills, 1) << "killed reaches no GM handler after the game ended";
  // HasEntry is stricter than a listener count of zero: the event's entry itself must be gone from
  // the bus.
  for (EventName name : kGameListenerEvents) EXPECT_FALSE(EventCenter::HasEntry(name)) << EventNameText(name);
  EXPECT_FALSE(gm().characterDataCache);
  EXPECT_FALSE(gm().canvas);
  EXPECT_TRUE(gm().popUpAwardDataArr.empty());
  EXPECT_EQ(gm().levelType, LevelType::normal);
}

TEST_F(GMTest, OverThisGameClosesEveryWindowAndEndsTheGame) {
  gm().Init();
  gm().OverThisGame();
  EXPECT_EQ(windows.closedAll, 1);
  EXPECT_FALSE(EventCenter::HasEntry(EventName::killed));
  EXPECT_FALSE(gm().characterDataCache);
}

TEST_F(GMTest, DialogsShowOneAtATimeInTheOrderQueued) {
  // Gives the texts of the dialog windows opened so far, in order. It records openings, so a
  // closed dialog stays in the list.
  const auto shown = [this] { return windows.With("dialog "); };
  gm().Init();

  gm().AddDialog("一");
  DiaLogData second;
  second.desc = "二";
  second.sprite = "Texture/CharacterHeadPortrait/Doctor";
  gm().AddDialog(second);
  gm().AddDialog("三");
  EXPECT_EQ(shown(), (std::vector<std::string>{"一"}));
  EXPECT_TRUE(gm().isDialog);

  DiaLogData closed;
  // The same closing data is broadcast all three times, even when the second or third line is
  // showing. The next dialog therefore opens on the event itself, whatever text it carries.
  closed.desc = "一";
  EventCenter::Broadcast(EventName::dialogFinish, closed);
  EXPECT_EQ(shown(), (std::vector<std::string>{"一", "二"}));
  // The number in the log is what still waits after the line was taken out: 1 when the second
  // opens, 0 when the third does.
  EXPECT_TRUE(logs.Contains("播放对话：二   列表对话数：1"));
  EventCenter::Broadcast(EventName::dialogFinish, closed);
  EXPECT_EQ(shown(), (std::vector<std::string>{"一", "二", "三"}));
  EXPECT_TRUE(logs.Contains("播放对话：三   列表对话数：0"));
  EXPECT_TRUE(gm().isDialog);

  // With nothing left in the queue, the finish event clears isDialog and opens no window.
  EventCenter::Broadcast(EventName::dialogFinish, closed);
  EXPECT_FALSE(gm().isDialog);
  EXPECT_EQ(shown().size(), 3u);

  gm().AddDialog("四");
  EXPECT_EQ(shown().back(), "四") << "with nothing showing a new dialog opens at once";
  gm().ResetInit();
}

TEST_F(GMTest, AGameThatEndsWhileADialogShowsLeavesTheNextGameFreeToShowItsOwn) {
  const auto shown = [this] { return windows.With("dialog "); };
  gm().Init();
  gm().AddDialog("一");
  // This line is still waiting when the game ends. It must be dropped with that game, which is why
  // the final list goes from the first line straight to the third.
  gm().AddDialog("二");
  // The game ends with "一" on screen: its window closes after the manager stopped listening.
  gm().ResetInit();
  DiaLogData closed;
  closed.desc = "一";
  // No manager handler hears this broadcast, so ResetInit itself has to clear isDialog. Were the
  // flag left set, the next game's first line would be queued behind a dialog that never finishes.
  EventCenter::Broadcast(EventName::dialogFinish, closed);
  EXPECT_FALSE(gm().isDialog);

  gm().Init();
  gm().AddDialog("三");
  EXPECT_EQ(shown(), (std::vector<std::string>{"一", "三"})) << "the next game's first line opens at once";
  gm().ResetInit();
}

// One row of the table: the standing by land id before the win, the kind of level and its land,
// and the standing and independence expected afterwards.
struct WinCase {
  LevelType type;
  bool independent;
  std::map<int, int> before;
  int land;
  std::map<int, int> after;
  bool independentAfter;
};

// GoogleTest finds this overload by argument-dependent lookup and uses it to describe a failing
// row, so it has to stay in the namespace of WinCase.
void PrintTo(const WinCase& c, std::ostream* out) {
  *out << "level type " << static_cast<int>(c.type) << (c.independent ? ", independent" : "") << ", land " << c.land;
}

// Builds names such as guardLand3_0 and guardIndependentLand3_1. GoogleTest demands unique names
// made of letters, digits and underscores; the index keeps them unique even if a new row repeats
// the type, flag and land of another.
std::string WinCaseName(const ::testing::TestParamInfo<WinCase>& info) {
  // Indexed by the numeric value of the enum, so the order must follow LevelType, and a new level
  // type needs an entry here before a row uses it.
  static const char* const kTypes[] = {"normal", "foundState", "occupy", "guard"};
  return std::string(kTypes[static_cast<int>(info.param.type)]) + (info.param.independent ? "Independent" : "") +
         "Land" + std::to_string(info.param.land) + "_" + std::to_string(info.index);
}

class GMWinTest : public test::GMFixture, public ::testing::WithParamInterface<WinCase> {};

TEST_P(GMWinTest, WinningUpdatesTheStandingByLevelType) {
  const WinCase& c = GetParam();
  int wins = 0;
  const CallBack<> onWin([&] { ++wins; });
  EventCenter::AddListener(EventName::win, onWin);
  // Writes a recognisable HP during the win, which shows that a participant's change reaches the
  // profile that is kept.
  struct Player : LevelParticipant {
    void OnLevelWon(GM&, CharacterData& profile) override { profile.HP = 55.0f; }
  } player;
  // Hold this handle for as long as the provider is needed, since resetting one withdraws its
  // provider. Being declared after player, it is also destroyed before it.
  const ProviderRegistration registration = gm().providers.Register<LevelParticipant>(player);
  gm().Init();
  // The standing is set after Init, because Init is what creates the profile these lines change.
  gm().characterDataCache->isIndependent = c.independent;
  gm().characterDataCache->mapUniformityDic = c.before;
  gm().levelType = c.type;
  MapData land;
  land.id = c.land;
  gm().mapData = land;
  qf::GameObject* enemy = scene().CreateObject("Enemy_1", &enemyRoot->transform());

  gm().OnWin();

  EXPECT_EQ(wins, 1);
  // One win on top of the 4 a new game starts with, expected both in the manager and in the
  // profile.
  EXPECT_EQ(gm().winCount, 5);
  EXPECT_EQ(gm().characterDataCache->winCount, 5);
  EXPECT_EQ(gm().characterDataCache->HP, 55.0f);
  EXPECT_EQ(*gm().characterDataCache->mapUniformityDic, c.after);
  EXPECT_EQ(gm().characterDataCache->isIndependent, c.independentAfter);
  EXPECT_TRUE(enemy->IsDestroying()) << "the level is cleaned up";
  EXPECT_EQ(windows.With("clearing").size(), 1u);
  // The callback captures the local wins by reference, so it must leave the static bus before this
  // function returns.
  EventCenter::RemoveListener(EventName::win, onWin);
  gm().ResetInit();
}

// A guarded land rises by 20 (10 to 30) without independence and stays as it was with it.
// Occupying as an independent adds the land at 10. Founding a state drops all earlier lands,
// leaves the new one at 10 and turns independence on. A normal win adds 10 (10 to 20) only when
// the player is independent and already holds the land: land 4, which is not in the map, is not
// added.
INSTANTIATE_TEST_SUITE_P(
    LevelTypes, GMWinTest,
    ::testing::Values(WinCase{LevelType::guard, false, {{3, 10}}, 3, {{3, 30}}, false},
                      WinCase{LevelType::guard, true, {{1, 10}}, 3, {{1, 10}}, true},
                      WinCase{LevelType::occupy, true, {{1, 10}}, 3, {{1, 10}, {3, 10}}, true},
                      WinCase{LevelType::foundState, false, {{1, 10}, {2, 30}, {4, 20}}, 5, {{5, 10}}, true},
                      WinCase{LevelType::normal, false, {{3, 10}}, 3, {{3, 10}}, false},
                      WinCase{LevelType::normal, true, {{3, 10}}, 3, {{3, 20}}, true},
                      WinCase{LevelType::normal, true, {{3, 10}}, 4, {{3, 10}}, true}),
    WinCaseName);

// Notes when the event is ended. The list belongs to the test and is held by plain pointer, so it
// must outlive the event.
struct RecordingEvent : GameEventBase {
  std::vector<std::string>* calls;
  std::string name;
  RecordingEvent(std::vector<std::string>* c, std::string n) : calls(c), name(std::move(n)) {}
  void End() override { calls->push_back("end " + name); }
};

// A prop that enters itself in the manager's list on Init and takes itself out on OnEnd. Create it
// with std::make_shared: shared_from_this throws when no shared_ptr owns the object.
struct RecordingProp : PropBase, std::enable_shared_from_this<RecordingProp> {
  std::vector<std::string>* calls;
  std::string name;
  RecordingProp(std::vector<std::string>* c, std::string n) : calls(c), name(std::move(n)) {}
  void Init() override {
    calls->push_back("init " + name);
    GM::Instance()->usingPropList.push_back(shared_from_this());
  }
  // Shrinks the very list the clean-up is working through, so the caller has to cope with entries
  // vanishing during the call. The expected order, prop 2 before prop 1, goes from the back.
  void OnEnd() override {
    calls->push_back("prop " + name);
    auto& list = GM::Instance()->usingPropList;
    // The temporary shared_ptr keeps this prop alive until the erase has finished, even if the
    // list held the last reference. No member is used after this statement.
    std::erase(list, shared_from_this());
  }
};

// A level participant that records its clean-up, and may fail at it.
struct RecordingParticipant : LevelParticipant {
  std::vector<std::string>* calls;
  std::string name;
  bool fails = false;
  RecordingParticipant(std::vector<std::string>* c, std::string n, bool f = false)
      : calls(c), name(std::move(n)), fails(f) {}
  void OnLevelCleanup(GM&) override {
    // Recorded before the throw, so a failing participant still shows its place in the order.
    calls->push_back(name);
    if (fails) throw std::runtime_error(name + " failed");
  }
};

TEST_F(GMTest, CleanSenceEndsEventsAndPropsAndRemovesTheLevel) {
  std::vector<std::string> calls;
  // Registered out of order: they are called by their declared order, and one failing does not
  // stop the rest.
  RecordingParticipant states(&calls, "states");
  RecordingParticipant hud(&calls, "hud", true);
  RecordingParticipant minimap(&calls, "minimap");
  const ProviderRegistration r1 =
      gm().providers.Register<LevelParticipant>(states, CleanupOrder::kPlayerAnimationStates);
  const ProviderRegistration r2 = gm().providers.Register<LevelParticipant>(hud, CleanupOrder::kBattleHud);
  const ProviderRegistration r3 = gm().providers.Register<LevelParticipant>(minimap, CleanupOrder::kMiniMap);
  gm().Init();
  gm().SetGameEventArr({std::make_shared<RecordingEvent>(&calls, "a"), std::make_shared<RecordingEvent>(&calls, "b")});
  // The list is filled directly, without calling Init on the props, so no init entries appear
  // among the recorded calls.
  gm().usingPropList = {std::make_shared<RecordingProp>(&calls, "1"), std::make_shared<RecordingProp>(&calls, "2")};
  qf::GameObject* bar = scene().CreateObject("Lifebar", &lifebars->transform());
  qf::GameObject* enemy = scene().CreateObject("Enemy_1", &enemyRoot->transform());
  qf::GameObject* map = scene().CreateObject("Map");
  auto* surface = map->AddComponent<qf::NavMeshSurface>();
  qf::GameObject* box = scene().CreateObject("Box", &map->transform());
  // A floor of 20 by 20 gives the surface something to build from. The build is asserted, so that
  // HasData being false later can only mean the data was removed.
  auto* floor = box->AddComponent<qf::BoxCollider>();
  floor->size = qf::Vec3(20.0f, 1.0f, 20.0f);
  ASSERT_TRUE(surface->BuildNavMesh());

  gm().CleanSence();

  // Events end first in array order, then props from last to first, then the participants by their
  // CleanupOrder. The entries after hud show that its exception did not cut the round short.
  EXPECT_EQ(calls, (std::vector<std::string>{"end a", "end b", "prop 2", "prop 1", "hud", "minimap", "states"}));
  EXPECT_TRUE(logs.Contains(qf::LogLevel::Error, "hud failed"));
  EXPECT_FALSE(surface->HasData()) << "the map's navigation data is removed";
  EXPECT_TRUE(gm().usingPropList.empty());
  // These pointers can still be read because no frame has passed since the clean-up, so the
  // objects are marked but not yet gone.
  EXPECT_TRUE(bar->IsDestroying());
  EXPECT_TRUE(enemy->IsDestroying());
  EXPECT_TRUE(box->IsDestroying());
  EXPECT_FALSE(map->IsDestroying()) << "the map root stays for the next level";
  gm().ResetInit();
}

// Sees each announced moment with what still stands of the level at that moment.
struct RecordingCheckpoints : StateCheckpoints {
  std::vector<std::string>* calls;
  qf::GameObject* enemy;
  explicit RecordingCheckpoints(std::vector<std::string>* c, qf::GameObject* e) : calls(c), enemy(e) {}
  // Puts the win count, the enemy's state and the prop list into one string at the moment of the
  // call, since all three may change right afterwards.
  void OnStateCheckpoint(GM& gm, std::string_view moment) override {
    calls->push_back(std::string(moment) + " wins " + std::to_string(gm.winCount) +
                     (enemy->IsDestroying() ? " enemy gone" : " enemy there") +
                     (gm.usingPropList.empty() ? " no props" : " props"));
  }
};

TEST_F(GMTest, AWonLevelIsAnnouncedAsACheckpointBeforeAnythingOfItIsCleanedUp) {
  std::vector<std::string> calls;
  qf::GameObject* enemy = scene().CreateObject("Enemy_1", &enemyRoot->transform());
  RecordingCheckpoints checkpoints(&calls, enemy);
  gm().Init();
  // Registered after Init, so the list holds nothing that might be announced while the game is
  // being set up.
  const ProviderRegistration registration = gm().providers.Register<StateCheckpoints>(checkpoints);
  gm().SetGameEventArr({std::make_shared<RecordingEvent>(&calls, "a")});
  gm().usingPropList = {std::make_shared<RecordingProp>(&calls, "1")};
  MapData land;
  land.id = 2;
  gm().mapData = land;

  gm().OnWin();

  EXPECT_EQ(calls, (std::vector<std::string>{"level end wins 5 enemy there props", "end a", "prop 1"}))
      << "the win is counted, then the level is compared as it ended, then it goes";
  gm().ResetInit();
}

TEST_F(GMTest, WithoutItsWindowManagerTheGameSaysWhatIsMissing) {
  provideWindows = false;
  windowsRegistration.Reset();
  gm().Init();
  // The message is caught and compared because EXPECT_THROW would check the type alone. An
  // exception of another type would pass this handler and fail the test.
  try {
    gm().OverThisGame();
    FAIL() << "closing the windows needs the window manager";
  } catch (const MissingProvider& e) {
    EXPECT_STREQ(e.what(), "nothing provides the window manager (UIManager)");
  }
  gm().ResetInit();
}

// An event with its value, followed by the complete set of attributes expected after it, so a
// handler that touches the wrong attribute fails as well.
struct ProfileCase {
  EventName event;
  int value;
  float hp;
  float mixHP;
  int attack;
  int defense;
  int skillPoints;
};

TEST_F(GMTest, BusEventsChangeTheProfileDuringAGame) {
  // The rows start from HP 90, maximum 100, attack 10, defense 2 and 1 skill point. Recovering 50
  // would give 140 and stops at 100, while 5 gives 95. Raising the maximum by 10 lifts HP by the
  // same 10, to 100 of 110. A negative value spends skill points: 1 - 1 = 0.
  const ProfileCase cases[] = {
      {EventName::recoverHP, 50, 100.0f, 100.0f, 10, 2, 1},  // clamps at the maximum
      {EventName::recoverHP, 5, 95.0f, 100.0f, 10, 2, 1},
      {EventName::CharacteMixHPIncrease, 10, 100.0f, 110.0f, 10, 2, 1},
      {EventName::CharacterAttackIncrease, 3, 90.0f, 100.0f, 13, 2, 1},
      {EventName::CharacterDefenseIncrease, 4, 90.0f, 100.0f, 10, 6, 1},
      {EventName::ChangeSkillPoints, -1, 90.0f, 100.0f, 10, 2, 0},
  };
  gm().Init();
  for (const ProfileCase& c : cases) {
    CharacterData& profile = *gm().characterDataCache;
    // Set back for each row, so no row depends on what an earlier one left behind.
    profile.HP = 90.0f;
    profile.mixHP = 100.0f;
    profile.attack = 10;
    profile.defense = 2;
    profile.skillPoints = 1;
    EventCenter::Broadcast(c.event, c.value);
    EXPECT_EQ(profile.HP, c.hp) << EventNameText(c.event);
    EXPECT_EQ(profile.mixHP, c.mixHP) << EventNameText(c.event);
    EXPECT_EQ(profile.attack, c.attack) << EventNameText(c.event);
    EXPECT_EQ(profile.defense, c.defense) << EventNameText(c.event);
    EXPECT_EQ(profile.skillPoints, c.skillPoints) << EventNameText(c.event);
  }
  gm().ResetInit();
}

}  // namespace
}  // namespace game
