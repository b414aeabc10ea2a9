/*
 * Feeds raw SDL events and injected input into the input service and checks what it reports once
 * the engine has stepped. Touches, keys and axes change at the next Frame(), so the tests feed,
 * step and then read. A press and release of one finger or key within a frame are spread over two
 * frames, which keeps short taps visible. Positions are in pixels with y growing upwards, while
 * SDL counts y downwards, so expected values are flipped against the screen height.
 */
#include "engine/input/Input.h"

#include <SDL_hints.h>
#include <SDL_touch.h>
#include <gtest/gtest.h>

#include <vector>

#include "tests/support/EngineFixture.h"

namespace qf::test {
namespace {

class InputTest : public EngineFixture {
 protected:
  // The size makes expected positions easy to derive: a window y of 50 becomes 500 - 50 = 450, and
  // a finger at 0.25 of the width lands on pixel 250.
  InputTest() { input.SetScreenSize(1000, 500); }
  void Frame() { engine.Step(1.0f / 60.0f); }
  std::vector<TouchPhase> Phases() const {
    std::vector<TouchPhase> out;
    for (const Touch& t : input.touches()) out.push_back(t.phase);
    return out;
  }
  // Bound after the base class has built engine and before the constructor body runs, so the
  // constructor can already use it.
  Input& input = engine.Service<Input>();
};

TEST_F(InputTest, FingerGoesThroughItsPhasesOneFrameEach) {
  input.InjectTouchDown(3, Vec2(100.0f, 100.0f));
  Frame();
  ASSERT_EQ(input.touchCount(), 1);
  EXPECT_EQ(input.GetTouch(0).fingerId, 3);
  EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Began);
  Frame();
  EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Stationary);
  input.InjectTouchMove(3, Vec2(110.0f, 95.0f));
  Frame();
  EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Moved);
  EXPECT_EQ(input.GetTouch(0).deltaPosition, Vec2(10.0f, -5.0f));
  input.InjectTouchUp(3, Vec2(112.0f, 95.0f));
  Frame();
  EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Ended);
  EXPECT_EQ(input.GetTouch(0).position, Vec2(112.0f, 95.0f));
  Frame();
  EXPECT_EQ(input.touchCount(), 0);
  EXPECT_EQ(input.FindTouch(3), nullptr);
}

TEST_F(InputTest, AnEndInTheFrameOfItsBeginningIsReportedTheNextFrame) {
  input.InjectTouchDown(0, Vec2(1.0f));
  input.InjectTouchUp(0, Vec2(1.0f));
  input.InjectTouchDown(1, Vec2(2.0f));
  // Finger 0's release cannot share a frame with its press, and the events queued after it keep
  // their order instead of overtaking it.
  Frame();
  EXPECT_EQ(Phases(), (std::vector<TouchPhase>{TouchPhase::Began}));  // finger 1 waits behind the tap
  Frame();
  EXPECT_EQ(Phases(), (std::vector<TouchPhase>{TouchPhase::Ended, TouchPhase::Began}));
  Frame();
  EXPECT_EQ(Phases(), (std::vector<TouchPhase>{TouchPhase::Stationary}));
}

TEST_F(InputTest, CancelAndReleaseAll) {
  input.InjectTouchDown(0, Vec2(1.0f));
  input.InjectTouchDown(1, Vec2(2.0f));
  input.InjectKey(SDL_SCANCODE_SPACE, true);
  Frame();
  input.InjectTouchCancel(0);
  Frame();
  EXPECT_EQ(Phases(), (std::vector<TouchPhase>{TouchPhase::Canceled, TouchPhase::Stationary}));
  // Touch 0 has had its Canceled frame and drops out at the next step, so the single Canceled
  // expected below belongs to touch 1.
  input.ReleaseAll();
  Frame();
  EXPECT_EQ(Phases(), (std::vector<TouchPhase>{TouchPhase::Canceled}));
  EXPECT_TRUE(input.GetKeyUp(SDL_SCANCODE_SPACE));
  Frame();
  EXPECT_EQ(input.touchCount(), 0);
}

