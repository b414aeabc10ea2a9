// The title screen, the hub with its confirmation panel and stories, the picture story and the
// campaign map.

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/EventCenter.h"
#include "game/core/PathData.h"
#include "game/overlay/WindowTemplate.h"
#include "game/ui/AnimationWindow.h"
#include "game/ui/GameRuleWindow.h"
#include "game/ui/MapPlateWindow.h"
#include "game/ui/MessageWindow.h"
#include "game/ui/PrepareSelectLevelWindow.h"
#include "game/ui/SelectLevelWindow.h"
#include "game/ui/SettingWindow.h"
#include "game/ui/StartWindow.h"
#include "tests/game_ui/FlowFixture.h"

namespace game::test {
namespace {

// Tests presence only, so an empty file counts as existing. ProfileSaved is the stricter check for
// the profile.
bool SaveFileExists(const std::string& path) {
  return std::filesystem::exists(PathData::SaveFile(path));
}

// A profile is saved (reading a missing save file leaves an empty one behind).
bool ProfileSaved() {
  // The existence test has to come first: file_size throws for a missing file, and the && keeps it
  // from being called then.
  const auto file = PathData::SaveFile(PathData::ChararcterDataPath);
  return std::filesystem::exists(file) && std::filesystem::file_size(file) > 0;
}

// Compares the four channels one by one within 1e-4, since a colour reached through an animation
// need not be bit-exact. The index printed on failure tells which channel is off.
void ExpectColour(const qf::Vec4& actual, const qf::Vec4& expected) {
  for (int i = 0; i < 4; ++i) EXPECT_NEAR(actual[i], expected[i], 1e-4f) << i;
}

// The title screen, in a process where no game runs yet.
class TitleTest : public UiFixture {
 protected:
  // Starting or loading a game from the title leaves characterDataCache set. That game is ended
  // here so that the next test again starts with none running; a test that never began one skips
  // the reset.
  ~TitleTest() override {
    if (gm().characterDataCache) gm().ResetInit();
  }
  // The frame stepped lets the new window set itself up before a test looks at its buttons. The
  // pointer returned is only borrowed: it must not be used after the window is closed.
  StartWindow* OpenTitle() {
    manager->OpenStartWindow();
    StepFrames(1);
    return manager->startWindow.get();
  }
  // A saved game: the profile and the bag.
  void SaveAGame() {
    // Init begins the game whose profile is edited next, and the edits must precede
    // SaveGameFromHub, which writes them out. The name, the win count 4 and the 1234 coins differ
    // from a new game's, so a test can tell loaded values from initial ones.
    gm().Init();
    gm().GetCharacterData()->name = "青衫客";
    gm().GetCharacterData()->winCount = 4;
    gm().GetCharacterData()->bag[1] = 1234;
    gm().SaveGameFromHub();  // ends the game and opens the title with "保存成功"
    StepFrames(1);
    CloseAllWindows();
  }
  // The extra frame lets the closed windows really go, so that a later OpenWindows or OpenTitle
  // does not meet leftovers.
  void CloseAllWindows() {
    manager->CloseAllWindows();
    StepFrames(1);
  }
};

// The expected positions are measured on a bare instance of the template instead of being written
// as numbers, so the test still holds when the column is laid out anew.
TEST_F(TitleTest, TheLoadButtonShowsOnlyWithASaveAndTheOthersMoveUpARowWithoutOne) {
  // Where the template lays the column out (with the load button), before any set-up.
  qf::GameObject* laidOut = InstantiateTemplate(PathData::StartWindowPath, &managerNode->transform());
  ASSERT_NE(laidOut, nullptr);
  const StartWindow& column = *laidOut->GetComponent<StartWindow>();
  // Copied by value, because the instance they are read from is destroyed before they are
  // compared.
  const qf::Vec2 rules = qf::RectOf(*column.GameRuleBtn->gameObject()).anchoredPosition();
  const qf::Vec2 settings = qf::RectOf(*column.SettingBtn->gameObject()).anchoredPosition();
  // The height of one row, from the rules button up to the load button. With the load button at y
  // = -50 and the rules at y = -150 it would be 100. It must be positive, or the shift expected
  // below would not be a move upwards.
  const float row = qf::RectOf(*column.LoadGameBtn->gameObject()).anchoredPosition().y - rules.y;
  ASSERT_GT(row, 0.0f);
  // Removed at once, with no frame stepped, so the bare instance is neither set up nor still
  // beside the real title when that one opens.
  scene().DestroyImmediate(laidOut);
  struct Case {
    bool saved;
    bool loadShown;
    float shift;
  };
  // The case without a save must run first, because SaveAGame leaves files on disk that the title
  // would find. It expects a shift of one row; the saved case expects the laid-out places
  // unchanged.
  for (const Case& c : {Case{false, false, row}, Case{true, true, 0.0f}}) {
    if (c.saved) SaveAGame();
    StartWindow* title = OpenTitle();
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->LoadGameBtn->gameObject()->activeSelf(), c.loadShown) << c.saved;
    // The title holds a profile read from the file exactly when there is a save, in step with the
    // load button being shown.
    EXPECT_EQ(title->fileCharacterData != nullptr, c.saved);
    EXPECT_EQ(qf::RectOf(*title->GameRuleBtn->gameObject()).anchoredPosition(), rules + qf::Vec2(0.0f, c.shift));
    EXPECT_EQ(qf::RectOf(*title->SettingBtn->gameObject()).anchoredPosition(), settings + qf::Vec2(0.0f, c.shift));
    if (!c.saved) {
      EXPECT_EQ(qf::RectOf(*title->GameRuleBtn->gameObject()).anchoredPosition().y,
                qf::RectOf(*title->LoadGameBtn->gameObject()).anchoredPosition().y)
          << "the rules take the load button's place";
    }
    CloseAllWindows();
  }
}

TEST_F(TitleTest, NewGameBeginsFromTheInitialProfileAndOpensTheHub) {
  StartWindow* title = OpenTitle();
  Click(title->NewGameBtn.get());
  EXPECT_EQ(OpenWindows(), std::vector<std::string>{"PrepareSelectLevelWindow"});
  ASSERT_TRUE(gm().characterDataCache);
  // The whole starting bag is compared, so an extra or missing item fails too. Item 1 is the
  // copper coins and item 2 the iron, as the purse in the hub shows them.
  EXPECT_EQ(gm().characterDataCache->bag, (std::map<int, int>{{1, 1000}, {2, 100}, {10, 1}}));
  EXPECT_FALSE(gm().propDataDic.empty()) << "the game has begun (the catalogue is read)";
}

// Loading uses the save up: the profile file is gone as soon as the game has begun, so the same
// save cannot be loaded twice.
TEST_F(TitleTest, ASaveLoadsOnceTheProfileFileIsDeletedAndTheNextTitleOffersNoLoad) {
  SaveAGame();
  ASSERT_TRUE(ProfileSaved());
  StartWindow* title = OpenTitle();
  Click(title->LoadGameBtn.get());
  EXPECT_EQ(OpenWindows(), std::vector<std::string>{"PrepareSelectLevelWindow"});
  ASSERT_TRUE(gm().characterDataCache);
  EXPECT_EQ(gm().characterDataCache->name, "青衫客");
  EXPECT_EQ(gm().winCount, 4);
  EXPECT_EQ(gm().characterDataCache->bag.at(1), 1234);
  EXPECT_FALSE(SaveFileExists(PathData::ChararcterDataPath));
  // The loaded game is ended and its windows closed before the title opens again, so the new title
  // judges by the files alone.
  gm().ResetInit();
  CloseAllWindows();
  EXPECT_FALSE(OpenTitle()->LoadGameBtn->gameObject()->activeSelf());
}

// The title opens while the save is still there, so the load button is shown. The file is then
// removed behind its back, which makes the click itself find out that nothing can be loaded.
TEST_F(TitleTest, LoadingASaveThatWentAwaySaysThereIsNoneAndTheTitleStays) {
  SaveAGame();
  StartWindow* title = OpenTitle();
  std::filesystem::remove(PathData::SaveFile(PathData::ChararcterDataPath));
  Click(title->LoadGameBtn.get());
  ASSERT_TRUE(manager->messageWindow);
  EXPECT_EQ(manager->messageWindow->text, "无存档");
  // The names come in the order the windows lie, the message after the title. The message window
  // appears under its object's name, MessageTip.
  EXPECT_EQ(OpenWindows(), (std::vector<std::string>{"StartWindow", "MessageTip"}));
  EXPECT_FALSE(gm().characterDataCache) << "no game began";
}

TEST_F(TitleTest, RulesAndSettingsOpenOverTheTitle) {
  StartWindow* title = OpenTitle();
  Click(title->GameRuleBtn.get());
  EXPECT_EQ(OpenWindows(), (std::vector<std::string>{"StartWindow", "GameRuleWindow"}));
  // The rules window is taken away first, and a frame passes, so the second list can hold only the
  // title and the settings.
  manager->gameRuleWindow->gameObject()->scene().Destroy(manager->gameRuleWindow->gameObject());
  StepFrames(1);
  Click(title->SettingBtn.get());
  EXPECT_EQ(OpenWindows(), (std::vector<std::string>{"StartWindow", "SettingWindow"}));
}

class HubTest : public FlowFixture {
 protected:
  PrepareSelectLevelWindow* OpenHub() {
    manager->OpenPrepareSelectLevelWindow();
    StepFrames(1);
    return manager->prepareSelectLevelWindow.get();
  }
  // Gathers the text of each message window in the scene, whereas the manager's field gives just
  // one. An empty result therefore means that no message is showing.
  std::vector<std::string> Messages() {
    std::vector<std::string> texts;
    for (MessageWindow* m : scene().FindObjectsOfType<MessageWindow>()) texts.push_back(m->text);
    return texts;
  }
};

TEST_F(HubTest, ThePurseShowsTheCopperCoinsAndTheIronOfTheBag) {
  gm().GetCharacterData()->bag[1] = 1350;
  // The entry is removed, not set to zero, to check that an item absent from the bag is shown as
  // 0.
  gm().GetCharacterData()->bag.erase(2);
  PrepareSelectLevelWindow* hub = OpenHub();
  EXPECT_EQ(hub->MoneyText->text(), "铜钱：1350");
  EXPECT_EQ(hub->IronCountText->text(), "铁块：0");
}

TEST_F(HubTest, SavingAsksFirstThenWritesTheProfileAndReturnsToTheTitle) {
  PrepareSelectLevelWindow* hub = OpenHub();
  EXPECT_FALSE(hub->ConfirmWindow->activeSelf());
  Click(hub->SaveBtn.get());
  EXPECT_TRUE(hub->ConfirmWindow->activeSelf());
  EXPECT_EQ(hub->ConfirmTxt->text(), "是否保存并回到主菜单");
  EXPECT_FALSE(ProfileSaved()) << "nothing is written before the confirmation";
  Click(hub->ConfirmBtn.get());
  // A save is five files: the profile, three dictionaries and the bag. Checking them one by one
  // catches a part that was left out, and the file's name is printed.
  for (const std::string& file : {PathData::ChararcterDataPath, PathData::MapUniformityDicPath,
                                  PathData::OwnedPropDicPath, PathData::UnlockSkillIDicPath, PathData::bagPath})
    EXPECT_TRUE(SaveFileExists(file)) << file;
  EXPECT_EQ(OpenWindows(), (std::vector<std::string>{"StartWindow", "MessageTip"}));
  EXPECT_EQ(Messages(), std::vector<std::string>{"保存成功"});
  EXPECT_FALSE(gm().characterDataCache) << "the game is over";
}

// The save and the give-up share one confirm button, so each question has to hang its own listener
// on it and a cancel has to take it off. Were the cancelled listener left behind, the later
// confirmation would save as well as give up.
TEST_F(HubTest, ACancelledSaveThenAConfirmedGiveUpOnlyGivesUp) {
  PrepareSelectLevelWindow* hub = OpenHub();
  Click(hub->SaveBtn.get());
  Click(hub->CancelBtn.get());
  EXPECT_FALSE(hub->ConfirmWindow->activeSelf());
  EXPECT_EQ(hub->ConfirmBtn->onClick.listenerCount(), 0u);
  Click(hub->OverBtn.get());
  EXPECT_EQ(hub->ConfirmTxt->text(), "是否结束本次冒险");
  // Exactly one listener, the give-up's. A count of 2 would mean that the cancelled save was still
  // attached.
  EXPECT_EQ(hub->ConfirmBtn->onClick.listenerCount(), 1u);
  Click(hub->ConfirmBtn.get());
  EXPECT_FALSE(ProfileSaved());
  EXPECT_EQ(OpenWindows(), std::vector<std::string>{"StartWindow"});
  EXPECT_TRUE(Messages().empty());
  EXPECT_FALSE(gm().characterDataCache);
}

TEST_F(HubTest, TheLevelSelectionReplacesTheHubAndTheSkillsOpenOverIt) {
  PrepareSelectLevelWindow* hub = OpenHub();
  Click(hub->SkillBtn.get());
  EXPECT_EQ(OpenWindows(), (std::vector<std::string>{"PrepareSelectLevelWindow", "SkillPointWindow"}));
  // The first hub and the skill window are cleared, so the list after the next click shows what
  // the level selection does to a hub standing alone.
  manager->CloseAllWindows();
  StepFrames(1);
  Click(OpenHub()->SelectLevelBtn.get());
  EXPECT_EQ(OpenWindows(), std::vector<std::string>{"SelectLevelWindow"});
}

// After a won level the hub tells what it earned.
struct StoryCase {
  const char* name;
  LevelType won;
  // How many lands are put into the profile as held, each with the value 10. Above zero it also
  // marks the player as independent.
  int heldLands;
  int storyLines;  // 0: no story
  bool mapPlate;   // the campaign map opens (after the story, if there is one)
  // The hub hides its level selection button, expected only for the ending.
  bool selectHidden;
};

class HubStoryTest : public HubTest, public ::testing::WithParamInterface<StoryCase> {};

// The level type, the land just played and the lands held are set before the hub opens, because
// the hub decides from them on opening. The checks then follow the order a player meets: the story
// first, the map once it is closed.
TEST_P(HubStoryTest, TheWonLevelDecidesTheStoryAndTheCampaignMap) {
  const StoryCase& c = GetParam();
  gm().levelType = c.won;
  gm().mapData = MapData{3, "松风谷", 2, "Map3Plate"};
  std::map<int, int> held;
  // Counting starts at land 3, the one just won, and wraps within 0 to 9. Five lands give 3, 4, 5,
  // 6, 7; ten give 3 to 9 and then 0, 1, 2, so no land is counted twice.
  for (int land = 0; land < c.heldLands; ++land) held[(land + 3) % 10] = 10;
  gm().GetCharacterData()->mapUniformityDic = held;
  gm().GetCharacterData()->isIndependent = c.heldLands > 0;

  PrepareSelectLevelWindow* hub = OpenHub();
  StepFrames(1);
  AnimationWindow* story = manager->animationWindow.get();
  ASSERT_EQ(story != nullptr, c.storyLines > 0) << c.name;
  EXPECT_EQ(hub->SelectLevelBtn->gameObject()->activeSelf(), !c.selectHidden);
  if (story) {
    EXPECT_EQ(static_cast<int>(story->diaLogDataSpriteList.size()), c.storyLines);
    EXPECT_FALSE(manager->mapPlateWindow) << "the map waits for the story";
    // Closing the story is what lets the campaign map open; until then mapPlateWindow must stay
    // empty.
    Click(story->CloseBtn.get());
  }
  ASSERT_EQ(static_cast<bool>(manager->mapPlateWindow), c.mapPlate) << c.name;
  if (c.mapPlate) {
    EXPECT_EQ(manager->mapPlateWindow->mapPlateIndex, 3);
    EXPECT_EQ(manager->mapPlateWindow->mapUniformityDic, held);
  }
  // Checked in every case, with a story or without: an entry left in the event centre would let a
  // later story's end call back into this hub.
  EXPECT_FALSE(EventCenter::HasEntry(EventName::OverAnimationWindow)) << "the hub stopped waiting for the story";
}

// Occupying tells a story at 5 lands and at 10, while 3 lands bring the map alone. Defence holds
// 10 lands as well and yet shows nothing, which proves that the level type counts and not just the
// number of lands.
INSTANTIATE_TEST_SUITE_P(WonLevels, HubStoryTest,
                         ::testing::Values(StoryCase{"Founding", LevelType::foundState, 1, 7, true, false},
                                           StoryCase{"Halfway", LevelType::occupy, 5, 4, true, false},
                                           StoryCase{"Ending", LevelType::occupy, 10, 5, true, true},
                                           StoryCase{"Occupation", LevelType::occupy, 3, 0, true, false},
                                           StoryCase{"Defence", LevelType::guard, 10, 0, false, false},
                                           StoryCase{"Ordinary", LevelType::normal, 4, 0, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// The land's name comes from mapData and is worked into the lines, so 松风谷 must turn up in both the
// first and the sixth. The portrait changes with the speaker, while the background stays the same
// for all seven lines.
TEST_F(HubTest, TheFoundingStoryNamesTheLandAndItsSpeakersPortraits) {
  gm().levelType = LevelType::foundState;
  gm().mapData = MapData{3, "松风谷", 2, "Map3Plate"};
  OpenHub();
  AnimationWindow* story = manager->animationWindow.get();
  ASSERT_NE(story, nullptr);
  const auto& lines = story->diaLogDataSpriteList;
  ASSERT_EQ(lines.size(), 7u);
  EXPECT_EQ(lines[0].first.desc, "少侠出手救松风谷真是上天不使松风谷受难呐");
  EXPECT_EQ(lines[5].first.desc, "老夫年迈无能，愿少侠能在松风谷主持大局。。。");
  EXPECT_EQ(lines[0].first.sprite, "Texture/CharacterHeadPortrait/VillageHeadHeadPortrait");
  EXPECT_EQ(lines[6].first.desc, "少侠！");
  EXPECT_EQ(lines[6].first.sprite, "Texture/CharacterHeadPortrait/MassesHeadPortrait");
  for (const auto& line : lines) EXPECT_EQ(line.second, "Texture/Story/FoundingVillage");
}

class StoryWindowTest : public FlowFixture {
 protected:
  // The callback is kept as a member so that the destructor can hand the same one to
  // RemoveListener.
  StoryWindowTest() : listener_([this] { ++overs; }) {
    EventCenter::AddListener(EventName::OverAnimationWindow, listener_);
  }
  // The callback captures this fixture, and the event centre is reached statically, so it must be
  // taken off before the fixture dies or a later story would call into a dead object.
  ~StoryWindowTest() override { EventCenter::RemoveListener(EventName::OverAnimationWindow, listener_); }
  AnimationWindow* Tell(std::vector<std::pair<DiaLogData, std::string>> story) {
    manager->OpenAnimationWindow(std::move(story));
    StepFrames(1);
    return manager->animationWindow.get();
  }
  int overs = 0;

 private:
  CallBack<> listener_;
};

// The times add up from the opening. At 1.9 s the first line is still opaque, at 2.4 s it is
// partly faded, and at 2.9 s the second line has replaced it. Three more seconds cover the second
// line's two seconds and its fade, after which the window is gone and the end is announced once.
TEST_F(StoryWindowTest, EachLineStaysTwoSecondsAndFadesThenTheStoryEndsOnce) {
  AnimationWindow* story =
      Tell({{{"一", "Texture/CharacterHeadPortrait/HuNvHeadPortrait", ""}, ""},
            {{"二", "Texture/CharacterHeadPortrait/HuNvHeadPortrait", ""}, "Texture/Story/UnifiedLands"}});
  ASSERT_NE(story, nullptr);
  EXPECT_TRUE(logs.Contains(qf::LogLevel::Info, "Start"));
  EXPECT_EQ(story->AnimationText->text(), "一");
  EXPECT_EQ(story->BgImag->sprite(), AnimationWindow::kDefaultBackground) << "a line without a background";
  engine.RunFor(1.9f);
  EXPECT_FLOAT_EQ(story->AnimationText->color.a, 1.0f);
  engine.RunFor(0.5f);
  const float fading = story->AnimationText->color.a;
  EXPECT_LT(fading, 1.0f);
  EXPECT_GT(fading, 0.2f);
  EXPECT_FLOAT_EQ(story->dialogCharacterHeadPortraitImg->color.a, fading) << "portrait and text fade together";
  engine.RunFor(0.5f);  // the fade takes about 40 physics steps
  EXPECT_EQ(story->AnimationText->text(), "二");
  EXPECT_EQ(story->BgImag->sprite(), "Texture/Story/UnifiedLands");
  EXPECT_EQ(overs, 0);
  engine.RunFor(3.0f);
  EXPECT_FALSE(manager->animationWindow);
  EXPECT_EQ(overs, 1);
}

TEST_F(StoryWindowTest, TheCloseButtonEndsTheStoryAtOnceAndOnlyOnce) {
  AnimationWindow* story = Tell({{{"一", "", ""}, ""}, {{"二", "", ""}, ""}});
  Click(story->CloseBtn.get());
  EXPECT_FALSE(manager->animationWindow);
  EXPECT_EQ(overs, 1);
  // Six seconds is longer than both lines would have taken, so a timer outliving the closed window
  // would show up here as a second announcement.
  engine.RunFor(6.0f);
  EXPECT_EQ(overs, 1);
}

// Land 4 is the one just won and is animated, so its colour is checked only at the end. Lands 1
// and 7 take the held colour at once although their values differ (10 and 20), and lands missing
// from the dictionary stay white.
TEST_F(FlowFixture, TheCampaignMapHighlightsTheLandJustWonAndColoursTheLandsHeld) {
  manager->OpenMapPlateWindow({{1, 10}, {4, 10}, {7, 20}}, 4);
  StepFrames(1);
  MapPlateWindow* map = manager->mapPlateWindow.get();
  ASSERT_NE(map, nullptr);
  qf::Image* plate = map->MapPlateImgArr[4].get();
  const qf::RectTransform& rect = qf::RectOf(*plate->gameObject());
  // The plate starts enlarged and off its place: 1500 by 1000 shrinks to 900 by 600, which keeps
  // the 3:2 shape, while the position moves to the origin.
  EXPECT_EQ(rect.anchoredPosition(), qf::Vec2(240.0f, 293.0f));
  EXPECT_EQ(rect.sizeDelta(), qf::Vec2(1500.0f, 1000.0f));
  EXPECT_EQ(plate->transform().parent(), map->CloseBtn->transform().parent()) << "in front of the map";
  // The close button must come after the plate among the siblings, so that the enlarged plate does
  // not cover it.
  EXPECT_GT(map->CloseBtn->transform().GetSiblingIndex(), plate->transform().GetSiblingIndex());
  for (int land : {1, 7}) EXPECT_EQ(map->MapPlateImgArr[static_cast<size_t>(land)]->color, MapPlateWindow::kHeldColor);
  for (int land : {0, 2, 9}) EXPECT_EQ(map->MapPlateImgArr[static_cast<size_t>(land)]->color, qf::Vec4(1.0f));
  EXPECT_EQ(map->MapPlateImgArr[2]->sprite(), "Texture/Map/Map2Plate");

  engine.RunFor(4.4f);
  EXPECT_NEAR(rect.anchoredPosition().x, 0.0f, 1e-3f);
  EXPECT_NEAR(rect.anchoredPosition().y, 0.0f, 1e-3f);
  EXPECT_NEAR(rect.rect().width(), 900.0f, 1e-3f);
  EXPECT_NEAR(rect.rect().height(), 600.0f, 1e-3f);
  ExpectColour(plate->color, MapPlateWindow::kHeldColor);
  Click(map->CloseBtn.get());
  EXPECT_FALSE(manager->mapPlateWindow);
}

}  // namespace
}  // namespace game::test
