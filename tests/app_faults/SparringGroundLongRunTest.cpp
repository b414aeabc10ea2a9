// The sparring ground over a long run, its built-in player sparring: bouts keep beginning and
// ending, and the player stays on the floor near its mark.

#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "tests/support/driver/DriverClient.h"

namespace qf::test {
namespace {

int LinesStartingWith(const nlohmann::json& log, const std::string& start) {
  int count = 0;
  for (const auto& line : log["lines"])
    if (line["text"].get<std::string>().rfind(start, 0) == 0) ++count;
  return count;
}

// Without the marks the pair left the floor within three minutes; half an hour is ample, and short
// enough for the sanitizer build.
TEST(SparringGroundLongRunTest, AfterHalfAnHourOfGameTimeBoutsGoOnAndThePlayerStandsByItsMark) {
  DriverClient game({"--test-scene", "--autoplay", "--seed", "7"});
  for (int slice = 0; slice < 5; ++slice)
    ASSERT_TRUE(game.Request("step seconds 300", std::chrono::seconds(300))["ok"].get<bool>());
  game.Request("log");
  ASSERT_TRUE(game.Request("step seconds 300", std::chrono::seconds(300))["ok"].get<bool>());
  const auto log = game.Request("log");
  EXPECT_GT(LinesStartingWith(log, "切磋 "), 20) << "an exchange every few seconds";
  EXPECT_GT(LinesStartingWith(log, "切磋场：第"), 5) << "a bout every half minute or so";

  // The player's mark is (0, 0, 3), on a floor that ends 30 units out.
  const auto reply = game.Request("find Player");
  ASSERT_TRUE(reply["ok"].get<bool>()) << reply.dump();
  const auto& position = reply["transform"]["position"];
  EXPECT_GT(position["y"].get<double>(), -1.0);
  EXPECT_LT(std::abs(position["x"].get<double>()), 6.0);
  EXPECT_LT(std::abs(position["z"].get<double>() - 3.0), 6.0);
  EXPECT_EQ(game.Quit(), 0);
}

}  // namespace
}  // namespace qf::test
