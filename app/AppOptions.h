#pragma once
// The command line of qingfeng.

#include <cstdint>
#include <optional>
#include <string>

namespace app {

// The longest runs --frames and --seconds accept (about 116 days of game time at 60 frames a second).
inline constexpr double kMaxRunFrames = 600'000'000;
inline constexpr double kMaxRunSeconds = 10'000'000;

struct AppOptions {
  bool headless = false;       // no window; fixed frame time, as fast as the CPU allows
  bool driver = false;         // automation protocol on standard input and output
  bool autoplay = false;       // the built-in player: whole runs from the title, or on the sparring ground
  int autoplayLevels = 1;      // --levels: the levels the built-in player wins before it stops
  float autoplaySkill = 1.0f;  // --skill: 1 reacts at once and times every block; lower is slower and misses
  float speed = 0.0f;          // --speed: headless game seconds per real second (0: as fast as possible)
  bool testScene = false;      // the sparring ground, a hand-placed test level
  bool demo = false;           // the engine's demo scene
  bool gallery = false;        // every window template, one picture each
  int landView = -1;           // a developer's look at one land (0 to 9)
  std::string view = "eye";    // the land view: "eye" (the player's start) or "above"
  int mapEditor = -1;          // the map editor on one land (0 to 9)
  int level = -1;              // start a level of one land (0 to 9) directly, without the windows before it
  std::optional<int> wins;     // the wins of the game that --level begins
  bool load = false;           // --level continues the saved profile instead of a new one
  std::optional<std::uint32_t> seed;
  int frames = -1;
  float seconds = -1.0f;
  std::string dataDir;
  std::string resources;
  std::string screenshot;
  std::string screenshotDir = "gallery";
  std::string logLevel = "info";
  std::string record;          // write a replay of the run to this file
  std::string replay;          // play this replay back (headless unless `window`) and check it
  bool window = false;         // play the replay back in the window
  int checkpointFrames = 600;  // a recording's state hash every this many frames (0: only at level ends and the end)
};

// Parses argv; on --help or a bad argument prints the message and returns the exit code to end
// with, otherwise nothing.
std::optional<int> ParseOptions(int argc, char** argv, AppOptions& options);

}  // namespace app
