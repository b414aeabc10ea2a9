// The real game binary played through its automation protocol.

#include <gtest/gtest.h>

#include "tests/support/driver/DriverClient.h"

namespace qf::test {
namespace {

// Sends text requests to a running game through DriverClient and checks the JSON replies for
// stepping time, refusing bad requests and reporting the data folder. Each test starts its own
// client and ends with Quit, which must return 0.
TEST(DriverProtocolTest, StepSecondsAdvancesGameTimeByOneSecond) {
  DriverClient game;
  ASSERT_TRUE(game.ready()["ready"].get<bool>());
  // Stepping zero frames reads the clock without asking for any progress, which gives the baseline
  // for the difference below.
  const double before = game.Request("step frames 0")["time"].get<double>();
  const auto reply = game.Request("step seconds 1");
  ASSERT_TRUE(reply["ok"].get<bool>()) << reply.dump();
  EXPECT_NEAR(reply["time"].get<double>() - before, 1.0, 1.0 / 60.0);
  EXPECT_EQ(game.Quit(), 0);
}

TEST(DriverProtocolTest, BadRequestsAreAnsweredWithErrorsAndTheGameGoesOn) {
  DriverClient game;
  const auto unknown = game.Request("fly to the moon");
  EXPECT_FALSE(unknown["ok"].get<bool>());
  EXPECT_EQ(unknown["error"], "unknown command 'fly'");
  const auto missing = game.Request("inspect Canvas/NoSuchWindow");
  EXPECT_FALSE(missing["ok"].get<bool>());
  EXPECT_EQ(missing["error"], "no such object 'Canvas/NoSuchWindow'");
  const auto click = game.Request("click NoSuchButton");
  EXPECT_FALSE(click["ok"].get<bool>());
  // A valid request after three refused ones shows that the game still answers.
  EXPECT_TRUE(game.Request("step frames 1")["ok"].get<bool>());
  EXPECT_EQ(game.Quit(), 0);
}

TEST(DriverProtocolTest, SavesGoToTheGivenDataFolder) {
  DriverClient game;
  EXPECT_EQ(game.ready()["dataFolder"], game.dataFolder().string());
  EXPECT_EQ(game.Quit(), 0);
}

}  // namespace
}  // namespace qf::test
