// The victory settlement, the death window, the item tip, dialog lines, messages and the
// attribute-gain text.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/EventCenter.h"
#include "game/core/PlayerResurgence.h"
#include "game/ui/CharacterGetWindow.h"
#include "game/ui/ClearingWindow.h"
#include "game/ui/DialogWindow.h"
#include "game/ui/GetItemTip.h"
#include "game/ui/MessageWindow.h"
#include "game/ui/PlayerDeadWindow.h"
#include "game/ui/PrepareSelectLevelWindow.h"
#include "tests/game_ui/FlowFixture.h"

namespace game::test {
namespace {

// Kills, merit and found items go into the game first, then Settle opens the settlement, which
// counts and pays them. Setting them after that call would be too late for the texts and the bag
// these tests look at.
class ClearingTest : public FlowFixture {
 protected:
  ClearingWindow* Settle() {
    manager->OpenClearingWindow();
    StepFrames(1);
    return manager->clearingWindow.get();
  }
};

TEST_F(ClearingTest, TwelveKillsWithTwoElitesAndMeritPaidAsCoins) {
  // Twelve kills: seven normal, two elite, and one each of captain, character and boss. The two
  // elites are counted apart, which leaves 12 - 2 = 10 for the kill count, so captain, character
  // and boss count as plain kills there.
  const std::vector<CharacterKind> kinds = {CharacterKind::normal,  CharacterKind::elite,  CharacterKind::normal,
                                            CharacterKind::captain, CharacterKind::normal, CharacterKind::normal,
                                            CharacterKind::elite,   CharacterKind::normal, CharacterKind::character,
                                            CharacterKind::normal,  CharacterKind::normal, CharacterKind::boss};
  for (CharacterKind kind : kinds) gm().killedEnemyList.push_back(KilledEnemy{nullptr, kind});
  gm().contribution = 350;
  // Read before the settlement opens, because opening it already pays the merit into item 1 of the
  // bag: 350 merit makes coins + 350.
  const int coins = gm().GetCharacterData()->bag[1];
  ClearingWindow* settlement = Settle();
  ASSERT_NE(settlement, nullptr);
  EXPECT_EQ(settlement->killEnemyCountTxt->text(), "击败数：10");
  EXPECT_EQ(settlement->killLeaderCountTxt->text(), "击败精英数2");
  EXPECT_EQ(settlement->GetMoneyCountText->text(), "获得钱：350");
  EXPECT_EQ(gm().GetCharacterData()->bag[1], coins + 350);
  EXPECT_EQ(gm().killedEnemyList.size(), 10u) << "the elites left the list";
  ASSERT_TRUE(manager->getItemTip) << "the coins are announced";
  EXPECT_EQ(manager->getItemTip->awardInfo, (AwardInfo{1, 350}));
  EXPECT_GT(manager->getItemTip->transform().GetSiblingIndex(), settlement->transform().GetSiblingIndex())
      << "the tip shows over the settlement that pays it";
  EXPECT_TRUE(gm().isUI);
}

TEST_F(ClearingTest, TheSettlementListsEveryItemOfTheLevelOncePerItemWithItsCount) {
  // Each tip also enters its item into the level's gains. Item 3 comes as 1 and again as 2 and is
  // listed once with 3, in the place of its first arrival; the 80 merit follows at the end as item
  // 1.
  manager->OpenGetItemTip({3, 1});
  manager->OpenGetItemTip({23, 1});
  manager->OpenGetItemTip({3, 2});
  gm().contribution = 80;
  ClearingWindow* settlement = Settle();
  ASSERT_EQ(settlement->items.size(), 3u);
  const std::vector<std::pair<int, std::string>> expected = {{3, "3"}, {23, "1"}, {1, "80"}};
  for (size_t i = 0; i < expected.size(); ++i) {
    ClearingItem& entry = *settlement->items[i];
    EXPECT_EQ(entry.gameObject()->transform().parent(), &settlement->itemParentObj->transform());
    EXPECT_TRUE(entry.gameObject()->activeSelf());
    EXPECT_EQ(entry.countTxt->text(), expected[i].second);
    EXPECT_EQ(entry.iconImg->sprite(), gm().propDataDic.at(expected[i].first)->sprite);
  }
  EXPECT_FALSE(settlement->item->gameObject()->activeSelf()) << "the template entry stays hidden";
}

TEST_F(ClearingTest, ClosingResetsTheMeritAndOpensTheHub) {
  gm().contribution = 120;
  ClearingWindow* settlement = Settle();
  Click(settlement->EnterBtn.get());
  // The merit was paid when the settlement opened, so setting it to 0 here loses nothing and keeps
  // it from being paid again later. The hub's money text below shows the bag with the payment in
  // it.
  EXPECT_EQ(gm().contribution, 0);
  EXPECT_FALSE(gm().isUI);
  EXPECT_FALSE(manager->clearingWindow);
  ASSERT_TRUE(manager->prepareSelectLevelWindow);
  StepFrames(1);
  EXPECT_EQ(manager->prepareSelectLevelWindow->MoneyText->text(),
            "铜钱：" + std::to_string(gm().GetCharacterData()->bag[1]));
}

TEST(SettlementItems, CountsOfOneItemAddUpInTheOrderFirstGiven) {
  // Item 3 adds up to 1 + 4 = 5 and item 5 to 1 + 2 = 3. Each keeps the place where it first
  // appeared, so the result is sorted neither by id nor by count.
  EXPECT_EQ(ClearingWindow::MergeItems({{3, 1}, {5, 1}, {3, 4}, {1, 350}, {5, 2}}),
            (std::vector<AwardInfo>{{3, 5}, {5, 3}, {1, 350}}));
  EXPECT_TRUE(ClearingWindow::MergeItems({}).empty());
}

// The player's revive counters.
struct Counters : PlayerResurgence {
  int chances = 0;
  int used = 0;
  // Both counters are handed out by reference, so whoever revives the player changes these fields
  // directly and the tests read the outcome from them.
  int& ResurgenceChangeCount() override { return chances; }
  int& alreadyResurgenceCount() override { return used; }
};

class DeathTest : public FlowFixture {
 protected:
  // The listener counts resurgence events in revivals. It is kept in heard_ because the destructor
  // needs the same callback to remove it.
  DeathTest() : heard_([this] { ++revivals; }) {
    EventCenter::AddListener(EventName::resurgence, heard_);
    registration = gm().providers.Register<PlayerResurgence>(counters);
  }
  // The callback captures this, and EventCenter is reached through static calls, so a listener
  // left behind could be called after the fixture is gone.
  ~DeathTest() override { EventCenter::RemoveListener(EventName::resurgence, heard_); }
  // Set the counters before calling this, since the buttons shown on the window depend on them.
  // The pointer is good for this one window; each further death needs a new call.
  PlayerDeadWindow* Die() {
    manager->OpenPlayerDeadWindow();
    StepFrames(1);
    return manager->playerDeadWindow.get();
  }
  Counters counters;
  // Destroyed before counters, being declared after it, so the provider is withdrawn while the
  // object still exists. A test can also withdraw it early with Reset.
  ProviderRegistration registration;
  int revivals = 0;

