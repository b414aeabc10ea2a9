#pragma once
// The frame loop of `qingfeng --autoplay` in the game's scene: the built-in player plays from the
// title until it has won the levels asked for, gives the run up, or an error ends it. Headless the
// frames are the fixed 1/60 s, as fast as the CPU allows or paced at `--speed` game seconds per
// real second; in the window they follow the real clock, so a person can watch. After every
// level it logs the state hash; at the end it prints the summary line on standard output.

#include <cstdint>

namespace qf {
class Engine;
class Platform;
class Input;
}  // namespace qf

namespace app {

class AutoPlayer;
class FrameGuard;
class RunTally;
struct AppOptions;

// Returns the exit code: 0 when every level asked for was won, 1 when the run ended otherwise
// (given up, a frame that failed, an error of the player, a frame or time limit, the window
// closed), 2 when a frame failed in a way the game cannot go on from, 128 + the signal's number
// when a signal stopped it.
int RunAutoplayLoop(qf::Engine& engine, FrameGuard& guard, qf::Platform& platform, qf::Input& input, AutoPlayer& player,
                    const RunTally& tally, std::uint32_t seed, const AppOptions& options);

}  // namespace app
