// The battle HUD's buttons tell the game on the event bus; its counters and gauge show the
// player's state.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/combat/PlayerO.h"
#include "game/core/EventCenter.h"
#include "game/ui/BagWindow.h"
#include "game/ui/PlayerDeadWindow.h"
#include "game/ui/SettingWindow.h"
#include "tests/game_hud/HudFixture.h"

namespace game::test {
namespace {

// Records what the HUD broadcasts.
class BusRecorder {
 public:
  // The callbacks are members with initialisers, so they exist before this body hands them to the
  // bus.
  BusRecorder() {
    EventCenter::AddListener(EventName::dodge, dodge_);
    EventCenter::AddListener(EventName::jump, jump_);
    EventCenter::AddListener(EventName::block, block_);
    EventCenter::AddListener(EventName::ReleaseInitiativeSkill, skill_);
  }
  // Takes off the same callback objects that were added. They capture this recorder, so one left
  // on the bus would write into a destroyed list.
  ~BusRecorder() {
    EventCenter::RemoveListener(EventName::dodge, dodge_);
    EventCenter::RemoveListener(EventName::jump, jump_);
    EventCenter::RemoveListener(EventName::block, block_);
    EventCenter::RemoveListener(EventName::ReleaseInitiativeSkill, skill_);
  }
  // Broadcasts in the order they arrive, with a payload folded into the text: a skill of cost 3 is
  // recorded as "skill:3". Comparing the whole list therefore checks order, values and repeats at
  // once.
  std::vector<std::string> events;