 private:
  CallBack<> heard_;
};

TEST_F(DeathTest, ReviveIsOfferedOnlyBeforeAnyReviveInTheRunAndWithChancesLeft) {
  struct Case {
    int chances;
    int used;
    bool offered;
  };
  // Revive needs used == 0 and at least one chance: 1/0 and 2/0 offer it and 0/0 does not. With
  // 3/1 there are chances enough, but the one revive of the run is spent.
  for (const Case& c : {Case{1, 0, true}, Case{2, 0, true}, Case{0, 0, false}, Case{1, 1, false}, Case{3, 1, false},
                        Case{0, 1, false}}) {
    counters.chances = c.chances;
    counters.used = c.used;
    PlayerDeadWindow* window = Die();
    EXPECT_EQ(window->ResurgenceBtn->gameObject()->activeSelf(), c.offered) << c.chances << "/" << c.used;
    EXPECT_EQ(window->ResurgenceText->gameObject()->activeSelf(), c.offered);
    EXPECT_TRUE(window->OverBtn->gameObject()->activeSelf());
    // CanRevive takes the used count first and the chances second, the reverse of the order of the
    // fields in Case.
    EXPECT_EQ(PlayerDeadWindow::CanRevive(c.used, c.chances), c.offered);
    // The window has to go before the next round, so that Die opens a new one that looks at the
    // new counters.
    scene().Destroy(window->gameObject());
    StepFrames(1);
  }
}

TEST_F(DeathTest, OneReviveSpendsAChanceAndASecondDeathOffersNoneEvenWithChancesLeft) {
  // Two chances, so that one is left after the first revive (2 - 1 = 1). The second death then
  // shows that the used count, now 1, is what withholds the button.
  counters.chances = 2;
  PlayerDeadWindow* window = Die();
  Click(window->ResurgenceBtn.get());
  EXPECT_EQ(revivals, 1);
  EXPECT_EQ(counters.chances, 1);
  EXPECT_EQ(counters.used, 1);
  EXPECT_FALSE(manager->playerDeadWindow);

  window = Die();
  EXPECT_FALSE(window->ResurgenceBtn->gameObject()->activeSelf());
  EXPECT_EQ(revivals, 1);
}

TEST_F(DeathTest, GivingUpEndsTheRunAndOpensTheTitle) {
  // With a chance left, reviving would be possible too, so the zero revivals at the end show that
  // giving up does not raise the event.
  counters.chances = 1;
  PlayerDeadWindow* window = Die();
  Click(window->OverBtn.get());
  EXPECT_FALSE(gm().characterDataCache) << "the game is over";
  EXPECT_EQ(OpenWindows(), std::vector<std::string>{"StartWindow"});
  EXPECT_EQ(revivals, 0);
  EXPECT_FALSE(EventCenter::HasEntry(EventName::killed)) << "no listener of the game manager is left";
}

TEST_F(DeathTest, WithoutAPlayerThereIsNobodyToReviveAndOnlyGivingUpIsOffered) {
  // Withdraws the provider before the window opens, so the window has to manage without any revive
  // counters.
  registration.Reset();
  PlayerDeadWindow* window = Die();
  EXPECT_FALSE(window->ResurgenceBtn->gameObject()->activeSelf());
  EXPECT_TRUE(window->OverBtn->gameObject()->activeSelf());
}

TEST_F(FlowFixture, TheItemTipNamesTheItemRisesWaitsFadesAndGoes) {
  manager->OpenGetItemTip({31, 3});
  StepFrames(1);
  GetItemTip* tip = manager->getItemTip.get();
  ASSERT_NE(tip, nullptr);
  EXPECT_EQ(tip->desc->text(), gm().propDataDic.at(31)->name + "\nX3");
  EXPECT_EQ(tip->icon->sprite(), gm().propDataDic.at(31)->sprite);
  // The height is taken after the first frame, so the rise is measured as a difference and does
  // not depend on where the tip starts.
  const float start = tip->transform().localPosition().y;
  // The tip's life in steps: by 0.85 s it has risen by 135, at 1.75 s it is still opaque, at 2.3 s
  // it is partway through the fade, and by 3.0 s it is gone.
  engine.RunFor(0.85f);
  EXPECT_NEAR(tip->transform().localPosition().y - start, 135.0f, 0.5f);
  engine.RunFor(0.9f);
  EXPECT_FLOAT_EQ(tip->desc->color.a, 1.0f) << "it waits a second before fading";
  engine.RunFor(0.55f);
  // The bounds are wide because this looks into the middle of the fade. The icon has to have the
  // same alpha as the background at that moment, so the parts fade together.
  EXPECT_LT(tip->bg->color.a, 0.8f);
  EXPECT_GT(tip->bg->color.a, 0.2f);
  EXPECT_FLOAT_EQ(tip->icon->color.a, tip->bg->color.a);
  engine.RunFor(0.7f);
  EXPECT_FALSE(manager->getItemTip);
}

TEST(DialogOutTime, AVoicedLineStaysForItsVoicePlusAFifthButAtLeast1Point5Seconds) {
  // The fifth is 0.2 seconds and not a share of the length: 3.0 gives 3.2. A voice of 0.5 would
  // give 0.7 and is raised to 1.5, while 1.3 lands just on that limit. The second argument counts
  // only for a line without a voice, which stays for 2.5.
  EXPECT_FLOAT_EQ(DialogWindow::OutTime(0.5f, 2.5f), 1.5f);
  EXPECT_FLOAT_EQ(DialogWindow::OutTime(3.0f, 2.5f), 3.2f);
  EXPECT_FLOAT_EQ(DialogWindow::OutTime(1.3f, 2.5f), 1.5f);
  EXPECT_FLOAT_EQ(DialogWindow::OutTime(std::nullopt, 2.5f), 2.5f);
}

class DialogQueueTest : public FlowFixture {
 protected:
  // Each dialogFinish event adds the text of its line to finished, so that list holds both which
  // lines ended and in what order. The callback is kept for its removal in the destructor.
  DialogQueueTest() : heard_([this](DiaLogData d) { finished.push_back(d.desc); }) {
    EventCenter::AddListener(EventName::dialogFinish, heard_);
  }
  ~DialogQueueTest() override { EventCenter::RemoveListener(EventName::dialogFinish, heard_); }
  std::vector<std::string> finished;

