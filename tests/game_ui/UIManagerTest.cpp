/*
 * Opens windows through the manager and checks what each opening leaves behind: the manager's
 * field, the place among its children, the log line and the game's isUI flag. Many checks come
 * straight after the call, with no frame stepped, because the field and the window's data must be
 * ready by then. Destruction and the first report line are checked only after StepFrames, since
 * they take effect during a frame. The manager, the game and the logs come from the fixture and
 * are shared within a test, so the log counts include earlier openings of that test.
 */
#include "tests/game_ui/FlowFixture.h"

#include <gtest/gtest.h>

#include "engine/ui/Text.h"
#include "game/combat/PlayerO.h"
#include "game/hud/FightPanel.h"
#include "game/ui/AnimationWindow.h"
#include "game/ui/BagWindow.h"
#include "game/ui/ClearingWindow.h"
#include "game/ui/DialogWindow.h"
#include "game/ui/GetItemTip.h"
#include "game/ui/InnWindow.h"
#include "game/ui/MapPlateWindow.h"
#include "game/ui/MessageWindow.h"
#include "game/ui/PlayerDeadWindow.h"
#include "game/ui/ScrollReportWindow.h"
#include "game/ui/SelectLevelWindow.h"
#include "game/ui/SettingWindow.h"
#include "game/ui/SmithyWindow.h"
#include "game/ui/StartWindow.h"

