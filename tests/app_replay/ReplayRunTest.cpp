// Whole runs of the real game recorded and played back: the sparring ground twice with one seed
// is one run; its recording replays to the same state hash; a recording with an event taken out
// or moved says at which checkpoint, and in which parts, the replay parts from it.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/app_faults/GameProcess.h"
#include "tests/support/EngineFixture.h"

namespace qf::test {
namespace {

using json = nlohmann::json;

// Drives the game through its command line and judges it by its exit code, its one-line summary,
// its log on standard error and the recording it writes. RunToTheEnd gathers the first three into
// a Finished. ReadLines, Checkpoints and WriteLines treat a recording as a list of JSON lines that
// a test can compare, alter and feed back with --replay. A recording is read after RunToTheEnd has
// waited for the run that writes it. The option test at the end calls RunGame directly and looks
// at the error text it fills in.
struct Finished {
  int code = -1;
  std::string out;
  std::string err;
};

// Waits up to 240 seconds. When the wait yields no exit code, the code becomes -1, which matches
// none of the codes the tests expect (0, 1 or 2).
Finished RunToTheEnd(const std::vector<std::string>& arguments) {
  GameProcess game(arguments);
  Finished f;
  f.code = game.Wait(std::chrono::seconds(240)).value_or(-1);
  f.out = game.StandardOutput();
  f.err = game.StandardError();
  return f;
}

// The summary is the one line the game writes on standard output.
json Summary(const Finished& f) {
  const std::vector<std::string> lines = Lines(f.out);
  // Any other number of lines is a failure, reported with the start of the log. The empty object
  // then returned lets value("error", "") give an empty string instead of throwing.
  if (lines.size() != 1) {
    ADD_FAILURE() << "standard output is not one summary line:\n" << f.out << "\n" << f.err.substr(0, 2000);
    return json::object();
  }
  return json::parse(lines.front());
}

// Keeps the order of the file, so the header stays at index 0. Blank lines are skipped because
// json::parse throws on empty text.
std::vector<json> ReadLines(const std::filesystem::path& file) {
  std::vector<json> lines;
  std::ifstream in(file);
  for (std::string line; std::getline(in, line);)
    if (!line.empty()) lines.push_back(json::parse(line));
  return lines;
}

// Opening the stream truncates the file, so one name can serve several cases in turn. dump()
// without an indent escapes line breaks inside strings, which keeps each value on one line. The
// stream closes on return, before a game is started on the file.
void WriteLines(const std::filesystem::path& file, const std::vector<json>& lines) {
  std::ofstream out(file);
  for (const json& line : lines) out << line.dump() << "\n";
}

// Copies the checkpoint lines in file order, so the one at index i is what the game's messages
// call checkpoint i + 1.
std::vector<json> Checkpoints(const std::vector<json>& lines) {
  std::vector<json> out;
  for (const json& line : lines)
    if (line.contains("checkpoint")) out.push_back(line);
  return out;
}

class ReplayRunTest : public ::testing::Test {
 protected:
  // The sparring ground, headless: the built-in player against the sparring enemy, recorded.
  Finished RecordSparring(const std::filesystem::path& file, const std::string& seed = "4") {
    // A new data folder for each recording, so a second run does not start from what the first one
    // saved. It lives until RunToTheEnd has returned; the recording itself goes to the path given
    // by the caller.
    TempFolder data;
    return RunToTheEnd({"--test-scene", "--headless", "--seconds", "120", "--seed", seed, "--data-dir",
                        data.path().string(), "--record", file.string()});
  }
  std::filesystem::path File(const std::string& name) const { return files.path() / name; }

