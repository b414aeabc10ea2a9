// The training ground over a long run: its fighters stay on the floor near where they started and
// keep hitting.

#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "tests/support/driver/DriverClient.h"

namespace qf::test {
namespace {

nlohmann::json Position(DriverClient& game, const std::string& path) {
  const auto reply = game.Request("find " + path);
  EXPECT_TRUE(reply["ok"].get<bool>()) << reply.dump();
  return reply["transform"]["position"];
}

TEST(TrainingGroundLongRunTest, AfterAnHourOfGameTimeThePairStillStandsWhereItStartedAndHits) {
  DriverClient game({"--test-scene", "--seed", "7"});
  ASSERT_TRUE(game.Request("step seconds 3000", std::chrono::seconds(300))["ok"].get<bool>());
  game.Request("log");
  ASSERT_TRUE(game.Request("step seconds 600", std::chrono::seconds(300))["ok"].get<bool>());
  int hits = 0;
  const auto log = game.Request("log");
  for (const auto& line : log["lines"])
    if (line["text"].get<std::string>().rfind("TrainingDummy被TrainingFighter击中", 0) == 0) ++hits;
  EXPECT_GT(hits, 250) << "about one hit every two seconds";

  // Started at z = -0.3 and z = 1.3, on a floor that ends 30 units out.
  const auto fighter = Position(game, "Enemy/TrainingFighter");
  const auto dummy = Position(game, "Enemy/TrainingDummy");
  EXPECT_GT(fighter["y"].get<double>(), -1.0);
  EXPECT_GT(dummy["y"].get<double>(), -1.0);
  EXPECT_LT(std::abs(fighter["z"].get<double>() + 0.3), 3.0);
  EXPECT_LT(std::abs(dummy["z"].get<double>() - 1.3), 3.0);
  EXPECT_EQ(game.Quit(), 0);
}

}  // namespace
}  // namespace qf::test
