// From the title into a level with the keyboard alone, and with a gamepad alone: the focus of
// each window moves, presses and cancels; the screen is never touched.

#include <string>
#include <vector>

#include "tests/app_run/RunFixture.h"

namespace qf::test {
namespace {

struct Controls {
  const char* name;
  const char* device;
  const char* down;
  const char* right;
  const char* press;
  const char* cancel;
};

class ControlsOnlyRunTest : public RunFixture, public ::testing::WithParamInterface<Controls> {};

TEST_P(ControlsOnlyRunTest, TitleToHubToALevelWithoutTouchingTheScreen) {
  const Controls& c = GetParam();
  Boot();
  Tap(c.device, c.press);
  ASSERT_EQ(Windows(), std::vector<std::string>{"PrepareSelectLevelWindow"});
  Tap(c.device, c.press);
  ASSERT_EQ(Windows(), std::vector<std::string>{"SelectLevelWindow"});
  const std::string land = TextAt("SelectLevelWindow/Bar2/Bar2Name");
  Tap(c.device, c.right);
  Tap(c.device, c.press);
  const std::vector<std::string> shop = Windows();
  ASSERT_EQ(shop.size(), 1u);
  ASSERT_TRUE(shop[0] == "InnWindow" || shop[0] == "SmithyWindow") << shop[0];
  // The shop's cancel closes it and leads on to the prepare window, whose focus starts on 出发.
  Tap(c.device, c.cancel);
  ASSERT_EQ(Windows(), std::vector<std::string>{"PrepareWindow"});
  Tap(c.device, c.press);
  ASSERT_EQ(Windows(), std::vector<std::string>{"FightPanel"});
  Ok("step frames 2");
  const nlohmann::json level = Level();
  EXPECT_NE(IdOf(level, "myself"), 0u);
  EXPECT_NE(IdOf(level, "enemy", "boss"), 0u);
  EXPECT_EQ(level["landName"], land) << "the level of the second bar";
}

INSTANTIATE_TEST_SUITE_P(Devices, ControlsOnlyRunTest,
                         ::testing::Values(Controls{"Keyboard", "key", "Down", "Right", "Return", "Escape"},
                                           Controls{"Gamepad", "pad", "dpdown", "dpright", "a", "b"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace qf::test