namespace game::test {
namespace {

// Windows are opened while a game runs (the shops set themselves up from its catalogue).
class UIManagerTest : public FlowFixture {};

TEST_F(UIManagerTest, ProvidesTheGameManagersWindowsWhileItLives) {
  EXPECT_EQ(UIManager::uIManager.get(), manager);
  // The call goes through the game's own access to its windows, and the message arriving in this
  // manager's field shows that the two are connected.
  gm().Windows().OpenMessageWindow("钱不够");
  ASSERT_TRUE(manager->messageWindow);
  EXPECT_EQ(manager->messageWindow->text, "钱不够");

  manager->OpenStartWindow();
  gm().Windows().CloseAllWindows();
  StepFrames(1);
  EXPECT_EQ(managerNode->transform().childCount(), 0) << "every window is closed";

  // The manager is registered under two interfaces, GameWindows and LevelParticipant, and both
  // must be withdrawn with it, or the game would go on calling a destroyed object.
  scene().Destroy(managerNode);
  StepFrames(1);
  EXPECT_EQ(gm().providers.Find<GameWindows>(), nullptr) << "a destroyed manager provides nothing";
  EXPECT_EQ(gm().providers.Find<LevelParticipant>(), nullptr);
}

// The settings open second, so they must be the last child, which is drawn on top. Zero offsets
// mean that the window's edges lie on its anchors, and a scale of 1 that the parent has not
// distorted it.
TEST_F(UIManagerTest, OpeningStretchesTheWindowAsTheLastChildAndLogsTheRoutine) {
  manager->OpenStartWindow();
  manager->OpenSettingWindow();
  ASSERT_TRUE(manager->startWindow && manager->settingWindow);
  qf::GameObject* settings = manager->settingWindow->gameObject();
  EXPECT_EQ(settings->transform().parent(), &managerNode->transform());
  EXPECT_EQ(settings->transform().GetSiblingIndex(), managerNode->transform().childCount() - 1);
  const qf::RectTransform& rect = qf::RectOf(*settings);
  EXPECT_EQ(rect.offsetMin(), qf::Vec2(0.0f));
  EXPECT_EQ(rect.offsetMax(), qf::Vec2(0.0f));
  EXPECT_EQ(settings->transform().localScale(), qf::Vec3(1.0f));
  EXPECT_EQ(LinesEqual("OpenStartWindow"), 1u);
  EXPECT_EQ(LinesEqual("OpenSettingWindow"), 1u);
}

// The field names only the newest message, so the first pointer is taken before the second call.
// Opening another message neither reuses nor closes the earlier one.
TEST_F(UIManagerTest, TwoMessagesShowTwoWindowsTheLaterOnTop) {
  manager->OpenMessageWindow("无存档");
  MessageWindow* first = manager->messageWindow.get();
  manager->OpenMessageWindow("保存成功");
  MessageWindow* second = manager->messageWindow.get();
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  EXPECT_NE(first, second);
  EXPECT_EQ(first->text, "无存档");
  EXPECT_EQ(second->text, "保存成功");
  EXPECT_GT(second->transform().GetSiblingIndex(), first->transform().GetSiblingIndex());
  StepFrames(1);
  EXPECT_EQ(scene().FindObjectsOfType<MessageWindow>().size(), 2u);
  EXPECT_EQ(LinesEqual("OpenMessageWindow"), 2u);
}

// Before the first frame all three lines still wait in the queue. The window takes the first one
// when it sets itself up, which leaves two. The single log line shows that the later calls only
// added to the queue.
TEST_F(UIManagerTest, ThreeReportLinesInOneFrameMakeOneWindowAndQueueInOrder) {
  manager->OpenScrollReportWindow("第一行");
  manager->OpenScrollReportWindow("第二行");
  manager->OpenScrollReportWindow("第三行");
  EXPECT_EQ(manager->ScrollReportWindowStringList, (std::deque<std::string>{"第一行", "第二行", "第三行"}));
  StepFrames(1);
  EXPECT_EQ(scene().FindObjectsOfType<ScrollReportWindow>(true).size(), 1u);
  EXPECT_EQ(LinesEqual("OpenScrollReportWindow"), 1u);
  ASSERT_TRUE(manager->scrollReportWindow && manager->scrollReportWindow->Text);
  EXPECT_EQ(manager->scrollReportWindow->Text->text(), "第一行");
  EXPECT_EQ(manager->ScrollReportWindowStringList, (std::deque<std::string>{"第二行", "第三行"}));
}

// Each line has 2.4 s. At 2.3 s the first still shows, at 2.5 s the second does, and at 5.0 s both
// are over (4.8 s), so the window hides.
TEST_F(UIManagerTest, ReportLinesShowFor2Point4SecondsEachThenTheWindowHidesAndComesBack) {
  manager->OpenScrollReportWindow("甲");
  manager->OpenScrollReportWindow("乙");
  StepFrames(1);
  ScrollReportWindow* report = manager->scrollReportWindow.get();
  ASSERT_NE(report, nullptr);
  engine.RunFor(2.3f);
  EXPECT_EQ(report->Text->text(), "甲");
  engine.RunFor(0.2f);
  EXPECT_EQ(report->Text->text(), "乙");
  engine.RunFor(2.5f);
  EXPECT_FALSE(report->gameObject()->activeSelf());
  EXPECT_FALSE(report->isShowing);
  ASSERT_TRUE(manager->scrollReportWindow);  // hidden, not destroyed

  manager->OpenScrollReportWindow("丙");
  StepFrames(1);
  // The same window is shown again, not a new one, which is also why the log count stays at 1.
  EXPECT_EQ(manager->scrollReportWindow.get(), report);
  EXPECT_TRUE(report->gameObject()->activeSelf());
  EXPECT_EQ(report->Text->text(), "丙");
  EXPECT_EQ(LinesEqual("OpenScrollReportWindow"), 1u);
}

// The inn and the smithy are opened alike.
struct ShopCase {
  const char* name;
  bool inn;
};

class ShopOpeningTest : public UIManagerTest, public ::testing::WithParamInterface<ShopCase> {
 protected:
  void OpenShop() {
    if (GetParam().inn) {
      manager->OpenInnWindow();
    } else {
      manager->OpenSmithyWindow();
    }
  }
  bool ShopIsOpen() const { return GetParam().inn ? bool(manager->innWindow) : bool(manager->smithyWindow); }
};

// The shop must be there right after the call, but the level selection goes only with the next
// frame, hence the frame between the two checks.
TEST_P(ShopOpeningTest, DestroysALiveLevelSelectionAndOtherwiseJustOpens) {
  manager->OpenSelectLevelWindow();
  // A reference of the test's own, so the old window can be seen to die whatever happens to the
  // manager's field.
  qf::Ref<SelectLevelWindow> selection = manager->selectLevelWindow;
  StepFrames(1);
  OpenShop();
  EXPECT_TRUE(ShopIsOpen());
  StepFrames(1);
  EXPECT_FALSE(selection);
  EXPECT_FALSE(manager->selectLevelWindow);  // the field tests absent once its window is gone

  // With the selection already gone the shop opens again and nothing else happens.
  const int children = managerNode->transform().childCount();
  OpenShop();
  StepFrames(1);
  // Exactly one child more: the second shop is added beside the first, which is not closed.
  EXPECT_EQ(managerNode->transform().childCount(), children + 1);
}

INSTANTIATE_TEST_SUITE_P(InnAndSmithy, ShopOpeningTest,
                         ::testing::Values(ShopCase{"Inn", true}, ShopCase{"Smithy", false}),
                         [](const auto& info) { return std::string(info.param.name); });

// The tip differs from the stretched windows in three ways: it keeps the position and size of its
// template, writes no log line and plays a sound. Like them it goes on top of what is open, and a
// window opened later goes over it.
TEST_F(UIManagerTest, GetItemTipShowsOverTheOpenWindowKeepsItsPlacementAndPlaysTheSound) {
  manager->OpenInnWindow();
  manager->OpenGetItemTip(AwardInfo{1, 350});
  ASSERT_TRUE(manager->getItemTip && manager->innWindow);
  EXPECT_GT(manager->getItemTip->transform().GetSiblingIndex(), manager->innWindow->transform().GetSiblingIndex());
  EXPECT_EQ(manager->getItemTip->awardInfo, (AwardInfo{1, 350}));
  const qf::RectTransform& rect = qf::RectOf(*manager->getItemTip->gameObject());
  EXPECT_EQ(rect.anchoredPosition(), qf::Vec2(0.0f, -330.0f));  // the template's, not stretched
  EXPECT_EQ(rect.sizeDelta(), qf::Vec2(460.0f, 140.0f));
  EXPECT_EQ(LinesEqual("OpenGetItemTip"), 0u);
  ASSERT_TRUE(manager->audioSource);
  EXPECT_TRUE(manager->audioSource->isPlaying());
  // Being the stored clip itself proves that the sound was looked up under GetAward and not loaded
  // a second time.
  EXPECT_EQ(manager->audioSource->clip(), manager->audioClipDic.at("GetAward"));
  // A window opened after the tip is raised over it.
  manager->OpenMessageWindow("获得铜钱");
  ASSERT_TRUE(manager->messageWindow);
  EXPECT_GT(manager->messageWindow->transform().GetSiblingIndex(), manager->getItemTip->transform().GetSiblingIndex());
}

TEST_F(UIManagerTest, InterfaceSoundsAreStoredUnderTheirOwnNames) {
  ASSERT_EQ(manager->audioClipDic.size(), 1u);
  ASSERT_TRUE(manager->audioClipDic.count("GetAward"));
  EXPECT_NE(manager->audioClipDic.at("GetAward"), nullptr);
  manager->PlayAudio("GetAward");
  EXPECT_TRUE(manager->audioSource->isPlaying());
}

// A wrong name is reported in the log with the name in it. It must neither throw nor start the
// audio source.
TEST_F(UIManagerTest, UnknownInterfaceSoundIsReportedAndPlaysNothing) {
  manager->PlayAudio("NoSuchClip");
  EXPECT_TRUE(logs.Contains(qf::LogLevel::Error, "NoSuchClip"));
  EXPECT_FALSE(manager->audioSource->isPlaying());
}

TEST_F(UIManagerTest, FightPanelModelHidesTheMinimapAndHandsTheJoystickToThePlayer) {
  qf::GameObject* object = scene().CreateObject("Player");
  auto* player = object->AddComponent<PlayerO>();
  // The player has to be known to the game before the panel opens, because the opening is what
  // hands the joystick over.
  gm().playerO = player;
  manager->OpenFightPanelModel();
  ASSERT_TRUE(manager->fightPanel && manager->fightPanel->MiniMapObj);
  EXPECT_FALSE(manager->fightPanel->MiniMapObj->activeSelf());
  ASSERT_TRUE(player->rocker);
  EXPECT_EQ(player->rocker.get(), manager->fightPanel->rocker.get());

  // A second opening makes a new HUD with its own joystick. The player must be given that one, or
  // steering would still hang on the old panel.
  manager->OpenFightPanel();
  EXPECT_TRUE(manager->fightPanel->MiniMapObj->activeSelf());
  EXPECT_EQ(player->rocker.get(), manager->fightPanel->rocker.get()) << "the new HUD's joystick";
  // Two lines, because OpenFightPanelModel logs under the plain opening's name too.
  EXPECT_EQ(LinesEqual("OpenFightPanel"), 2u);
}

// No player is set here, so the opening has to cope without anyone to take the joystick.
TEST_F(UIManagerTest, FightPanelWithoutAPlayerOpensAndTheEndOfTheLevelDestroysIt) {
  manager->OpenFightPanel();
  ASSERT_TRUE(manager->fightPanel);
  gm().CleanSence();
  StepFrames(1);
  EXPECT_FALSE(manager->fightPanel) << "the end of a level destroys the battle HUD";
}

TEST_F(UIManagerTest, ModalWindowsSetIsUIAndTheLastOneLeavingClearsIt) {
  manager->OpenClearingWindow();
  EXPECT_TRUE(gm().isUI);
  // Cleared by hand, so that the next check proves the bag sets the flag itself and does not
  // merely find it set by the clearing window.
  gm().isUI = false;
  manager->OpenBagWindow();
  EXPECT_TRUE(gm().isUI);

  // The list is filled by hand because opening a window does not do it. With two entries, removing
  // the first leaves the flag set; removing the second empties the list and clears it.
  manager->UIList = {manager->bagWindow->gameObject(), manager->clearingWindow->gameObject()};
  manager->RemoveFromUIList(manager->bagWindow->gameObject());
  EXPECT_TRUE(gm().isUI);
  manager->RemoveFromUIList(manager->clearingWindow->gameObject());
  EXPECT_TRUE(manager->UIList.empty());
  EXPECT_FALSE(gm().isUI);
}

TEST_F(UIManagerTest, NothingAddsToUIListSoClosingAModalWindowAlwaysClearsTheFlag) {
  manager->OpenBagWindow();
  EXPECT_TRUE(manager->UIList.empty());
  // The bag's window was never in the list. Removing it still counts as the last one leaving,
  // since what decides is that the list is empty afterwards.
  manager->RemoveFromUIList(manager->bagWindow->gameObject());
  EXPECT_FALSE(gm().isUI);
}

// No frame is stepped, so these values must have been handed over during the opening calls. The
// dialog even shows its text already, which it could not do if its line arrived after its set-up.
TEST_F(UIManagerTest, FieldsAreInPlaceBeforeTheWindowSetsItselfUp) {
  manager->OpenAnimationWindow({{DiaLogData{"少侠！", "", ""}, ""}});
  manager->OpenMapPlateWindow({{2, 10}, {5, 3}}, 5);
  manager->OpenDialogWindow(DiaLogData{"少侠留步", "Texture/CharacterHeadPortrait/MerchantHeadPortrait", ""});
  manager->OpenPlayerDeadWindow(nullptr);
  ASSERT_TRUE(manager->animationWindow && manager->mapPlateWindow && manager->dialogWindow &&
              manager->playerDeadWindow);
  EXPECT_EQ(manager->animationWindow->diaLogDataSpriteList.size(), 1u);
  EXPECT_EQ(manager->mapPlateWindow->mapPlateIndex, 5);
  EXPECT_EQ(manager->mapPlateWindow->mapUniformityDic, (std::map<int, int>{{2, 10}, {5, 3}}));
  EXPECT_EQ(manager->dialogWindow->diaLogData.desc, "少侠留步");
  EXPECT_EQ(manager->dialogWindow->dialogText->text(), "少侠留步");
}

TEST_F(UIManagerTest, ADialogLineStaysForItsVoicePlusAFifthButAtLeast1Point5Seconds) {
  manager->OpenDialogWindow(DiaLogData{"无声", "", ""});
  EXPECT_FLOAT_EQ(manager->dialogWindow->outTime, 2.5f);  // the template's
  manager->OpenDialogWindow(DiaLogData{"有声", "", "AudioClip/GetAward"});
  const auto& clip = manager->dialogWindow->audioSource->clip();
  ASSERT_NE(clip, nullptr);
  // A voice of 2.0 s keeps the line for 2.2 s, while one of 1.0 s would give 1.2 s and is raised
  // to 1.5 s. Without a voice the template's 2.5 s stands.
  EXPECT_FLOAT_EQ(manager->dialogWindow->outTime, std::max(clip->length() + 0.2f, 1.5f));
}

// Destroying one window empties only its own field; the inn, opened beside it, stays reachable.
TEST_F(UIManagerTest, ClosedWindowsLeaveTheirFieldsTestingAbsent) {
  manager->OpenStartWindow();
  manager->OpenInnWindow();
  qf::GameObject* start = manager->startWindow->gameObject();
  scene().Destroy(start);
  StepFrames(1);
  EXPECT_FALSE(manager->startWindow);
  EXPECT_TRUE(manager->innWindow);
}

TEST_F(UIManagerTest, AMissingTemplateStopsTheOpeningWithAnError) {
  qf::ResourceStore& store = qf::ResourceStore::Instance();
  const auto root = store.root();
  // The store is pointed at the test's data folder, where the window's template is not to be
  // found.
  store.SetRoot(dataFolder.path());
  EXPECT_THROW(manager->OpenStartWindow(), std::runtime_error);
  // The store is a single shared instance, so its root must be put back before anything else
  // loads. EXPECT_THROW does not end the test when it fails, so this line is reached either way.
  store.SetRoot(root);
  EXPECT_FALSE(manager->startWindow);
}

}  // namespace
}  // namespace game::test
