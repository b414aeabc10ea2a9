#include "app/ReplayRun.h"

#include <chrono>
#include <cstdio>
#include <optional>
#include <string>
#include <thread>

#include "app/FrameGuard.h"
#include "app/ReplayPlayer.h"
#include "app/RunSummary.h"
#include "app/StopSignals.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/Platform.h"

namespace app {

int RunReplayLoop(qf::Engine& engine, FrameGuard& guard, qf::Platform& platform, ReplayPlayer& player,
                  const RunTally& tally, std::uint32_t seed, bool inWindow) {
  using Clock = std::chrono::steady_clock;
  const auto started = Clock::now();
  double paced = 0.0;  // real seconds the frames run so far were recorded to last
  std::optional<std::string> error;
  int code = 0;
  while (!player.finished()) {
    if (StopSignal()) {
      error = "stopped by " + std::string(StopSignalName(StopSignal())) + " at frame " +
              std::to_string(engine.time().frameCount);
      code = StopExitCode(StopSignal());
      break;
    }
    if (inWindow && platform.quitRequested()) {
      error = "the window was closed at frame " + std::to_string(engine.time().frameCount) + ", before the end";
      code = 1;
      break;
    }
    const float frameSeconds = player.PrepareNextFrame();
    if (inWindow) {
      // A person watches: each frame is shown no sooner than it came when it was recorded.
      paced += frameSeconds;
      std::this_thread::sleep_until(started + std::chrono::duration<double>(paced));
    }
    try {
      if (std::optional<std::string> failed = guard.Step(frameSeconds); failed && !error) error = *failed;
    } catch (const FatalError& e) {
      // The game cannot go on (as it could not when it was recorded, if the replay is true).
      error = e.what();
      code = 2;
      break;
    }
  }
  if (!code) {
    player.Finish();
    if (player.difference()) {
      error = player.difference();
      code = 1;
    } else if (guard.failedFrames() > 0) {
      code = 1;
    }
  }
  const double wall = std::chrono::duration<double>(Clock::now() - started).count();
  qf::log::Infof("replay ran {} frames, {:.2f} s of game time, {} checkpoints compared", engine.time().frameCount,
                 engine.time().time, player.checkpointsCompared());
  RunSummary summary;
  try {
    summary = tally.Summary(seed, wall, error);
  } catch (const std::exception& e) {
    summary.seed = seed;
    summary.error = (error ? *error + "; " : std::string()) + "the final state could not be hashed: " + e.what();
  }
  const std::string line = RunSummaryLine(summary);
  std::fprintf(stdout, "%s\n", line.c_str());
  std::fflush(stdout);
  return code;
}

}  // namespace app