SDL_Event MouseButton(Uint32 type, int x, int y, Uint32 which = 0) {
  SDL_Event e{};
  e.type = type;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.which = which;
  e.button.x = x;
  e.button.y = y;
  return e;
}

SDL_Event MouseMotion(int x, int y, int dx, int dy, Uint32 which = 0) {
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.which = which;
  e.motion.x = x;
  e.motion.y = y;
  e.motion.xrel = dx;
  e.motion.yrel = dy;
  return e;
}

// x and y are fractions of the window size, measured from the top left, unlike the window
// coordinates of the mouse events. The device id tells a touch screen from SDL's echo of the
// mouse.
SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y, SDL_TouchID device = 7) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.touchId = device;
  e.tfinger.fingerId = id;
  e.tfinger.x = x;
  e.tfinger.y = y;
  return e;
}

TEST_F(InputTest, MouseIsFingerZeroInScreenSpaceWithYUp) {
  input.ProcessEvent(MouseButton(SDL_MOUSEBUTTONDOWN, 100, 50));
  Frame();
  ASSERT_EQ(input.touchCount(), 1);
  EXPECT_EQ(input.GetTouch(0).fingerId, 0);
  EXPECT_EQ(input.GetTouch(0).position, Vec2(100.0f, 450.0f));
  EXPECT_TRUE(input.GetMouseButton(0));
  input.ProcessEvent(MouseMotion(130, 40, 30, -10));
  Frame();
  EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Moved);
  // Motion is scaled by 0.1 and points up: 30 to the right gives 3, and a yrel of -10, which is
  // upwards in SDL, gives +1.
  EXPECT_FLOAT_EQ(input.GetAxis("Mouse X"), 3.0f);
  EXPECT_FLOAT_EQ(input.GetAxis("Mouse Y"), 1.0f);
  input.ProcessEvent(MouseButton(SDL_MOUSEBUTTONUP, 130, 40));
  Frame();
  EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Ended);
  EXPECT_FLOAT_EQ(input.GetAxis("Mouse X"), 0.0f);
}

TEST_F(InputTest, TouchScreenFingersAreTouchesAndSynthesisedCopiesAreIgnored) {
  Input::ConfigureSdlHints();
  EXPECT_STREQ(SDL_GetHint(SDL_HINT_TOUCH_MOUSE_EVENTS), "0");
  EXPECT_STREQ(SDL_GetHint(SDL_HINT_MOUSE_TOUCH_EVENTS), "0");
  input.ProcessEvent(Finger(SDL_FINGERDOWN, 9001, 0.25f, 0.2f));
  // The same press as SDL would echo it: a mouse event from the touch device, a touch from the mouse.
  input.ProcessEvent(MouseButton(SDL_MOUSEBUTTONDOWN, 250, 100, SDL_TOUCH_MOUSEID));
  input.ProcessEvent(Finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f, SDL_MOUSE_TOUCHID));
  // The ignored echoes use up no finger id, so SDL's 42 becomes 1 after 9001 became 0.
  input.ProcessEvent(Finger(SDL_FINGERDOWN, 42, 0.75f, 0.5f));
  Frame();
  ASSERT_EQ(input.touchCount(), 2);
  EXPECT_EQ(input.GetTouch(0).fingerId, 0);
  // 0.25 * 1000 = 250 across; 0.2 of the height from the top leaves 0.8 * 500 = 400 from the
  // bottom.
  EXPECT_EQ(input.GetTouch(0).position, Vec2(250.0f, 400.0f));
  EXPECT_EQ(input.GetTouch(1).fingerId, 1);
  EXPECT_FALSE(input.GetMouseButton(0));
  input.ProcessEvent(Finger(SDL_FINGERMOTION, 42, 0.8f, 0.5f));
  input.ProcessEvent(Finger(SDL_FINGERUP, 9001, 0.25f, 0.2f));
  Frame();
  EXPECT_EQ(Phases(), (std::vector<TouchPhase>{TouchPhase::Ended, TouchPhase::Moved}));
  // Finger 42 moved 0.05 * 1000 = 50 pixels in this frame, so a value away from zero would mean
  // that a later touch leaks into the axis.
  EXPECT_NEAR(input.GetAxis("Mouse X"), 0.0f, 1e-6f);  // the first touch did not move
  Frame();
  // A new finger takes the lowest free id.
  input.ProcessEvent(Finger(SDL_FINGERDOWN, 77, 0.1f, 0.1f));
  Frame();
  EXPECT_NE(input.FindTouch(0), nullptr);
  EXPECT_EQ(input.FindTouch(0)->phase, TouchPhase::Began);
}

