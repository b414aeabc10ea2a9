#pragma once
// The frame loop of `qingfeng --replay FILE`: frames with the recorded frame times, fed by the
// replay player, headless as fast as the CPU allows or in the window at the pace they were
// recorded, until the recording's last frame, the first difference, a signal or the window's
// closing. Ends with the summary line on standard output.

#include <cstdint>

namespace qf {
class Engine;
class Platform;
}  // namespace qf

namespace app {

class FrameGuard;
class ReplayPlayer;
class RunTally;

// Returns the exit code: 0 when every checkpoint matched and no frame failed, 1 when the replay
// differs, a frame failed or the window closed before the end, 2 when a frame failed in a way the
// game cannot go on from, 128 + the signal's number when a signal stopped it.
int RunReplayLoop(qf::Engine& engine, FrameGuard& guard, qf::Platform& platform, ReplayPlayer& player,
                  const RunTally& tally, std::uint32_t seed, bool inWindow);

}  // namespace app