 private:
  CallBack<> dodge_{[this] { events.push_back("dodge"); }};
  CallBack<> jump_{[this] { events.push_back("jump"); }};
  CallBack<bool> block_{[this](bool press) { events.push_back(press ? "block:true" : "block:false"); }};
  CallBack<int> skill_{[this](int cost) { events.push_back("skill:" + std::to_string(cost)); }};
};

// Adds tapping and a bus recorder to the HUD fixture. The recorder is a member, so it starts after
// the base constructor and misses whatever is broadcast while that constructor opens the HUD; it
// is also gone before the base is torn down.
class FightPanelTest : public HudFixture {
 protected:
  explicit FightPanelTest(bool open = true) : HudFixture(open) {}
  qf::Vec2 Centre(const qf::Component* control) { return control->GetComponent<qf::RectTransform>()->screenPosition(); }
  // Presses and lifts at the same point. Down and Up step one frame apiece, so the HUD sees the
  // press and the release in separate frames.
  void Tap(const qf::Component* control) {
    Down(8, Centre(control));
    Up(8, Centre(control));
  }
  BusRecorder bus;
};

TEST_F(FightPanelTest, ButtonsBroadcastTheirEvents) {
  Tap(panel->DodgeBtn.get());
  Tap(panel->JumpBtn.get());
  Down(8, Centre(panel->BlockBtn.get()));
  Up(8, Centre(panel->BlockBtn.get()) + qf::Vec2(300.0f, 0.0f));  // released anywhere
  EXPECT_EQ(bus.events, (std::vector<std::string>{"dodge", "jump", "block:true", "block:false"}));
}

TEST_F(FightPanelTest, SettingButtonOpensTheSettingWindow) {
  Tap(panel->SettingBtn.get());
  EXPECT_TRUE(manager->settingWindow);
}

TEST_F(FightPanelTest, BagButtonOpensTheBagOverTheBattle) {
  Tap(panel->BagBtn.get());
  EXPECT_TRUE(manager->bagWindow);
  EXPECT_TRUE(gm().isUI);
}

// The skill's cost travels as the event's payload, so a consumption of 3 must arrive as "skill:3".
// Had the second connection added another handler, the list would hold that entry twice.
TEST_F(FightPanelTest, SkillButtonReleasesTheSkillOnceWithItsCost) {
  SkillData skill;
  skill.name = "回风";
  skill.consumption = 3;
  panel->initiativeSkillData = skill;
  panel->InitInitiativeSkillBtn(skill);
  panel->InitInitiativeSkillBtn(skill);  // connected again: still one handler
  ASSERT_TRUE(panel->InitiativeSkillBtn->gameObject()->activeSelf());
  // The skill's name is shown by the button's first child, so the template's child order matters
  // here.
  const auto* label = panel->InitiativeSkillBtn->transform().GetChild(0)->gameObject()->GetComponent<qf::Text>();
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->text(), "回风");
  StepFrames(1);
  Tap(panel->InitiativeSkillBtn.get());
  EXPECT_EQ(bus.events, std::vector<std::string>{"skill:3"});
}

class UnlockedSkillTest : public FightPanelTest {
 protected:
  // Keeps the HUD closed, because the unlocked skills must be in the character data before the
  // panel opens and chooses one.
  UnlockedSkillTest() : FightPanelTest(false) {}
};

// Of the unlocked ids, 0 is passive and 4 is marked false, which leaves 3 and 5 as candidates; 5
// comes last and wins. The unlocked 99 does not displace it. The single "skill:6" shows that
// choosing among several candidates still connects one handler.
TEST_F(UnlockedSkillTest, TheLastUnlockedInitiativeSkillTakesTheButtonWithOneHandler) {
  // The shipped catalogue: 0 passive, 3 to 5 initiative (5: "裂空剑气", cost 6).
  gm().GetCharacterData()->unlockSkillIDic = {{0, true}, {3, true}, {4, false}, {5, true}, {99, true}};
  OpenHud();
  ASSERT_TRUE(panel->initiativeSkillData);
  EXPECT_EQ(panel->initiativeSkillData->name, "裂空剑气");
  EXPECT_TRUE(panel->InitiativeSkillBtn->gameObject()->activeSelf());
  EXPECT_EQ(panel->InitiativeSkillConsumptionTxt->text(), "6");
  StepFrames(1);
  Tap(panel->InitiativeSkillBtn.get());
  EXPECT_EQ(bus.events, std::vector<std::string>{"skill:6"});
}

// Skill 3 is an initiative skill but is marked false, and the unlocked 0 is passive, so nothing
// qualifies for the button.
TEST_F(UnlockedSkillTest, NoInitiativeSkillKeepsTheButtonHidden) {
  gm().GetCharacterData()->unlockSkillIDic = {{0, true}, {1, true}, {3, false}};
  OpenHud();
  EXPECT_FALSE(panel->initiativeSkillData);
  EXPECT_FALSE(panel->InitiativeSkillBtn->gameObject()->activeSelf());
}

// The text is taken from the game manager's count and not from the killed enemy: a null enemy is
// accepted, and a count set to 7 shows as 7, with nothing added by the call.
TEST_F(FightPanelTest, KillCounterShowsThePlayersKills) {
  EXPECT_EQ(panel->KillCountText->text(), "击败：0");
  gm().playerKillCount = 7;
  panel->OnKill(nullptr);
  EXPECT_EQ(panel->KillCountText->text(), "击败：7");
}

// The panel is already open when the counts are read, so they include its own listeners and must
// drop by exactly one. The frame after Destroy lets the destruction take effect.
TEST_F(FightPanelTest, DestroyedPanelStopsListening) {
  const size_t dead = EventCenter::ListenerCount(EventName::dead);
  const size_t killed = EventCenter::ListenerCount(EventName::killed);
  scene().Destroy(panel->gameObject());
  StepFrames(1);
  EXPECT_EQ(EventCenter::ListenerCount(EventName::dead), dead - 1);
  EXPECT_EQ(EventCenter::ListenerCount(EventName::killed), killed - 1);
}

// The gauge fills to current over maximum, 1 / 4 = 0.25. The second call at 3.0 s restarts the
// four seconds, so the gauge is still shown at 6.5 s and is hidden at 7.5 s, which is 4.5 s after
// that call.
TEST_F(FightPanelTest, DodgeGaugeHidesFourSecondsAfterTheLastDodge) {
  qf::GameObject* gauge = panel->dodgeEvergyImg->gameObject();
  panel->RefreshdDdgeEvergyImg(1.0f, 4.0f);
  EXPECT_FLOAT_EQ(panel->dodgeEvergyImg->fillAmount(), 0.25f);
  EXPECT_TRUE(gauge->activeSelf());
  StepSeconds(3.0f);
  panel->RefreshdDdgeEvergyImg(2.0f, 4.0f);
  StepSeconds(3.5f);
  EXPECT_TRUE(gauge->activeSelf());  // 6.5 s after the first dodge, 3.5 s after the second
  StepSeconds(1.0f);
  EXPECT_FALSE(gauge->activeSelf());
}

// Both anchors sit at x = 0.5 and span the full height, so the bar starts with no anchored width
// and can widen equally to both sides.
TEST_F(FightPanelTest, LifebarBalanceGrowsFromTheCentre) {
  const qf::RectTransform& balance = *panel->lifebar->balanceValue_Rect;
  EXPECT_EQ(balance.anchorMin(), qf::Vec2(0.5f, 0.0f));
  EXPECT_EQ(balance.anchorMax(), qf::Vec2(0.5f, 1.0f));
  EXPECT_EQ(balance.anchoredPosition(), qf::Vec2(0.0f));
}

// With no player set, opening the HUD leaves the counter's text alone, and a click on the revive
// button still hides it.
TEST_F(FightPanelTest, WithoutAPlayerTheHudShowsNothingOfIt) {
  EXPECT_EQ(panel->ZhenQiCountTxt->text(), "气：0 / 0") << "the template's text stays";
  panel->ResurgenceBtn->gameObject()->SetActive(true);
  panel->OnClickResurgenceBtn();
  EXPECT_FALSE(panel->ResurgenceBtn->gameObject()->activeSelf());
}

// The HUD opened for a player: it shows the player's numbers, gives it the lifebar and revives it.
class PlayerHudTest : public FightPanelTest {
 protected:
  // The player has to be registered with the game manager before OpenHud, because the panel picks
  // it up while opening. The numbers are chosen to be told apart on screen: 40 of 80 health and 3
  // of 10 inner energy.
  PlayerHudTest() : FightPanelTest(false) {
    qf::GameObject* object = scene().CreateObject("Player");
    object->tag = "Player";
    player = object->AddComponent<PlayerO>();
    player->HP = 40.0f;
    player->mixHP = 80.0f;
    player->ZhenQi = 3;
    player->ZhenQiMix = 10;
    gm().playerO = player;
    OpenHud();
  }
  PlayerO* player = nullptr;
};

TEST_F(PlayerHudTest, ShowsThePlayersInnerEnergyAndGivesItTheLifebar) {
  EXPECT_EQ(panel->ZhenQiCountTxt->text(), "气：3 / 10");
  EXPECT_EQ(player->lifebar.get(), panel->lifebar.get());
  ASSERT_TRUE(player->hurtTextBox);
  EXPECT_EQ(player->hurtTextBox->gameObject()->name, "HurtTextBox");
  EXPECT_FLOAT_EQ(panel->lifebar->healthValue_Rect->anchorMax().x, 0.5f) << "40 of 80";
  EXPECT_EQ(player->rocker.get(), panel->rocker.get()) << "the joystick is the player's";
  EXPECT_EQ(gm().providers.Find<PlayerHud>(), panel);
}

// Reviving clears the death flag and restores health to the player's own maximum, mixHP, which the
// fixture set to 80.
TEST_F(PlayerHudTest, TheReviveButtonRevivesThePlayerAndHides) {
  player->HP = 0.0f;
  player->isDie = true;
  panel->ResurgenceBtn->gameObject()->SetActive(true);
  panel->OnClickResurgenceBtn();
  EXPECT_FALSE(player->isDie);
  EXPECT_FLOAT_EQ(player->HP, 80.0f);
  EXPECT_FALSE(panel->ResurgenceBtn->gameObject()->activeSelf());
}

// The event carries no argument, so the window can learn which player died only from the HUD's
// side.
TEST_F(PlayerHudTest, ThePlayersDeathOpensTheDeathWindowForIt) {
  EventCenter::Broadcast(EventName::dead);
  ASSERT_TRUE(manager->playerDeadWindow);
  EXPECT_EQ(manager->playerDeadWindow->playerC.get(), player);
}

// The provider lookup must come back null once the panel is destroyed, or callers would be handed
// a dead HUD.
TEST_F(PlayerHudTest, AClosedHudIsNoLongerThePlayersHud) {
  scene().Destroy(panel->gameObject());
  StepFrames(1);
  EXPECT_EQ(gm().providers.Find<PlayerHud>(), nullptr);
}

TEST_F(FightPanelTest, TestHookLogsPressAndRelease) {
  panel->OnTest(true);
  panel->OnTest(false);
  EXPECT_EQ(LinesEqual("检测到按下"), 1u);
  EXPECT_EQ(LinesEqual("检测到松开"), 1u);
}

}  // namespace
}  // namespace game::test
