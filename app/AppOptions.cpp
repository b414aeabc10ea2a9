/*
 * Binds each command-line option to a field of the caller's AppOptions and parses argv into them.
 * A field whose option is not given keeps the value it came with, which is how -1 or an empty
 * string can stand for "not asked for". Value checks refuse a single bad argument, while needs and
 * excludes refuse bad combinations; all of them are registered before the one call to cli.parse,
 * which applies them. Help and errors both leave that call as exceptions and come back to the
 * caller as an exit code.
 */
#include "app/AppOptions.h"

#include <cmath>
#include <string>

#include <CLI/CLI.hpp>

namespace app {

namespace {

// A finite number from 0 to `most`: NaN, infinities and runs that would never end are refused.
CLI::Validator FiniteUpTo(double most, const std::string& what) {
  // CLI11 takes an empty string from this function as acceptance and any other text as the error
  // to report. The second argument is the range shown in the help.
  return CLI::Validator(
      [most, what](std::string& text) -> std::string {
        try {
          std::size_t used = 0;
          const double value = std::stod(text, &used);
          // stod stops at the first character it can't use, so the length check refuses "12abc" (2
          // of 5 characters read). It also reads "nan" and "inf" without complaint, hence
          // isfinite. Text with no number and overflow such as "1e999" throw, and end in the same
          // message below.
          if (used == text.size() && std::isfinite(value) && value >= 0.0 && value <= most) return {};
        } catch (const std::exception&) {
        }
        return what + " must be a number from 0 to " + std::to_string(static_cast<long long>(most)) + ", not " + text;
      },
      "0 to " + std::to_string(static_cast<long long>(most)));
}

}  // namespace

std::optional<int> ParseOptions(int argc, char** argv, AppOptions& o) {
  CLI::App cli{"Qingfeng, a sword-fighting game"};
  cli.add_flag("--headless", o.headless, "run without a window, with a fixed frame time, as fast as possible");
  cli.add_flag("--driver", o.driver, "answer automation requests on standard input, one JSON reply per line");
  CLI::Option* autoplay = cli.add_flag(
      "--autoplay", o.autoplay,
      "let the built-in player play: from the title through levels, or on the sparring ground (--test-scene)");
  // needs(autoplay) makes --levels without --autoplay an error instead of a setting silently
  // ignored.
  cli.add_option("--levels", o.autoplayLevels, "the levels the built-in player wins before it stops (1 to 1000)")
      ->check(CLI::Range(1, 1000))
      ->needs(autoplay);
  cli.add_option("--skill", o.autoplaySkill, "the built-in player's skill, 0 to 1 (lower reacts later and misses)")
      ->check(CLI::Range(0.0f, 1.0f))
      ->needs(autoplay);
  cli.add_option("--speed", o.speed, "headless autoplay paced at this many game seconds per real second")
      ->check(CLI::Range(0.01f, 10000.0f))
      ->needs(autoplay);
  cli.add_flag("--test-scene", o.testScene, "start the sparring ground: the player against a sparring enemy");
  cli.add_flag("--demo", o.demo, "show the engine's demo scene");
  cli.add_flag("--gallery", o.gallery, "render every window template offscreen, one PNG each");
  cli.add_option("--screenshot-dir", o.screenshotDir, "folder for the gallery's pictures");
  // The range binds only what is typed: the default of -1 lies outside it and still means that no
  // land was asked for.
  cli.add_option("--land-view", o.landView, "show a land (0 to 9) as a level builds it, with no one in it")
      ->check(CLI::Range(0, 9));
  cli.add_option("--view", o.view, "the land view: from the player's start (eye) or from above")
      ->check(CLI::IsMember({"eye", "above"}));
  cli.add_option("--map-editor", o.mapEditor, "paint a land's grid (0 to 9) and its cities; saves into the resources")
      ->check(CLI::Range(0, 9));
  CLI::Option* level =
      cli.add_option("--level", o.level, "start a level of a land (0 to 9) directly: a new game, the land's people")
          ->check(CLI::Range(0, 9));
  // The field is a std::optional, so an explicit "--wins 0" stays distinct from no --wins at all.
  cli.add_option("--wins", o.wins, "the levels the game of --level has won (0 to 1000)")
      ->check(CLI::Range(0, 1000))
      ->needs(level);
  cli.add_flag("--load", o.load, "--level continues the saved profile (deleting its file, as loading does)")
      ->needs(level);
  cli.add_option("--seed", o.seed, "seed of the random generator, for repeatable runs");
  cli.add_option("--frames", o.frames, "stop after this many frames")->check(FiniteUpTo(kMaxRunFrames, "--frames"));
  cli.add_option("--seconds", o.seconds, "stop after this many seconds of game time")
      ->check(FiniteUpTo(kMaxRunSeconds, "--seconds"));
  cli.add_option("--data-dir", o.dataDir, "folder for saves and settings");
  cli.add_option("--resources", o.resources, "folder of the game's resources");
  cli.add_option("--screenshot", o.screenshot, "render offscreen and write the last frame to this PNG file");
  cli.add_option("--log-level", o.logLevel, "lowest level printed: info, warning or error")
      ->check(CLI::IsMember({"info", "warning", "error"}));
  CLI::Option* record = cli.add_option(
      "--record", o.record, "write a replay of the run to this file: the seed, every input and state hashes");
  cli.add_option("--checkpoint-frames", o.checkpointFrames,
                 "the recording's state hash every this many frames (0: only at level ends and at the end)")
      ->check(CLI::Range(0, static_cast<int>(kMaxRunFrames)))
      ->needs(record);
  CLI::Option* replay = cli.add_option(
      "--replay", o.replay, "play a replay back (headless) and check its state hashes; prints one JSON summary line");
  cli.add_flag("--window", o.window, "play the replay back in the window")->needs(replay);
  // A replay brings its own seed, mode, frames and save files; a recording needs a run that plays.
  for (const char* other :
       {"--driver", "--autoplay", "--test-scene", "--demo", "--gallery", "--land-view", "--map-editor", "--seed",
        "--frames", "--seconds", "--data-dir", "--screenshot", "--record"})
    replay->excludes(other);
  // Options are looked up by name here, so these loops must come after every declaration they
  // mention. An exclusion works in both directions, which is why --record against --replay is
  // listed once, above.
  for (const char* other : {"--demo", "--gallery", "--land-view", "--map-editor", "--screenshot"})
    record->excludes(other);
  try {
    cli.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    // CLI11 throws for --help too, with exit code 0. The caller must therefore test whether the
    // optional holds a value, not whether the code is nonzero.
    return cli.exit(e);
  }
  return std::nullopt;
}

}  // namespace app
