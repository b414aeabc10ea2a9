// The timed props on the level's player and its HUD: the dagger doubles the attack for 30 s, the
// liquor makes the initiative skill free for 15 s, each with a timing bar that shrinks as the time
// runs out; a second one of a kind extends the first.

#include <gtest/gtest.h>

#include <string>

#include "engine/ui/RectTransform.h"
#include "game/items/TimedProps.h"
#include "tests/game_items/LevelFixture.h"

namespace game::test {
namespace {

// Timed props are started by class name, game time is stepped at 60 frames a second, and the
// effect is read from the player's attack, the panel's skill cost and the panel's timing bars. A
// prop's `index` is the key of its bar in `propTimingBarDic`, which ties the two together. The
// effect, the bar and the place in the game's list of props in effect are expected to start
// together and to end together when the time runs out. Fixtures that must prepare the profile
// first, or want no player, pass false to the constructor.
class TimedPropsTest : public LevelFixture {
 protected:
  explicit TimedPropsTest(bool withPlayer = true) : LevelFixture(withPlayer) {}
  // The timed prop as an item's action starts it during the level: by its class name.
  std::shared_ptr<TimedProp> Use(const char* className) {
    std::shared_ptr<PropBase> prop = PropClassRegistry::Instance().Create(className);
    // Init is called directly, without going through the game manager's UseProp. A prop may
    // decline to take effect here and is still returned, so callers can ask it InEffect.
    prop->Init();
    return std::dynamic_pointer_cast<TimedProp>(prop);
  }
  // The right anchor of the fill is the share of time left: 1 is full, 0.5 is half. A slot without
  // a bar gives -1, which cannot be mistaken for an empty bar.
  float FillOf(int slot) {
    const auto bar = panel->propTimingBarDic.find(slot);
    return bar == panel->propTimingBarDic.end() ? -1.0f : bar->second->anchorMax().x;
  }
  // The dictionary holds the shrinking fill, so the place of the bar is read from its parent. A
  // slot without a bar makes `at` throw.
  qf::Vec2 BarPlaceOf(int slot) {
    qf::RectTransform* fill = panel->propTimingBarDic.at(slot).get();
    return fill->transform().parent()->gameObject()->GetComponent<qf::RectTransform>()->anchoredPosition();
  }
};

TEST_F(TimedPropsTest, TheDaggerDoublesTheAttackForThirtySecondsWithAShrinkingRedBar) {
  const int attack = player->sumAttack;
  // With an attack of 0 the doubled and the plain value would be equal, and the checks below would
  // prove nothing.
  ASSERT_GT(attack, 0);
  const std::shared_ptr<TimedProp> dagger = Use("Dagger");
  EXPECT_EQ(player->sumAttack, 2 * attack);
  ASSERT_EQ(panel->propTimingBarDic.size(), 1u);
  EXPECT_EQ(dagger->index, 0);
  EXPECT_EQ(panel->propTimingBarDic.at(0)->GetComponent<qf::Image>()->color, Dagger::kBarColor);
  EXPECT_FLOAT_EQ(FillOf(0), 1.0f);

  // 15.1 s is 906 frames. 14.9 of the 30 s are left then, a share of about 0.497, which lies
  // within the tolerance around one half.
  StepSeconds(15.1f);
  EXPECT_NEAR(FillOf(0), 0.5f, 0.02f) << "the bar shrinks from the right with the time left";
  EXPECT_EQ(player->sumAttack, 2 * attack);
  // This brings the total to 29.9 s, just before the end; the next step of 0.4 s goes past it to
  // 30.3 s.
  StepSeconds(14.8f);
  EXPECT_EQ(player->sumAttack, 2 * attack);
  StepSeconds(0.4f);
  EXPECT_EQ(player->sumAttack, attack) << "the bonus is taken back when the time is up";
  EXPECT_TRUE(panel->propTimingBarDic.empty());
  EXPECT_FALSE(dagger->InEffect());
  StepFrames(1);
  EXPECT_EQ(panel->transform().Find("TimingBar"), nullptr) << "the bar is gone from the HUD";
}

TEST_F(TimedPropsTest, ASecondDaggerMakesTheFirstLastItsFullTimeAgainWithoutDoublingTwice) {
  const int attack = player->sumAttack;
  const std::shared_ptr<TimedProp> first = Use("Dagger");
  StepSeconds(20.0f);
  const std::shared_ptr<TimedProp> second = Use("Dagger");
  EXPECT_EQ(player->sumAttack, 2 * attack);
  EXPECT_FALSE(second->InEffect()) << "the second is dropped";
  EXPECT_EQ(gm().usingPropList.size(), 1u);
  EXPECT_EQ(panel->propTimingBarDic.size(), 1u);
  EXPECT_FLOAT_EQ(FillOf(0), 1.0f);
  // 49.8 s have passed since the first use, so the bonus could not have lasted this long on the
  // first dagger's own 30 s.
  StepSeconds(29.8f);
  EXPECT_EQ(player->sumAttack, 2 * attack) << "30 s from the second use";
  StepSeconds(0.4f);
  EXPECT_EQ(player->sumAttack, attack);
}

TEST_F(TimedPropsTest, TheAttackGainedMeanwhileStaysWhenTheDaggerEnds) {
  const int attack = player->sumAttack;
  Use("Dagger");
  EventCenter::Broadcast(EventName::CharacterAttackIncrease, 2);  // a pill during the dagger
  StepSeconds(30.3f);
  // The dagger takes back the amount it added. If it restored the attack noted at its start, the 2
  // gained meanwhile would be lost.
  EXPECT_EQ(player->sumAttack, attack + 2);
}

TEST_F(TimedPropsTest, TwoTimedPropsShowTwoBarsAndAFreedSlotIsTakenAgain) {
  // The order decides the slots: the liquor takes 0 and the dagger 1, 15 units lower.
  Use("Liquor");
  Use("Dagger");
  ASSERT_EQ(panel->propTimingBarDic.size(), 2u);
  EXPECT_EQ(BarPlaceOf(0).y - BarPlaceOf(1).y, 15.0f);
  EXPECT_EQ(panel->propTimingBarDic.at(1)->GetComponent<qf::Image>()->color, Dagger::kBarColor);
  EXPECT_EQ(panel->propTimingBarDic.at(0)->GetComponent<qf::Image>()->color, Liquor::kBarColor);
  StepSeconds(15.3f);
  EXPECT_EQ(panel->propTimingBarDic.count(0), 0u) << "the liquor's 15 s are over";
  // The dagger still holds slot 1, so the new liquor must fill the gap at 0 and not open a slot 2.
  const std::shared_ptr<TimedProp> third = Use("Liquor");
  EXPECT_EQ(third->index, 0);
}

class LiquorTest : public TimedPropsTest {
 protected:
  // A player with 青锋剑气 (3 inner energy) on the skill button and 2 inner energy.
  LiquorTest() : TimedPropsTest(false) {
    // The skill has to be unlocked before MakeLevelPlayer opens the panel, whose skill button the
    // test presses.
    profile->unlockSkillIDic = {{3, true}};
    MakeLevelPlayer();
    // 2 is less than the skill's usual cost of 3, so the player could not pay for it without the
    // liquor.
    player->ZhenQi = 2;
  }
  void PressSkill() {
    Click(panel->InitiativeSkillBtn.get());
    StepFrames(2);
  }
};

TEST_F(LiquorTest, TheSkillCostsNothingForFifteenSecondsThenItsCostComesBack) {
  ASSERT_TRUE(panel->initiativeSkillData);
  ASSERT_EQ(panel->initiativeSkillData->consumption, 3);
  const std::shared_ptr<TimedProp> liquor = Use("Liquor");
  EXPECT_EQ(panel->initiativeSkillData->consumption, 0);
  EXPECT_EQ(panel->InitiativeSkillConsumptionTxt->text(), "0");
  // The prop keeps the original cost while the panel shows 0, and this is the value that comes
  // back at the end.
  EXPECT_EQ(std::static_pointer_cast<Liquor>(liquor)->consumption, 3);
  PressSkill();
  EXPECT_EQ(player->ZhenQi, 2) << "the skill went off for nothing";
  StepSeconds(15.3f);
  EXPECT_EQ(panel->initiativeSkillData->consumption, 3);
  EXPECT_EQ(panel->InitiativeSkillConsumptionTxt->text(), "3");
  EXPECT_TRUE(panel->propTimingBarDic.empty());
}

TEST_F(TimedPropsTest, ALiquorWithoutAnInitiativeSkillShowsItsBarAndChangesNothingElse) {
  ASSERT_FALSE(panel->initiativeSkillData);
  const int attack = player->sumAttack;
  Use("Liquor");
  EXPECT_EQ(panel->propTimingBarDic.size(), 1u);
  EXPECT_EQ(player->sumAttack, attack);
  StepSeconds(15.3f);
  EXPECT_TRUE(panel->propTimingBarDic.empty());
  EXPECT_FALSE(panel->initiativeSkillData);
}

TEST_F(TimedPropsTest, TheLevelsCleanUpEndsRunningTimersAndTheirBars) {
  const std::shared_ptr<TimedProp> dagger = Use("Dagger");
  const std::shared_ptr<TimedProp> liquor = Use("Liquor");
  const int doubled = player->sumAttack;
  gm().CleanSence();
  EXPECT_TRUE(gm().usingPropList.empty());
  EXPECT_FALSE(dagger->InEffect());
  EXPECT_FALSE(liquor->InEffect());
  EXPECT_TRUE(panel->propTimingBarDic.empty());
  StepSeconds(31.0f);
  // The clean-up leaves the attack doubled. After 31 s, longer than either prop lasts, it has been
  // neither taken back nor doubled again.
  EXPECT_EQ(player->sumAttack, doubled) << "an ended timer does not come back";
}

class TimedPropsWithoutAPlayerTest : public TimedPropsTest {
 protected:
  TimedPropsWithoutAPlayerTest() : TimedPropsTest(false) {}
};

TEST_F(TimedPropsWithoutAPlayerTest, IsRefusedAndNeverTakesEffect) {
  for (const char* className : {"Dagger", "Liquor"}) {
    const std::shared_ptr<TimedProp> prop = Use(className);
    EXPECT_FALSE(prop->InEffect()) << className;
    EXPECT_EQ(LinesEqual(std::string(className) + ": there is no player of a level to use it on; it is not used"), 1u);
  }
  // A refused prop must not stay in the list either, or the level's clean-up would later end
  // something that never began.
  EXPECT_TRUE(gm().usingPropList.empty());
}

}  // namespace
}  // namespace game::test