TEST_F(InputTest, KeysReportDownHeldAndUpAndAQuickPressIsNotLost) {
  input.InjectKey(SDL_SCANCODE_J, true);
  input.InjectKey(SDL_SCANCODE_J, false);
  Frame();
  EXPECT_TRUE(input.GetKeyDown(SDL_SCANCODE_J));
  EXPECT_TRUE(input.GetKey(SDL_SCANCODE_J));
  Frame();
  EXPECT_TRUE(input.GetKeyUp(SDL_SCANCODE_J));
  EXPECT_FALSE(input.GetKey(SDL_SCANCODE_J));
  Frame();
  EXPECT_FALSE(input.GetKeyUp(SDL_SCANCODE_J));
  EXPECT_EQ(Input::KeyFromName("Space"), SDL_SCANCODE_SPACE);
}

TEST_F(InputTest, AxesCombineKeysAndTheLeftStick) {
  input.InjectKey(SDL_SCANCODE_D, true);
  Frame();
  EXPECT_FLOAT_EQ(input.GetAxis("Horizontal"), 1.0f);
  input.InjectPadAxis(SDL_CONTROLLER_AXIS_LEFTX, -0.5f);
  input.InjectPadAxis(SDL_CONTROLLER_AXIS_LEFTY, -0.05f);  // inside the dead zone
  Frame();
  // D contributes 1 and the stick its full -0.5, and the two are added.
  EXPECT_FLOAT_EQ(input.GetAxis("Horizontal"), 0.5f);
  EXPECT_FLOAT_EQ(input.GetAxis("Vertical"), 0.0f);
  input.InjectPadButton(SDL_CONTROLLER_BUTTON_A, true);
  Frame();
  EXPECT_TRUE(input.GetPadButtonDown(Input::PadButtonFromName("a")));
  Frame();
  EXPECT_TRUE(input.GetPadButton(SDL_CONTROLLER_BUTTON_A));
  EXPECT_FALSE(input.GetPadButtonDown(SDL_CONTROLLER_BUTTON_A));
}

TEST_F(InputTest, WindowResizeSetsTheScreenSize) {
  input.SetScreenSize(1000, 500, 2.0f);
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
  e.window.data1 = 800;
  e.window.data2 = 450;
  // The event carries window points. The density of 2 given to SetScreenSize stays in force, so
  // 800 by 450 points become 1600 by 900 pixels.
  input.ProcessEvent(e);
  EXPECT_EQ(input.screenWidth(), 1600);
  EXPECT_EQ(input.screenHeight(), 900);
  input.ProcessEvent(MouseButton(SDL_MOUSEBUTTONDOWN, 10, 20));
  Frame();
  // x is 10 * 2 = 20 and y is 900 - 20 * 2 = 860, so the flip uses the height set by the resize.
  EXPECT_EQ(input.GetTouch(0).position, Vec2(20.0f, 860.0f));  // window points to pixels
}

}  // namespace
}  // namespace qf::test