 private:
  CallBack<DiaLogData> heard_;
};

TEST_F(DialogQueueTest, EachLineGoesAfterItsTimeAndTheGameManagersQueueMovesOn) {
  // The three lines are added at once, but one shows at a time. The first is still there after 2.4
  // s and gone after 2.6 s, when the second takes its place.
  gm().AddDialog(DiaLogData{"一", "", ""});
  gm().AddDialog(DiaLogData{"二", "", ""});
  gm().AddDialog(DiaLogData{"三", "", ""});
  StepFrames(1);
  ASSERT_TRUE(manager->dialogWindow);
  EXPECT_EQ(manager->dialogWindow->dialogText->text(), "一");
  engine.RunFor(2.4f);
  EXPECT_TRUE(finished.empty());
  engine.RunFor(0.2f);
  EXPECT_EQ(finished, std::vector<std::string>{"一"});
  ASSERT_TRUE(manager->dialogWindow);
  EXPECT_EQ(manager->dialogWindow->dialogText->text(), "二");
  EXPECT_TRUE(gm().isDialog);
  // Two lines remain, and 5.2 s gives each of them the 2.6 s that was enough for the first.
  // isDialog stays true between lines and falls when the queue is empty.
  engine.RunFor(5.2f);
  EXPECT_EQ(finished, (std::vector<std::string>{"一", "二", "三"}));
  EXPECT_FALSE(manager->dialogWindow);
  EXPECT_FALSE(gm().isDialog);
}

TEST_F(FlowFixture, AMessageShowsItsTextAndEitherButtonClosesIt) {
  // Each round opens its own message, as the button of the round before has closed the last one.
  for (const char* button : {"enter", "close"}) {
    manager->OpenMessageWindow("保存成功");
    StepFrames(1);
    MessageWindow* message = manager->messageWindow.get();
    EXPECT_EQ(message->Text->text(), "保存成功");
    Click(std::string(button) == "enter" ? message->EnterBtn.get() : message->CloseBtn.get());
    EXPECT_FALSE(manager->messageWindow) << button;
  }
}

TEST_F(FlowFixture, TheAttributeGainShowsItsTextInItsColourForThreeSeconds) {
  manager->OpenCharacterGetWindow("角色攻击力+5", qf::Vec3(0.0f, 0.9f, 0.0f), qf::Vec4(0.7f, 0.3f, 0.3f, 1.0f));
  StepFrames(1);
  CharacterGetWindow* gain = manager->characterGetWindow.get();
  ASSERT_NE(gain, nullptr);
  // The text sits on the first child of the window's object, so a change to that hierarchy breaks
  // this lookup.
  auto* label = gain->transform().GetChild(0)->gameObject()->GetComponent<qf::Text>();
  EXPECT_EQ(label->text(), "角色攻击力+5");
  EXPECT_EQ(label->color, qf::Vec4(0.7f, 0.3f, 0.3f, 1.0f));
  // Looks on both sides of the three seconds: still there at 2.9 s, gone at 3.1 s.
  engine.RunFor(2.9f);
  EXPECT_TRUE(manager->characterGetWindow);
  engine.RunFor(0.2f);
  EXPECT_FALSE(manager->characterGetWindow);
}

}  // namespace
}  // namespace game::test
