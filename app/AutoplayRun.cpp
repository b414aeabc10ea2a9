/*
 * Steps guarded frames until the player is finished or a stop condition breaks the loop, then
 * turns the outcome into an exit code and one summary line. `error` and `code` carry that outcome:
 * after the loop the player's own error fills `error` only if it is still empty, and code 1 is
 * given only where `code` is still 0. The stop checks come before the step, so a limit already
 * reached lets no further frame through.
 */
#include "app/AutoplayRun.h"

#include <chrono>
#include <cstdio>
#include <optional>
#include <string>
#include <thread>

#include <SDL.h>

#include "app/AppOptions.h"
#include "app/AutoPlayer.h"
#include "app/FrameGuard.h"
#include "app/RunSummary.h"
#include "app/StopSignals.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/platform/Platform.h"

namespace app {

namespace {

constexpr float kHeadlessFrame = 1.0f / 60.0f;

}  // namespace

int RunAutoplayLoop(qf::Engine& engine, FrameGuard& guard, qf::Platform& platform, qf::Input& input, AutoPlayer& player,
                    const RunTally& tally, std::uint32_t seed, const AppOptions& options) {
  using Clock = std::chrono::steady_clock;
  // Also the anchor of the paced mode: each wait aims at a moment counted from here, so late
  // wake-ups do not add up. At speed 2, 10 s of game time are due 5 s after it.
  const auto started = Clock::now();
  auto last = started;
  const bool inWindow = !options.headless;
  std::optional<std::string> error;
  int code = 0;
  while (!player.finished()) {
    if (StopSignal()) {
      error = "stopped by " + std::string(StopSignalName(StopSignal())) + " at frame " +
              std::to_string(engine.time().frameCount);
      code = StopExitCode(StopSignal());
      break;
    }
    // A negative limit means none; with 0 the loop ends before its first frame.
    if (options.frames >= 0 && engine.time().frameCount >= options.frames) {
      error = "the frame limit was reached before the run ended";
      break;
    }
    if (options.seconds >= 0 && engine.time().time >= options.seconds) {
      error = "the time limit was reached before the run ended";
      break;
    }
    float frameSeconds = kHeadlessFrame;
    if (inWindow) {
      if (platform.quitRequested()) {
        error = "the window was closed at frame " + std::to_string(engine.time().frameCount);
        break;
      }
      input.SetScreenSize(platform.drawableWidth(), platform.drawableHeight(), platform.pixelScale());
      const auto now = Clock::now();
      frameSeconds = std::chrono::duration<float>(now - last).count();
      last = now;
    } else if (options.speed > 0.0f) {
      // Paced: the game's clock runs `speed` times as fast as the wall's.
      std::this_thread::sleep_until(started + std::chrono::duration<double>(engine.time().time / options.speed));
    }
    try {
      // Of several failed frames the first one's text is kept, and the loop goes on.
      if (std::optional<std::string> failed = guard.Step(frameSeconds); failed && !error) error = *failed;
    } catch (const FatalError& e) {
      error = e.what();
      code = 2;
      break;
    }
    if (inWindow && !platform.vsync()) SDL_Delay(1);
  }
  if (!error && player.error()) error = player.error();
  // A signal's code or the 2 of a fatal error set above is kept.
  if (!code && (error || player.levelsWon() < options.autoplayLevels || guard.failedFrames() > 0)) code = 1;
  const double wall = std::chrono::duration<double>(Clock::now() - started).count();
  qf::log::Infof("autoplay ran {} frames, {:.2f} s of game time in {:.2f} s", engine.time().frameCount,
                 engine.time().time, wall);
  RunSummary summary;
  try {
    summary = tally.Summary(seed, wall, error);
  } catch (const std::exception& e) {
    // The summary line is printed even then, with any earlier error ahead of the hashing one.
    summary.seed = seed;
    summary.error = (error ? *error + "; " : std::string()) + "the final state could not be hashed: " + e.what();
  }
  std::fprintf(stdout, "%s\n", RunSummaryLine(summary).c_str());
  std::fflush(stdout);
  return code;
}

}  // namespace app
