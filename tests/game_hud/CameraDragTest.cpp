// The right half of the HUD turns the orbit camera: by the drag finger while the joystick is held,
// by the pointer axes while it is idle.

#include <gtest/gtest.h>

#include <cmath>

#include "tests/game_hud/HudFixture.h"

namespace game::test {
namespace {

class CameraDragTest : public HudFixture {
 protected:
  const qf::Vec2 kDragStart{1500.0f, 500.0f};
};

TEST_F(CameraDragTest, SetupFindsTheSceneRig) {
  EXPECT_EQ(rocker().vcam.get(), rig);
}

TEST_F(CameraDragTest, DragFingerTurnsTheCameraWhileTheJoystickIsHeld) {
  Down(0, rocker().rockAxisPos + qf::Vec2(0.0f, 60.0f));
  Down(6, kDragStart);
  ASSERT_TRUE(rocker().isRotate);
  EXPECT_EQ(rocker().rotateTouchID, 6);
  EXPECT_EQ(rocker().lastRotateTouchPos, kDragStart);

  // Right and down: right turns at a quarter, down at a half of the normalised movement.
  Move(6, kDragStart + qf::Vec2(30.0f, -40.0f));
  rocker().RockerMove();
  EXPECT_NEAR(rig->horizontalAxis(), 0.25f * 0.6f, 1e-5f);
  EXPECT_NEAR(rig->verticalAxis(), -0.5f * 0.8f, 1e-5f);
  EXPECT_EQ(rocker().rotateTouchDir, qf::Vec2(30.0f, -40.0f));
  EXPECT_EQ(rocker().lastRotateTouchPos, kDragStart + qf::Vec2(30.0f, -40.0f));

  // Left and up. Without a renderer nothing advances the rig, so its input keeps summing.
  const qf::Vec2 before{rig->horizontalAxis(), rig->verticalAxis()};
  Move(6, kDragStart + qf::Vec2(-10.0f, 0.0f));
  rocker().RockerMove();
  EXPECT_EQ(rocker().rotateTouchDir, qf::Vec2(-40.0f, 40.0f));
  EXPECT_NEAR(rig->horizontalAxis() - before.x, -0.5f * std::sqrt(0.5f), 1e-5f);
  EXPECT_NEAR(rig->verticalAxis() - before.y, 0.25f * std::sqrt(0.5f), 1e-5f);
}

TEST_F(CameraDragTest, IdleJoystickTurnsByHalfThePointerAxes) {
  Down(6, kDragStart);
  ASSERT_TRUE(rocker().isRotate);
  ASSERT_FALSE(rocker().isRocking);
  input().InjectPointerMotion({40.0f, -20.0f});
  StepFrames(1);
  const float mouseX = input().GetAxis("Mouse X");
  const float mouseY = input().GetAxis("Mouse Y");
  ASSERT_NE(mouseX, 0.0f);
  rocker().RockerMove();
  EXPECT_FLOAT_EQ(rig->horizontalAxis(), mouseX * 0.5f);
  EXPECT_FLOAT_EQ(rig->verticalAxis(), mouseY * 0.5f);
}

TEST_F(CameraDragTest, ReleasingTheAreaStopsTheDrag) {
  Down(0, rocker().rockAxisPos + qf::Vec2(0.0f, 60.0f));
  Down(6, kDragStart);
  Up(6, kDragStart + qf::Vec2(50.0f, 0.0f));
  EXPECT_FALSE(rocker().isRotate);
  EXPECT_EQ(rocker().rotateTouchID, -1);
  rocker().RockerMove();
  EXPECT_EQ(rig->horizontalAxis(), 0.0f);
  EXPECT_EQ(rig->verticalAxis(), 0.0f);
}

TEST_F(CameraDragTest, AJoystickTouchIsNeverTheDragFinger) {
  // The area pressed in the frame the joystick's finger began picks that finger up; the drag
  // drops it and the camera holds.
  Down(0, rocker().rockAxisPos + qf::Vec2(0.0f, 60.0f));
  rocker().OnPonitDown(true);
  ASSERT_EQ(rocker().rotateTouchID, 0);
  Move(0, rocker().rockAxisPos + qf::Vec2(40.0f, 60.0f));
  rocker().RockerMove();
  EXPECT_EQ(rocker().rotateTouchID, -1);
  EXPECT_EQ(rig->horizontalAxis(), 0.0f);
  EXPECT_EQ(rig->verticalAxis(), 0.0f);
}

}  // namespace
}  // namespace game::test
