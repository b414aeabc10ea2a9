/*
 * Feeds touches to a button and checks the order in which its press, release and click events
 * arrive. Input is injected by finger and takes effect when frames are stepped. The listeners
 * append to one shared list, so a test compares the whole history and would notice an extra event
 * as well as a lacking one.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "tests/engine_ui/UiFixture.h"

namespace qf::test {
namespace {

class ButtonTest : public UiFixture {
 protected:
  ButtonTest() {
    object = ImageNode("Button", Vec2(0.0f), Vec2(200.0f, 100.0f));
    button = object->AddComponent<Button>();
    button->onPress.AddListener([this] { events.push_back("press"); });
    button->onRelease.AddListener([this] { events.push_back("release"); });
    button->onClick.AddListener([this] { events.push_back("click"); });
  }
  GameObject* object;
  Button* button;
  std::vector<std::string> events;
};

// The button covers 860..1060 x 490..590 on the screen, so kOn is its centre and kOff lies well
// outside it.
const Vec2 kOn(960.0f, 540.0f);
const Vec2 kOff(100.0f, 100.0f);

TEST_F(ButtonTest, TapPressesReleasesThenClicks) {
  Down(kOn);
  EXPECT_EQ(events, (std::vector<std::string>{"press"}));
  EXPECT_TRUE(button->isPressed());
  Up(kOn);
  EXPECT_EQ(events, (std::vector<std::string>{"press", "release", "click"}));
  EXPECT_FALSE(button->isPressed());
}

// Both touches are queued before a frame runs. The press is delivered in the first frame and the
// release in the next, so a very quick tap is not lost.
TEST_F(ButtonTest, DownAndUpWithinOneFrameStillDeliverAll) {
  input().InjectTouchDown(0, kOn);
  input().InjectTouchUp(0, kOn);
  StepFrames(1);
  EXPECT_EQ(events, (std::vector<std::string>{"press"}));
  StepFrames(1);
  EXPECT_EQ(events, (std::vector<std::string>{"press", "release", "click"}));
}

TEST_F(ButtonTest, LiftingElsewhereReleasesWithoutClick) {
  Down(kOn);
  Move(kOff);
  Up(kOff);
  EXPECT_EQ(events, (std::vector<std::string>{"press", "release"}));
}

// A click needs the press to have started on the button; sliding onto it with the finger down is
// not enough.
TEST_F(ButtonTest, PressingElsewhereAndLiftingOnTheButtonDoesNothing) {
  Down(kOff);
  Move(kOn);
  Up(kOn);
  EXPECT_TRUE(events.empty());
}

// A cancel still sends the release, so whatever reacts to a press can be undone.
TEST_F(ButtonTest, CanceledTouchReleasesWithoutClick) {
  Down(kOn);
  input().InjectTouchCancel(0);
  StepFrames(1);
  EXPECT_EQ(events, (std::vector<std::string>{"press", "release"}));
}

TEST_F(ButtonTest, NotInteractableSendsNothing) {
  button->SetInteractable(false);
  Tap(kOn);
  EXPECT_TRUE(events.empty());
}

TEST_F(ButtonTest, CoveredButtonIsNotPressed) {
  // Created later, the cover is drawn above the button and takes the touch.
  ImageNode("Cover", Vec2(0.0f), Vec2(400.0f));
  Tap(kOn);
  EXPECT_TRUE(events.empty());
}

TEST_F(ButtonTest, TwoFingersOnTwoButtonsAreIndependent) {
  GameObject* other = ImageNode("Other", Vec2(500.0f, 0.0f), Vec2(200.0f, 100.0f));
  auto* second = other->AddComponent<Button>();
  second->onClick.AddListener([this] { events.push_back("second click"); });
  Down(kOn, 1);
  Down(kOn + Vec2(500.0f, 0.0f), 2);
  // Finger 2 lifts first, and the first button must stay pressed because finger 1 still holds it.
  // The second button reports its click alone, hence no second press or release in the list.
  Up(kOn + Vec2(500.0f, 0.0f), 2);
  EXPECT_TRUE(button->isPressed());
  Up(kOn, 1);
  EXPECT_EQ(events, (std::vector<std::string>{"press", "second click", "release", "click"}));
}

TEST_F(ButtonTest, PressTintsTheGraphicUntilRelease) {
  Down(kOn);
  EXPECT_EQ(object->GetComponent<Image>()->tint(), button->pressedColor);
  Up(kOn);
  EXPECT_EQ(object->GetComponent<Image>()->tint(), button->normalColor);
}

}  // namespace
}  // namespace qf::test
