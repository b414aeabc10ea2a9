// The touch tracker follows the finger the joystick names, and keeps its last values when that
// finger is gone.

#include <gtest/gtest.h>

#include "tests/game_hud/HudFixture.h"

namespace game::test {
namespace {

class InputPluginTest : public HudFixture {};

TEST_F(InputPluginTest, ALostFingerIsLoggedAndTheLastValuesKept) {
  InputPlugin& plugin = InputPlugin::Instance();
  input().InjectTouchDown(2, {1500.0f, 300.0f});
  input().OnInput();
  plugin.currentTouchID(2);
  plugin.Update(input());
  ASSERT_EQ(plugin._pointPosition, qf::Vec2(1500.0f, 300.0f));
  EXPECT_TRUE(plugin._pressDown);
  EXPECT_TRUE(plugin._isPressing);

  plugin.currentTouchID(9);
  plugin.Update(input());
  EXPECT_EQ(LinesEqual("InputPhone报错id: 9"), 1u);
  EXPECT_EQ(plugin._pointPosition, qf::Vec2(1500.0f, 300.0f));
  EXPECT_TRUE(plugin._isPressing);
  EXPECT_EQ(plugin.currentTouchID(), 9);
}

TEST_F(InputPluginTest, AnEmptyScreenStopsTracking) {
  InputPlugin& plugin = InputPlugin::Instance();
  plugin.currentTouchID(4);
  plugin._isPressing = true;
  plugin.Update(input());
  EXPECT_FALSE(plugin._isPressing);
  EXPECT_EQ(plugin.currentTouchID(), -1);
}

}  // namespace
}  // namespace game::test
