// The joystick follows one finger on the left half of the screen and turns it into a heading.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>

#include "tests/game_hud/HudFixture.h"

namespace game::test {
namespace {

// Drives the joystick with injected touches and checks two things: which touch it holds, as kept
// in rocker() and in the InputPlugin singleton, and what RockerMove works out from that touch.
// Down, Move and Up change the touch state; the tests then call RockerMove themselves before they
// read the heading or the knob. Most cases run on a 1920 x 1080 screen, while RockerScreenTest
// opens the same HUD on several sizes.
class RockerTest : public HudFixture {};

TEST_F(RockerTest, SetupTakesTheBaseFromTheTemplate) {
  // The base is 380 wide, centred 300 right of and 290 above the bottom-left corner.
  EXPECT_FLOAT_EQ(rocker().radius, 190.0f);
  EXPECT_FLOAT_EQ(rocker().rockAxisPos.x, 300.0f);
  EXPECT_FLOAT_EQ(rocker().rockAxisPos.y, 290.0f);
  EXPECT_FALSE(rocker().isRocking);
  // -1 means that no touch is held. Zero could not serve for this, since 0 is a valid finger id
  // and the drag tests press with it.
  EXPECT_EQ(rocker().rockerID, -1);
}

TEST_F(RockerTest, TouchOnTheLeftHalfStartsAndItsEndReleases) {
  Down(3, {400.0f, 300.0f});
  EXPECT_TRUE(rocker().isRocking);
  EXPECT_EQ(rocker().rockerID, 3);
  EXPECT_EQ(InputPlugin::Instance().currentTouchID(), 3);
  EXPECT_TRUE(InputPlugin::Instance()._isPressing);
  EXPECT_EQ(InputPlugin::Instance()._pointPosition, qf::Vec2(400.0f, 300.0f));

  // The stored point is the raw screen position, not an offset from the base, so it arrives
  // unchanged.
  Move(3, {420.0f, 350.0f});
  EXPECT_EQ(InputPlugin::Instance()._pointPosition, qf::Vec2(420.0f, 350.0f));

  Up(3, {420.0f, 350.0f});
  EXPECT_FALSE(rocker().isRocking);
  EXPECT_EQ(InputPlugin::Instance().currentTouchID(), -1);
}

struct StartCase {
  const char* name;
  qf::Vec2 at;
  bool uiOpen;
  bool starts;
};

class RockerStartTest : public RockerTest, public ::testing::WithParamInterface<StartCase> {};

TEST_P(RockerStartTest, OnlyALeftHalfTouchWithoutAWindowStarts) {
  const StartCase& c = GetParam();
  // Set before the touch goes down, because an open window blocks the start of a hold but does not
  // end one that is already running.
  gm().isUI = c.uiOpen;
  Down(1, c.at);
  EXPECT_EQ(rocker().isRocking, c.starts);
  EXPECT_EQ(InputPlugin::Instance().currentTouchID(), c.starts ? 1 : -1);
  gm().isUI = false;
}

// Half of the 1920 pixel width is 960, and the middle line still counts as left: 960 starts, 961
// does not. The window case reuses the LeftHalf point, so only the flag differs.
INSTANTIATE_TEST_SUITE_P(Rocker, RockerStartTest,
                         ::testing::Values(StartCase{"LeftHalf", {200.0f, 500.0f}, false, true},
                                           StartCase{"OnTheMiddleLine", {960.0f, 500.0f}, false, true},
                                           StartCase{"RightHalf", {961.0f, 500.0f}, false, false},
                                           StartCase{"LeftHalfUnderAWindow", {200.0f, 500.0f}, true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RockerTest, AWindowOpenedWhileRockingDoesNotStopTheJoystick) {
  Down(2, {300.0f, 400.0f});
  gm().isUI = true;
  Move(2, {310.0f, 420.0f});
  EXPECT_TRUE(rocker().isRocking);
  gm().isUI = false;
}

TEST_F(RockerTest, AVanishedTouchReleasesTheJoystick) {
  Down(4, {300.0f, 400.0f});
  Down(5, {1500.0f, 400.0f});  // a second finger keeps the screen from being empty
  // Finger 4 ends by a cancel instead of an Up while finger 5 stays down, so asking whether the
  // screen is empty would not release the joystick. Finger 5 is right of the middle line and is
  // not taken over either: the id ends at -1, not 5.
  input().InjectTouchCancel(4);
  StepFrames(2);
  EXPECT_FALSE(rocker().isRocking);
  EXPECT_EQ(InputPlugin::Instance().currentTouchID(), -1);
}

// The drag is a unit vector that the test scales by the radius. The angle is unsigned, in degrees
// from straight up, so Left and Right share 90 and only the sign in rocHorizontal tells them
// apart.
struct DragCase {
  const char* name;
  qf::Vec2 drag;
  float angle;
  float rocHorizontal;
};

class RockerDragTest : public RockerTest, public ::testing::WithParamInterface<DragCase> {};

TEST_P(RockerDragTest, AngleAndSideDependOnlyOnTheDirection) {
  const DragCase& c = GetParam();
  const qf::Vec2 base = rocker().rockAxisPos;
  for (float length : {0.5f, 1.4f}) {  // inside the rim, and past it (still on the screen)
    // At 1.4 the finger is 266 from the base at (300, 290): Left lands on x = 34, still on the
    // screen, and Right on x = 566, still in the left half, so each touch can start the joystick.
    Down(0, base + c.drag * (rocker().radius * length));
    int actions = 0;
    rocker().RockerMove([&] { ++actions; });
    EXPECT_EQ(actions, 1) << length;
    EXPECT_NEAR(rocker().angle, c.angle, 1e-3f) << length;
    EXPECT_EQ(rocker().rocHorizontal, c.rocHorizontal) << length;
    Up(0, base);
  }
}

// The angle is the arc cosine of the upward share: -0.8 gives 143.1301 and 0.8 gives 36.8699.
// Straight up has x = 0 and expects -1, so the side is 1 only for a drag to the right.
INSTANTIATE_TEST_SUITE_P(Rocker, RockerDragTest,
                         ::testing::Values(DragCase{"Up", {0.0f, 1.0f}, 0.0f, -1.0f},
                                           DragCase{"Right", {1.0f, 0.0f}, 90.0f, 1.0f},
                                           DragCase{"Left", {-1.0f, 0.0f}, 90.0f, -1.0f},
                                           DragCase{"DownRight", {0.6f, -0.8f}, 143.1301f, 1.0f},
                                           DragCase{"UpLeft", {-0.6f, 0.8f}, 36.8699f, -1.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RockerTest, KnobFollowsTheFingerAndStopsAtTheRim) {
  const qf::Vec2 base = rocker().rockAxisPos;
  const float radius = rocker().radius;
  // This offset is 50 long, well under the radius of 190, so the knob takes it unchanged.
  Down(0, base + qf::Vec2(30.0f, 40.0f));
  rocker().RockerMove();
  EXPECT_EQ(rocker().rockerDir, qf::Vec2(30.0f, 40.0f));
  EXPECT_EQ(rocker().rockerRTransform->anchoredPosition(), qf::Vec2(30.0f, 40.0f));

  Move(0, base + qf::Vec2(0.6f, 0.8f) * (3.0f * radius));
  rocker().RockerMove();
  StepFrames(1);
  const qf::Vec2 knob = rocker().rockerRTransform->screenPosition();
  EXPECT_NEAR(glm::length(knob - base), radius, 0.01f);
  // The length alone would accept a knob anywhere on the rim. The x share, 0.6 * 190 = 114, also
  // pins the direction.
  EXPECT_NEAR(knob.x - base.x, 0.6f * radius, 0.01f);
}

// The knob is placed in canvas units and the finger is measured in them too, so on every screen
// the knob moves as far as the finger did and stops on the ring that is drawn.
struct Screen {
  const char* name;
  int width;
  int height;
};
// GoogleTest finds this overload through the namespace of Screen and prints the parameter with it.
// Without it the struct would be shown as raw bytes.
void PrintTo(const Screen& screen, std::ostream* out) {
  *out << screen.name;
}

class RockerScreenTest : public HudFixture, public ::testing::WithParamInterface<Screen> {
 protected:
  // Passing false leaves the HUD closed, so the screen size is set before the joystick reads its
  // base. Opened first, it would keep the centre of the old screen until a later touch.
  RockerScreenTest() : HudFixture(false) {
    SetScreen(GetParam().width, GetParam().height);
    OpenHud();
  }
  qf::RectTransform& base() { return *rocker().rockAxis->GetComponent<qf::RectTransform>(); }
  qf::Vec2 knobOnScreen() { return rocker().rockerRTransform->screenPosition(); }
  // The drawn ring's radius in pixels.
  float ringRadius() { return base().ScreenRect().width() / 2.0f; }
};

TEST_P(RockerScreenTest, SetupReadsTheBaseAsItIsDrawn) {
  EXPECT_FLOAT_EQ(rocker().radius, 190.0f);  // canvas units, whatever the screen
  const qf::Vec2 centre = base().ScreenRect().center();
  EXPECT_NEAR(rocker().rockAxisPos.x, centre.x, 0.01f);
  EXPECT_NEAR(rocker().rockAxisPos.y, centre.y, 0.01f);
}

TEST_P(RockerScreenTest, KnobMovesAsFarAsTheFingerOnTheScreen) {
  const qf::Vec2 centre = rocker().rockAxisPos;
  // Each drag is 60 pixels long, (-36, 48) included. It has to stay inside the ring on the
  // smallest screen too, since no clamping is expected here.
  for (const qf::Vec2 drag : {qf::Vec2(60.0f, 0.0f), qf::Vec2(0.0f, -60.0f), qf::Vec2(-36.0f, 48.0f)}) {
    Down(0, centre + drag);
    rocker().RockerMove();
    const qf::Vec2 moved = knobOnScreen() - centre;
    EXPECT_NEAR(moved.x, drag.x, 0.01f) << drag.x << "," << drag.y;
    EXPECT_NEAR(moved.y, drag.y, 0.01f) << drag.x << "," << drag.y;
    Up(0, centre + drag);
  }
}

TEST_P(RockerScreenTest, KnobNeverLeavesTheDrawnRing) {
  const qf::Vec2 centre = rocker().rockAxisPos;
  const float ring = ringRadius();
  for (const float reach : {0.99f, 1.01f, 1.5f, 3.0f}) {
    // Touches are given in pixels, so the reach is scaled by the drawn ring and not by radius,
    // which is in canvas units.
    Down(0, centre + qf::Vec2(0.6f, 0.8f) * (reach * ring));
    rocker().RockerMove();
    const qf::Vec2 moved = knobOnScreen() - centre;
    EXPECT_NEAR(glm::length(moved), std::min(reach, 1.0f) * ring, 0.01f) << reach;
    // The pull must be shortened along its own direction. Limiting x and y separately would turn
    // (342, 456) into (190, 190) and the share into about 0.707.
    EXPECT_NEAR(moved.x / glm::length(moved), 0.6f, 1e-4f) << reach;
    Up(0, centre);
  }
}

INSTANTIATE_TEST_SUITE_P(Rocker, RockerScreenTest,
                         ::testing::Values(Screen{"Hd1280x720", 1280, 720}, Screen{"FullHd1920x1080", 1920, 1080},
                                           Screen{"Wide2400x1080", 2400, 1080}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RockerTest, AResizedScreenMovesTheBaseAndTheJoystickFollowsIt) {
  SetScreen(1280, 720);
  StepFrames(1);  // the next layout places the HUD on the new screen
  const qf::Vec2 centre = rocker().rockAxis->GetComponent<qf::RectTransform>()->ScreenRect().center();
  // Without this difference the test would prove nothing: the stored centre must still be the old
  // one here and be renewed by the time RockerMove returns.
  ASSERT_NE(centre, rocker().rockAxisPos);  // the set-up saw the 1920 x 1080 screen
  Down(0, centre + qf::Vec2(60.0f, 0.0f));
  rocker().RockerMove();
  EXPECT_NEAR(rocker().rockAxisPos.x, centre.x, 0.01f);
  const qf::Vec2 moved = rocker().rockerRTransform->screenPosition() - centre;
  EXPECT_NEAR(moved.x, 60.0f, 0.01f);
  EXPECT_NEAR(moved.y, 0.0f, 0.01f);
}

TEST_F(RockerTest, ZeroDragCentresTheKnobAndSkipsTheAction) {
  const qf::Vec2 base = rocker().rockAxisPos;
  Down(0, base + qf::Vec2(50.0f, 0.0f));
  // Moves the knob off centre first, so that the final check shows it was really brought back. A
  // zero drag has no direction, hence no action, but the knob must still be updated.
  rocker().RockerMove();
  Move(0, base);
  int actions = 0;
  rocker().RockerMove([&] { ++actions; });
  EXPECT_EQ(actions, 0);
  EXPECT_EQ(rocker().rockerRTransform->anchoredPosition(), qf::Vec2(0.0f));
}

TEST_F(RockerTest, IdleJoystickRunsNoAction) {
  int actions = 0;
  rocker().RockerMove([&] { ++actions; });
  EXPECT_EQ(actions, 0);
}

}  // namespace
}  // namespace game::test