  // googletest builds a new fixture object for each test, so tests can reuse names such as a.jsonl
  // without meeting each other's files.
  TempFolder files;
};

TEST_F(ReplayRunTest, TheSparringGroundRunsTheSameTwiceWithOneSeed) {
  const Finished first = RecordSparring(File("a.jsonl"));
  const Finished second = RecordSparring(File("b.jsonl"));
  ASSERT_EQ(first.code, 0) << first.err.substr(0, 2000);
  ASSERT_EQ(second.code, 0) << second.err.substr(0, 2000);
  const std::vector<json> a = Checkpoints(ReadLines(File("a.jsonl")));
  const std::vector<json> b = Checkpoints(ReadLines(File("b.jsonl")));
  // 120 seconds at 60 frames each are 7200 frames; 7200 / 600 gives 12 periodic checkpoints, and
  // the end one makes 13. Checked before the comparison, since two empty lists would be equal too.
  ASSERT_EQ(a.size(), 13u) << "every 600 frames of the 7200, and the end";
  EXPECT_EQ(a, b) << "same seed, same inputs: the same state at every checkpoint, part by part";

  // And it was a fight, not a standstill: the enemy's hit points and the player's place change.
  std::set<std::string> enemies;
  // Both sets collect the dumped JSON text, so their sizes count the distinct values over the 13
  // checkpoints. More than 2 asks for at least three different ones, and a part that never appears
  // leaves its set empty and fails.
  std::set<std::string> players;
  for (const json& c : a)
    for (const json& part : c["parts"]) {
      if (part["name"] == "character Enemy/Enemy1") enemies.insert(part["value"]["hp"].dump());
      if (part["name"] == "character Player") players.insert(part["value"]["position"].dump());
    }
  EXPECT_GT(enemies.size(), 2u);
  EXPECT_GT(players.size(), 2u);
}

TEST_F(ReplayRunTest, ARecordedRunReplaysToTheSameHash) {
  ASSERT_EQ(RecordSparring(File("a.jsonl")).code, 0);
  const std::vector<json> recorded = ReadLines(File("a.jsonl"));
  const Finished replay = RunToTheEnd({"--replay", File("a.jsonl").string()});
  // Shows the last 3000 characters of the log: 3500 characters start at 500. A shorter log starts
  // at 0, because the unsigned subtraction would wrap round and substr would throw.
  EXPECT_EQ(replay.code, 0) << replay.err.substr(replay.err.size() > 3000 ? replay.err.size() - 3000 : 0);
  const json summary = Summary(replay);
  EXPECT_TRUE(summary["error"].is_null()) << summary.dump();
  // The end checkpoint is the last one written, so back() is the recorded final state.
  EXPECT_EQ(summary["hash"], Checkpoints(recorded).back()["hash"]) << "the state at the end is the recorded one";
  // No seed is passed with --replay, so the 4 can only have come from the recording.
  EXPECT_EQ(summary["seed"], 4);
  EXPECT_EQ(summary["gameSeconds"], 120.0);
  EXPECT_GT(summary["realTimeFactor"].get<double>(), 0.0);
  EXPECT_NE(replay.err.find("13 checkpoints compared"), std::string::npos);
  EXPECT_EQ(replay.err.find("切磋 "), std::string::npos) << "the built-in player stays out: the recording plays";
}

TEST_F(ReplayRunTest, ATamperedReplayNamesTheFirstCheckpointThatDiffers) {
  ASSERT_EQ(RecordSparring(File("a.jsonl")).code, 0);
  const std::vector<json> recorded = ReadLines(File("a.jsonl"));
  // The built-in player's third press of the attack key, wherever it fell.
  std::size_t press = 0;
  // Counts presses of K up to the third. Release lines fail the "down" test, and lines without a
  // key yield an empty string, so neither raises the count.
  int presses = 0;
  for (std::size_t i = 0; i < recorded.size() && presses < 3; ++i)
    if (recorded[i].value("key", "") == "K" && recorded[i].value("down", false) && ++presses == 3) press = i;
  // Index 0 is the header, never a key press, so 0 serves as "fewer than three presses found".
  ASSERT_GT(press, 0u);
  const std::int64_t frame = recorded[press]["f"].get<std::int64_t>();
  // The first checkpoint at or after the press is the first that can differ.
  const std::vector<json> checkpoints = Checkpoints(recorded);
  // Ends as the index of the first checkpoint whose frame is not before the press. With a press at
  // frame 650, the checkpoint at 600 is passed over and the one at 1200 stops the search: first is
  // 1 and the message must say "checkpoint 2 of 13 (frames at frame 1200)".
  std::size_t first = 0;
  while (checkpoints[first]["f"].get<std::int64_t>() < frame) ++first;
  const std::string where = "checkpoint " + std::to_string(first + 1) + " of " + std::to_string(checkpoints.size()) +
                            " (frames at frame " + checkpoints[first]["f"].dump() + ")";

  struct Case {
    const char* what;
    std::vector<json> lines;
  };
  // Both cases start from their own copy of the recording, so the index found above is valid in
  // each and the two changes do not add up.
  std::vector<json> removed = recorded;
  removed.erase(removed.begin() + static_cast<std::ptrdiff_t>(press));
  std::vector<json> moved = recorded;
  // Only the frame number changes; the line keeps its place, so lines after it may now carry a
  // lower frame.
  moved[press]["f"] = frame + 20;
  for (const Case& c : {Case{"an event removed", removed}, Case{"an event moved by 20 frames", moved}}) {
    WriteLines(File("tampered.jsonl"), c.lines);
    const Finished replay = RunToTheEnd({"--replay", File("tampered.jsonl").string()});
    // 1 is the code for a replay that ran and differed; a recording that cannot be read gives 2,
    // as the next test shows.
    EXPECT_EQ(replay.code, 1) << c.what;
    const json summary = Summary(replay);
    const std::string error = summary.value("error", "");
    EXPECT_NE(error.find("the replay differs from the recording at " + where), std::string::npos)
        << c.what << ": " << error;
    EXPECT_NE(error.find("character "), std::string::npos) << c.what << ": a fighter is elsewhere: " << error;
    // The parts named after "): ", each shown on both sides in the log.
    const std::size_t list = error.find("): ");
    // Must stop here when nothing was found: npos + 3 would wrap round to 2 and the wrong text
    // would be taken for part names.
    ASSERT_NE(list, std::string::npos) << error;
    std::istringstream parts(error.substr(list + 3));
    // Splits at commas and drops the blank before each name: "character Player, random" gives
    // "character Player" and then "random". Without std::ws the second would keep its leading
    // space and not be found in the log.
    for (std::string part; std::getline(parts >> std::ws, part, ',');) {
      EXPECT_NE(replay.err.find("replay: " + part + " recorded "), std::string::npos) << c.what << ": " << part;
      EXPECT_NE(replay.err.find("replay: " + part + " replayed "), std::string::npos) << c.what << ": " << part;
    }
  }
}

TEST_F(ReplayRunTest, AReplayThatCannotBeReadSaysWhyAndRunsNothing) {
  ASSERT_EQ(RecordSparring(File("a.jsonl")).code, 0);
  std::vector<json> lines = ReadLines(File("a.jsonl"));
  lines.front()["version"] = 9;
  WriteLines(File("newer.jsonl"), lines);
  const Finished replay = RunToTheEnd({"--replay", File("newer.jsonl").string()});
  EXPECT_EQ(replay.code, 2);
  EXPECT_NE(replay.err.find("qingfeng: replay " + File("newer.jsonl").string() +
                            ", line 1: it was recorded in replay format 9 by a newer game"),
            std::string::npos)
      << replay.err;
  EXPECT_NE(Summary(replay).value("error", "").find("format 9"), std::string::npos);
  // The start window's name in the log would show that the game had got as far as opening it.
  EXPECT_EQ(replay.err.find("OpenStartWindow"), std::string::npos) << "nothing ran";
}

TEST_F(ReplayRunTest, ARunInTheWindowReplaysHeadlessWithItsFrameTimes) {
  // The window's loop steps with real frame times; the built-in player presses the keys.
  TempFolder data;
  const char* previous = std::getenv("ASAN_OPTIONS");
  // Copied at once, because the setenv below may invalidate the pointer getenv returned. The
  // pointer is afterwards only tested for null, to tell an unset variable from an empty one.
  const std::string kept = previous ? previous : "";
  // Drawing loads the system's OpenGL driver, whose own allocations the leak check cannot tell apart.
  setenv("ASAN_OPTIONS", (kept + (kept.empty() ? "" : ":") + "detect_leaks=0").c_str(), 1);
  const Finished window = RunToTheEnd({"--test-scene", "--autoplay", "--frames", "400", "--seed", "8", "--data-dir",
                                       data.path().string(), "--record", File("w.jsonl").string()});
  // The child inherits the environment of this process, so the change is undone as soon as the run
  // is over. Doing it before the assertions matters: a failing ASSERT leaves the test and would
  // pass the setting on to later ones.
  if (previous) {
    setenv("ASAN_OPTIONS", kept.c_str(), 1);
  } else {
    unsetenv("ASAN_OPTIONS");
  }
  ASSERT_EQ(window.code, 0) << window.err.substr(0, 2000);
  const std::vector<json> lines = ReadLines(File("w.jsonl"));
  int frameTimes = 0;
  int keys = 0;
  for (const json& line : lines) {
    // Counts the lines that give a time for a particular frame; a frameSeconds without a frame
    // number does not count.
    frameTimes += line.contains("frameSeconds") && line.contains("f") ? 1 : 0;
    keys += line.contains("key") ? 1 : 0;
  }
  EXPECT_GT(frameTimes, 0) << "a window's frames are as long as they take";
  EXPECT_GT(keys, 0);

  // Without --window the replay needs no drawing, so it runs with the leak check as it was set.
  const Finished replay = RunToTheEnd({"--replay", File("w.jsonl").string()});
  EXPECT_EQ(replay.code, 0) << replay.err.substr(replay.err.size() > 3000 ? replay.err.size() - 3000 : 0);
  EXPECT_EQ(Summary(replay)["hash"], Checkpoints(lines).back()["hash"]);

  // Watched in the window it is the same run, at the pace it was recorded.
  setenv("ASAN_OPTIONS", (kept + (kept.empty() ? "" : ":") + "detect_leaks=0").c_str(), 1);
  const Finished watched = RunToTheEnd({"--replay", File("w.jsonl").string(), "--window"});
  if (previous) {
    setenv("ASAN_OPTIONS", kept.c_str(), 1);
  } else {
    unsetenv("ASAN_OPTIONS");
  }
  EXPECT_EQ(watched.code, 0) << watched.err.substr(watched.err.size() > 3000 ? watched.err.size() - 3000 : 0);
  const json summary = Summary(watched);
  EXPECT_EQ(summary["hash"], Checkpoints(lines).back()["hash"]);
  // No faster than it was recorded (slower only when the machine lags behind).
  EXPECT_LE(summary["realTimeFactor"].get<double>(), 1.02) << summary.dump();
}

TEST(ReplayOptionsTest, AReplayTakesItsRunFromItsFileAndARecordingNeedsARunThatPlays) {
  struct Case {
    std::vector<std::string> arguments;
    const char* message;
  };
  // Each row is a command line that must be refused and a piece of the message. The row with both
  // --replay and --record asks only for "excludes", so it does not fix which option is named
  // first.
  const Case cases[] = {
      {{"--replay", "r.jsonl", "--seed", "3"}, "--seed excludes --replay"},
      {{"--replay", "r.jsonl", "--driver"}, "--driver excludes --replay"},
      {{"--replay", "r.jsonl", "--data-dir", "/tmp"}, "--data-dir excludes --replay"},
      {{"--replay", "r.jsonl", "--record", "s.jsonl"}, "excludes"},
      {{"--window"}, "--window requires --replay"},
      {{"--checkpoint-frames", "60"}, "--checkpoint-frames requires --record"},
      {{"--record", "r.jsonl", "--gallery"}, "--gallery excludes --record"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_NE(RunGame(c.arguments, &error), 0) << c.message;
    EXPECT_NE(error.find(c.message), std::string::npos) << error;
  }
}

}  // namespace
}  // namespace qf::test
