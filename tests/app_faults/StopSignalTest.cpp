// SIGINT and SIGTERM end headless and driver runs of the real game between two frames.

#include <csignal>
#include <string>
#include <thread>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "tests/app_faults/GameProcess.h"

namespace qf::test {
namespace {

TEST(StopSignalTest, ASignalEndsALongHeadlessRun) {
  for (const int signal : {SIGINT, SIGTERM}) {
    SCOPED_TRACE(signal);
    TempFolder data;
    // The length is far beyond what the test waits for, so the run cannot reach its own end first.
    GameProcess game({"--headless", "--seconds", "1000000", "--data-dir", data.path().string()});
    // Wait until the frames run.
    for (int i = 0; i < 1200 && game.StandardError().find("登录取消") == std::string::npos; ++i) {
      ASSERT_FALSE(game.Wait(std::chrono::seconds(0))) << game.StandardError();
      // 1200 turns of 50 ms give the game about a minute to reach its frames.
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    game.Signal(signal);
    EXPECT_EQ(game.Wait(std::chrono::seconds(20)), 128 + signal) << game.StandardError();
    // Wait gives 128 + signal for a process that the signal simply killed as well, so only this
    // message shows that the game caught it and stopped by itself.
    EXPECT_NE(game.StandardError().find(signal == SIGINT ? "stopped by SIGINT" : "stopped by SIGTERM"),
              std::string::npos);
  }
}

TEST(StopSignalTest, ASignalEndsTheLongestDriverStepAndTheDriver) {
  TempFolder data;
  GameProcess game({"--headless", "--driver", "--data-dir", data.path().string()});
  // The first line shows that the driver is up; reading it also moves the offset on, so the next
  // ReadLine returns the reply to the step.
  ASSERT_TRUE(game.ReadLine(std::chrono::seconds(60))) << game.StandardError();
  game.WriteLine("step frames 10000000");
  // Sent without a pause, so the signal may arrive before or during the step; the same reply is
  // expected either way.
  game.Signal(SIGTERM);
  const std::optional<std::string> reply = game.ReadLine(std::chrono::seconds(30));
  ASSERT_TRUE(reply) << game.StandardError();
  EXPECT_EQ(nlohmann::json::parse(*reply)["error"], "the run was asked to stop");
  EXPECT_EQ(game.Wait(std::chrono::seconds(20)), 128 + SIGTERM);
}

TEST(StopSignalTest, ASignalEndsADriverWaitingForItsNextRequest) {
  TempFolder data;
  GameProcess game({"--headless", "--driver", "--data-dir", data.path().string()});
  ASSERT_TRUE(game.ReadLine(std::chrono::seconds(60))) << game.StandardError();
  // No request is pending and the input pipe is still open, so neither a reply nor end of file can
  // end this run.
  game.Signal(SIGINT);
  EXPECT_EQ(game.Wait(std::chrono::seconds(20)), 128 + SIGINT) << game.StandardError();
}

}  // namespace
}  // namespace qf::test
