// A press-and-hold control counts the stages held and delivers the count once per press.

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "engine/core/Time.h"
#include "game/core/EventCenter.h"
#include "tests/game_hud/HudFixture.h"

namespace game::test {
namespace {

// Presses, holds and releases the HUD's hold control and checks the stage count handed to its
// receiver. The constructor gives it two stages, 0.5 s and 1.0 s, which run one after the other,
// so the second ends 1.5 s after the press. A test presses, installs a receiver that appends to a
// shared list, lets frames pass, releases and compares the list. A delivery uses up the receiver,
// so a later press needs a new one.
class ChangAnTest : public HudFixture {
 protected:
  ChangAnTest() {
    control = panel->HorizontalChangAn.get();
    control->pings = {0.5f, 1.0f};
  }
  // Installs a receiver that records what it gets.
  void Listen() {
    control->onTrigger = [this](int stages) { results.push_back(stages); };
  }
  ChangAn* control = nullptr;
  std::vector<int> results;
};

TEST_F(ChangAnTest, ReleaseAfterOneStageDeliversOne) {
  control->PointDown();
  Listen();
  EXPECT_TRUE(control->currentAnimationIsPressing);
  // 0.7 s is past the first stage's 0.5 s but short of 1.5 s, so one stage is counted and nothing
  // is delivered before the release.
  StepSeconds(0.7f);
  EXPECT_EQ(control->pingsIndex, 1);
  EXPECT_TRUE(results.empty());
  control->LongPress(false);
  EXPECT_EQ(results, std::vector<int>{1});
  EXPECT_FALSE(control->currentAnimationIsPressing);
  EXPECT_EQ(control->pingsIndex, 0);
  EXPECT_FALSE(control->IsStart);
  EXPECT_FALSE(control->onTrigger);
}

TEST_F(ChangAnTest, HoldingPastTheLastStageDeliversOnceAndTheReleaseNothing) {
  control->PointDown();
  Listen();
  const float pressedAt = qf::Time::time();
  std::optional<float> deliveredAt;
  // 120 frames are two seconds of game time, enough to see the delivery at 0.5 + 1.0 = 1.5 s and
  // to catch a repeated one.
  for (int frame = 0; frame < 120; ++frame) {
    StepFrames(1);
    if (!deliveredAt && !results.empty()) deliveredAt = qf::Time::time() - pressedAt;
  }
  EXPECT_EQ(results, std::vector<int>{2});
  ASSERT_TRUE(deliveredAt);
  EXPECT_NEAR(*deliveredAt, 1.5f, 0.05f);
  control->LongPress(false);
  EXPECT_EQ(results, std::vector<int>{2});
}

TEST_F(ChangAnTest, QuickTapDeliversZero) {
  control->PointDown();
  Listen();
  StepFrames(2);
  control->LongPress(false);
  EXPECT_EQ(results, std::vector<int>{0});
}

TEST_F(ChangAnTest, AReceiverInstalledDuringTheResultIsDropped) {
  control->PointDown();
  int successorCalls = 0;
  control->onTrigger = [&](int stages) {
    results.push_back(stages);
    control->onTrigger = [&](int) { ++successorCalls; };
  };
  control->LongPress(false);
  EXPECT_EQ(results, std::vector<int>{0});
  EXPECT_FALSE(control->onTrigger);
  control->PointDown();
  control->LongPress(false);
  EXPECT_EQ(successorCalls, 0);
}

TEST_F(ChangAnTest, FingerOnTheButtonPressesAndLiftingReleases) {
  std::vector<HoldAttackControl*> pressed;
  CallBack<HoldAttackControl*> listener([&](HoldAttackControl* c) {
    pressed.push_back(c);
    Listen();
  });
  EventCenter::AddListener(EventName::Attck1BtnDown, listener);
  const qf::Vec2 centre = control->GetComponent<qf::RectTransform>()->screenPosition();
  Down(7, centre);
  EXPECT_EQ(pressed, std::vector<HoldAttackControl*>{control});
  EXPECT_TRUE(control->currentAnimationIsPressing);
  // 0.6 s ends the first stage but not the second, so lifting the finger delivers one.
  StepSeconds(0.6f);
  Up(7, centre + qf::Vec2(400.0f, 0.0f));  // lifted off the button: still the release
  EXPECT_EQ(results, std::vector<int>{1});
  EventCenter::RemoveListener(EventName::Attck1BtnDown, listener);
}

}  // namespace
}  // namespace game::test
