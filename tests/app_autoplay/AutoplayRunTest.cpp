// The built-in player plays the real game from its title screen through the input layer: it wins
// a level, one seed gives one run, and its recording replays to the same state.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/app_faults/GameProcess.h"
#include "tests/support/EngineFixture.h"

namespace qf::test {
namespace {

using json = nlohmann::json;

// What one run of the game left behind; code stays -1 when the run gave no exit code.
struct Finished {
  int code = -1;
  std::string out;
  std::string err;
};

// Runs the game as a separate process and collects its output after the wait. A run that does not
// end in time reports -1, which matches neither the 0 nor the 1 that the tests expect.
Finished RunToTheEnd(const std::vector<std::string>& arguments) {
  GameProcess game(arguments);
  Finished f;
  // Generous: two levels under the sanitizers run at about real time.
  f.code = game.Wait(std::chrono::seconds(900)).value_or(-1);
  f.out = game.StandardOutput();
  f.err = game.StandardError();
  return f;
}

// Keeps failure messages short: at most the last 3000 bytes. The size test stops the unsigned
// subtraction from wrapping on shorter text.
std::string Tail(const std::string& text) {
  return text.substr(text.size() > 3000 ? text.size() - 3000 : 0);
}

// The summary is the one line the game writes on standard output.
json Summary(const Finished& f) {
  const std::vector<std::string> lines = Lines(f.out);
  // The failure recorded here does not stop the calling test, so an empty object is returned in
  // place of a summary.
  if (lines.size() != 1) {
    ADD_FAILURE() << "standard output is not one summary line:\n" << f.out << "\n" << Tail(f.err);
    return json::object();
  }
  return json::parse(lines.front());
}

// Reads a recording, one JSON value per line. Blank lines are skipped; a malformed line makes the
// parse throw, which fails the test.
std::vector<json> ReadLines(const std::filesystem::path& file) {
  std::vector<json> lines;
  std::ifstream in(file);
  for (std::string line; std::getline(in, line);)
    if (!line.empty()) lines.push_back(json::parse(line));
  return lines;
}

// Opening the stream truncates the file, so the second tampered recording replaces the first under
// the same name.
void WriteLines(const std::filesystem::path& file, const std::vector<json>& lines) {
  std::ofstream out(file);
  for (const json& line : lines) out << line.dump() << "\n";
}

class AutoplayRunTest : public ::testing::Test {
 protected:
  // Each call makes its own data folder, so a save left by one run cannot influence the next. The
  // folder object lives until the game has ended.
  Finished Autoplay(const std::string& levels, const std::string& seed, std::vector<std::string> more = {}) {
    TempFolder data;
    std::vector<std::string> arguments = {"--headless", "--autoplay", "--levels",   levels,
                                          "--seed",     seed,         "--data-dir", data.path().string()};
    arguments.insert(arguments.end(), more.begin(), more.end());
    return RunToTheEnd(arguments);
  }
  std::filesystem::path File(const std::string& name) const { return files.path() / name; }
  // Belongs to the fixture and not to a run, so a recording is still there when a later process
  // replays it.
  TempFolder files;
};

TEST_F(AutoplayRunTest, OneLevelIsWonFromTheTitleAndTheSameSeedIsTheSameRun) {
  const Finished first = Autoplay("1", "1");
  ASSERT_EQ(first.code, 0) << Tail(first.err);
  const json summary = Summary(first);
  EXPECT_EQ(summary["seed"], 1);
  EXPECT_EQ(summary["levelsWon"], 1);
  EXPECT_TRUE(summary["error"].is_null()) << summary.dump();
  EXPECT_GT(summary["merit"].get<int>(), 0) << "the boss's merit at least";
  EXPECT_GT(summary["gameSeconds"].get<double>(), 0.0);
  EXPECT_GT(summary["realTimeFactor"].get<double>(), 1.0) << summary.dump();
  // Every window of the way was opened by the player's taps, in this order.
  std::size_t at = 0;
  for (const char* step : {"OpenStartWindow", "OpenPrepareSelectLevelWindow", "OpenSelectLevelWindow",
                           "OpenPrepareWindow", "OpenFightPanel", "autoplay: level 1 (ordinary) begins",
                           "OpenClearingWindow", "autoplay: level 1 (ordinary) won", "autoplay: 1 levels won"}) {
    // The search resumes where the previous step was found, which is what checks the order. The
    // assertion must come before the next round, as npos is no usable start.
    at = first.err.find(step, at);
    ASSERT_NE(at, std::string::npos) << step << " missing or out of order:\n" << Tail(first.err);
  }

  // The second run shares nothing with the first but its arguments, so an equal hash has to come
  // from the seed.
  const Finished second = Autoplay("1", "1");
  ASSERT_EQ(second.code, 0) << Tail(second.err);
  EXPECT_EQ(Summary(second)["hash"], summary["hash"]) << "same seed, same run";
  EXPECT_EQ(Summary(second)["gameSeconds"], summary["gameSeconds"]);
}

// Records a run, replays it in a second process and compares the figures of the two summaries.
TEST_F(AutoplayRunTest, ARecordedRunReplaysToTheSameSummaryWithoutThePlayer) {
  // The count of 2 checkpoints expected below depends on the 0 here: only the level's end and the
  // run's end are left to compare.
  const Finished recorded = Autoplay("1", "1", {"--record", File("run.jsonl").string(), "--checkpoint-frames", "0"});
  ASSERT_EQ(recorded.code, 0) << Tail(recorded.err);
  const json played = Summary(recorded);
  // Neither seed nor level count is passed, so the replay has to take them from the recording.
  const Finished replay = RunToTheEnd({"--replay", File("run.jsonl").string()});
  EXPECT_EQ(replay.code, 0) << Tail(replay.err);
  const json replayed = Summary(replay);
  EXPECT_TRUE(replayed["error"].is_null()) << replayed.dump();
  for (const char* figure : {"seed", "levelsWon", "deaths", "merit", "coins", "gameSeconds", "hash"})
    EXPECT_EQ(replayed[figure], played[figure]) << figure;
  EXPECT_NE(replay.err.find("2 checkpoints compared"), std::string::npos) << "the level's end and the end";
  EXPECT_EQ(replay.err.find("autoplay:"), std::string::npos) << "the recording plays, not the built-in player";
}

// Records two levels, then replays the recording twice, each time with one joystick move changed
// in a different level, and expects the error to name that level.
TEST_F(AutoplayRunTest, ATamperedReplayNamesTheFirstLevelWhoseStateDiffers) {
  // Two levels, with a save from the hub and its load from the title between them.
  const Finished recorded = Autoplay("2", "1", {"--record", File("run.jsonl").string(), "--checkpoint-frames", "0"});
  ASSERT_EQ(recorded.code, 0) << Tail(recorded.err);
  ASSERT_NE(recorded.err.find("autoplay: loading the saved game"), std::string::npos);
  const std::vector<json> lines = ReadLines(File("run.jsonl"));
  // The frame numbers at which the levels ended; the first one separates the two levels when a
  // push is chosen below.
  std::vector<std::int64_t> levelEnds;
  for (const json& line : lines)
    if (line.value("checkpoint", "") == "level end") levelEnds.push_back(line["f"].get<std::int64_t>());
  // Has to hold before levelEnds[0] is used as the start of the second case.
  ASSERT_EQ(levelEnds.size(), 2u);

  // The joystick's first push within a level, turned the other way: the player sets off wrongly.
  auto turnedAfter = [&lines](std::int64_t from) {
    // Works on a fresh copy, so each case differs from the recording in a single move.
    std::vector<json> tampered = lines;
    // Points into tampered, which neither grows nor shrinks in the loop, so the pointer stays
    // valid.
    const json* down = nullptr;
    for (json& line : tampered) {
      // Lines without a finger yield -1 and are skipped, as are other fingers and frames up to and
      // including from.
      if (line.value("finger", -1) != 1 || line["f"].get<std::int64_t>() <= from) continue;
      if (line["touch"] == "down") down = &line;
      if (line["touch"] == "move" && down) {
        // Mirrors the move about the point where the finger went down: down at x = 100 and a move
        // to 130 become a move to 70, the same distance the opposite way.
        line["x"] = 2.0 * (*down)["x"].get<double>() - line["x"].get<double>();
        line["y"] = 2.0 * (*down)["y"].get<double>() - line["y"].get<double>();
        return tampered;
      }
    }
    // Reached when no push follows; the failure is recorded and the unchanged copy returned,
    // because the lambda must still give a value.
    ADD_FAILURE() << "no push of the joystick after frame " << from;
    return tampered;
  };
  struct Case {
    const char* what;
    std::int64_t after;
    std::string level;
  };
  // Starting from 0 finds a push in the first level; starting from the first level's end leaves
  // that level untouched.
  for (const Case& c :
       {Case{"in the first level", 0, "level 1"}, Case{"in the second level", levelEnds[0], "level 2"}}) {
    WriteLines(File("tampered.jsonl"), turnedAfter(c.after));
    const Finished replay = RunToTheEnd({"--replay", File("tampered.jsonl").string()});
    // Exactly 1 is expected, so a replay that ran out of time, reported as -1, does not pass for a
    // detected difference.
    EXPECT_EQ(replay.code, 1) << c.what;
    const std::string error = Summary(replay).value("error", "");
    // The level ends elsewhere, later or not at all, or its state differs: the error names it.
    EXPECT_NE(error.find("the end of " + c.level), std::string::npos) << c.what << ": " << error;
    // Only the second case can ask this, because in the first the error is meant to name level 1.
    if (c.after > 0) {
      EXPECT_EQ(error.find("level 1"), std::string::npos) << "the first level was the same: " << error;
    }
  }
}

// Gives the game options that are out of range or do not fit together, and expects a failing exit
// code with a message about the option at fault.
TEST(AutoplayOptionsTest, TheBuiltInPlayersOptionsAreCheckedBeforeAnythingRuns) {
  struct Case {
    std::vector<std::string> arguments;
    const char* message;
  };
  const Case cases[] = {
      {{"--headless", "--levels", "2"}, "--levels requires --autoplay"},
      {{"--headless", "--autoplay", "--levels", "0"}, "--levels"},
      {{"--headless", "--autoplay", "--skill", "1.5"}, "--skill"},
      {{"--headless", "--autoplay", "--speed", "-1"}, "--speed"},
      {{"--headless", "--skill", "0.5"}, "--skill requires --autoplay"},
      {{"--headless", "--autoplay", "--level", "3"}, "not a level started with --level"},
  };
  // A case passes on any non-zero code as long as the error text contains the fragment, so the
  // rest of the wording may change freely.
  for (const Case& c : cases) {
    std::string error;
    EXPECT_NE(RunGame(c.arguments, &error), 0) << c.message;
    EXPECT_NE(error.find(c.message), std::string::npos) << c.message << ": " << error;
  }
}

}  // namespace
}  // namespace qf::test
