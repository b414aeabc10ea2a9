// The replay file as outside input: what it holds reads back as written, and everything a file
// could get wrong is refused with the file, the line and the reason, before anything is used.

#include "app/ReplayFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/ReplaySaveFiles.h"
#include "tests/support/EngineFixture.h"

namespace app {
namespace {

using qf::test::TempFolder;

const std::string kHeader =
    R"({"replay": "qingfeng", "version": 1, "game": "0.1.0", "seed": 7, "frameSeconds": 0.0166667,)"
    R"( "checkpointFrames": 600, "screen": [1280, 720], "scale": 1, "options": {"testScene": true},)"
    R"( "saveFiles": {}})";
const std::string kHash = "0123456789abcdef";

// Builds a checkpoint line with one part, using kHash for both hashes. The moment goes in
// unescaped, so a quote or backslash in it would break the JSON.
std::string Checkpoint(int frame, const std::string& moment) {
  return R"({"f": )" + std::to_string(frame) + R"(, "checkpoint": ")" + moment + R"(", "hash": ")" + kHash +
         R"(", "parts": [{"name": "clock", "hash": ")" + kHash + R"(", "value": 1}]})";
}

std::string ReplayOf(const std::vector<std::string>& lines, const std::string& header = kHeader) {
  std::string text = header + "\n";
  for (const std::string& line : lines) text += line + "\n";
  return text;
}

// Returns the refusal's message. Other exception types are not caught and fail the calling test.
// Text that is accepted gives "(read)", which lacks the "replay r.jsonl" prefix and so cannot pass
// for a refusal.
std::string ErrorOf(const std::string& text) {
  try {
    ParseReplay(text, "r.jsonl");
  } catch (const ReplayFormatError& e) {
    return e.what();
  }
  return "(read)";
}

TEST(ReplayFileTest, WhatIsWrittenReadsBack) {
  TempFolder folder;
  const std::filesystem::path file = folder.path() / "run.jsonl";
  ReplayHeader header;
  header.game = "0.1.0";
  // Above 2147483647, so a seed that went through a signed 32-bit integer would not read back
  // equal.
  header.seed = 4000000000u;
  header.testScene = true;
  header.demoInput = true;
  header.checkpointFrames = 300;
  header.screenWidth = 1920;
  header.screenHeight = 1080;
  header.pixelsPerPoint = 2.0f;
  // The first file's text has quotes and non-ASCII characters, which must survive being a string
  // inside JSON; the second is empty and must still come back as an entry.
  header.saveFiles = {{"CharacterData.json", R"({"name": "侠客"})"}, {"bag.json", ""}};
  std::vector<ReplayAction> actions(4);
  actions[0].frame = 3;
  // One third has no finite decimal form, so the exact comparison below holds only if enough
  // digits are written to restore the same float.
  actions[0].input = qf::InputEvent::Touch(qf::InputEventKind::TouchDown, 0, qf::Vec2(1.0f / 3.0f, 7.5f));
  actions[1].frame = 3;
  actions[1].kind = ReplayAction::Kind::frameSeconds;
  actions[1].frameSeconds = 0.0171f;
  actions[2].frame = 9;
  actions[2].kind = ReplayAction::Kind::seed;
  actions[2].seed = 12;
  actions[3].frame = 9;
  actions[3].kind = ReplayAction::Kind::fault;
  actions[3].fault = "boom";
  ReplayCheckpoint level;
  level.frame = 5;
  level.moment = "level end";
  level.hash = kHash;
  level.parts = {{"profile", "00000000000000aa", nlohmann::json{{"HP", 90000}}}};
  {
    // The writer lives only in this block, so it is destroyed before the file is read back.
    ReplayWriter writer(file, header);
    writer.Write(actions[0]);
    writer.Write(actions[1]);
    writer.Write(level);
    writer.Write(actions[2]);
    writer.Write(actions[3]);
    // Frame 12 lies past the last action at frame 9, so the length read back must come from the
    // end line and not from the last action.
    writer.End(12);
  }
  const Replay read = ReadReplay(file);
  EXPECT_EQ(read.header.seed, header.seed);
  EXPECT_EQ(read.header.game, "0.1.0");
  EXPECT_TRUE(read.header.testScene);
  EXPECT_TRUE(read.header.demoInput);
  EXPECT_EQ(read.header.checkpointFrames, 300);
  EXPECT_EQ(read.header.screenWidth, 1920);
  EXPECT_EQ(read.header.screenHeight, 1080);
  EXPECT_EQ(read.header.pixelsPerPoint, 2.0f);
  EXPECT_EQ(read.header.saveFiles, header.saveFiles);
  ASSERT_EQ(read.actions.size(), 4u);
  EXPECT_EQ(read.actions[0].input, actions[0].input);
  EXPECT_EQ(read.actions[1].frameSeconds, 0.0171f);
  EXPECT_EQ(read.actions[2].seed, 12u);
  EXPECT_EQ(read.actions[3].fault, "boom");
  ASSERT_EQ(read.checkpoints.size(), 1u);
  EXPECT_EQ(read.checkpoints[0].moment, "level end");
  EXPECT_FALSE(read.checkpoints[0].afterFrame());
  EXPECT_EQ(read.checkpoints[0].parts[0].value, level.parts[0].value);
  EXPECT_EQ(read.frames, 12);
}

TEST(ReplayFileTest, LinesAreTakenInFrameOrderAndInFileOrderWithinAFrame) {
  // The lines come as frames 9, 2, 9, 2 and must come out as 2, 2, 9, 9, with the press still
  // ahead of the release in each pair. A sort that did not keep file order among equal frames
  // could turn a tap into a key left down. The end line names 9 too, so an action on the very last
  // frame is allowed.
  const Replay replay =
      ParseReplay(ReplayOf({R"({"f": 9, "key": "J", "down": true})", R"({"f": 2, "key": "K", "down": true})",
                            R"({"f": 9, "key": "J", "down": false})", R"({"f": 2, "key": "K", "down": false})",
                            Checkpoint(9, "frames"), Checkpoint(4, "level end"), R"({"end": 9})"}),
                  "r");
  std::vector<std::pair<std::int64_t, bool>> order;
  for (const ReplayAction& a : replay.actions) order.emplace_back(a.frame, a.input.down);
  EXPECT_EQ(order, (std::vector<std::pair<std::int64_t, bool>>{{2, true}, {2, false}, {9, true}, {9, false}}));
  // Checkpoints are ordered as well: the file has 9 before 4.
  EXPECT_EQ(replay.checkpoints[0].frame, 4);
  EXPECT_EQ(replay.checkpoints[1].frame, 9);
}

TEST(ReplayFileTest, WhatIsWrongIsRefusedWithTheLineAndTheReason) {
  // Ends the recording at frame 100, which the case naming frame 300 overruns.
  const std::string end = R"({"end": 100})";
  struct Case {
    std::string text;
    std::string error;
  };
  // Fields appended to this repeat keys the header already has. The JSON library keeps the last
  // value of a repeated key, so `"seed": -1` replaces the 7 and the rest of the header stays
  // valid.
  const std::string header = kHeader.substr(0, kHeader.size() - 1);  // without its closing brace
  const std::vector<Case> cases = {
      {"", "the file is empty"},
      {ReplayOf({}), "incomplete (it has no end line)"},
      {"not json\n" + end, "line 1: [json.exception.parse_error"},
      {R"({"replay": "other", "version": 1})"
       "\n" +
           end,
       "line 1: this is not a replay of the game"},
      {R"({"replay": "qingfeng", "version": 2})"
       "\n" +
           end,
       "format 2 by a newer game; this game reads format 1"},
      {R"({"replay": "qingfeng"})"
       "\n" +
           end,
       "has no format version"},
      {ReplayOf({end}, header + R"(, "seed": -1})"), "a seed is a whole number"},
      {ReplayOf({end}, header + R"(, "frameSeconds": 0})"), "a frame time is a number of seconds above 0"},
      {ReplayOf({end}, header + R"(, "screen": [0, 720]})"), "whole pixels"},
      {ReplayOf({end}, header + R"(, "options": {"testScene": true, "flying": true}})"),
       "an option this game does not know: \"flying\""},
      {ReplayOf({end}, header + R"(, "saveFiles": {"../../.bashrc.json": "x"}})"),
       "\"../../.bashrc.json\" is not the plain name of a save file"},
      {ReplayOf({end}, header + R"(, "saveFiles": {"/etc/passwd": "x"}})"), "is not the plain name of a save file"},
      {ReplayOf({end}, header + R"(, "saveFiles": {".hidden.json": "x"}})"), "is not the plain name of a save file"},
      {ReplayOf({end}, header + R"(, "saveFiles": {"bag.txt": "x"}})"), "is not the plain name of a save file"},
      {ReplayOf({end}, header + R"(, "saveFiles": {"bag.json": 3}})"), "must be text"},
      {ReplayOf({R"({"f": 0, "key": "K", "down": true})", end}), "line 2: \"f\" must be a frame number from 1"},
      {ReplayOf({R"({"key": "K", "down": true})", end}), "line 2: the line needs its frame \"f\""},
      {ReplayOf({R"({"f": 3, "key": "NoKey", "down": true})", end}), "line 2: unknown key \"NoKey\""},
      {ReplayOf({R"({"f": 3, "touch": "down", "finger": 99, "x": 1, "y": 1})", end}), "line 2: \"finger\""},
      {ReplayOf({R"({"f": 3, "fly": true})", end}), "line 2: not a line of a replay"},
      {ReplayOf({R"([1, 2])", end}), "line 2: every line of a replay is a JSON object"},
      {ReplayOf({R"({"f": 3, "seed": 1.5})", end}), "a seed is a whole number"},
      {ReplayOf({R"({"f": 3, "frameSeconds": -1})", end}), "a frame time"},
      {ReplayOf({R"({"f": 3, "checkpoint": "frames", "hash": "xyz", "parts": []})", end}), "16 hexadecimal digits"},
      {ReplayOf({R"({"f": 3, "checkpoint": "frames", "hash": ")" + kHash + R"("})", end}), "lists its \"parts\""},
      {ReplayOf({R"({"f": 3, "checkpoint": "frames", "hash": ")" + kHash + R"(", "parts": [{"name": 1}]})", end}),
       "a checkpoint's part is"},
      {ReplayOf({R"({"f": 300, "key": "K", "down": true})", end}), "names frame 300 of a recording that ran 100"},
      {ReplayOf({end, R"({"f": 3, "key": "K", "down": true})"}), "line 3: nothing may follow the end line"},
      {ReplayOf({std::string(300, '[') + std::string(300, ']'), end}), "line 2: "},
      {ReplayOf({R"({"f": 3, "fault": ")" + std::string(5000, 'x') + R"("})", end}), "longer than 4096 bytes"},
      {ReplayOf({R"({"f": 3, "key": ")" + std::string(2u << 20, 'x') + R"(", "down": true})", end}),
       "line 2: the line is longer than"},
  };
  for (const Case& c : cases) {
    const std::string error = ErrorOf(c.text);
    // Only the first 200 bytes of the input are printed, since one case is over 2 MB.
    EXPECT_NE(error.find(c.error), std::string::npos) << c.text.substr(0, 200) << "\n -> " << error;
    // Searching backwards from position 0 can match only at the start, so this is a prefix check.
    EXPECT_EQ(error.rfind("replay r.jsonl", 0), 0u) << error;
    EXPECT_LT(error.size(), 600u) << "a bad token is quoted only in part";
  }
}

TEST(ReplayFileTest, OnlyARegularFileOfAReasonableSizeIsRead) {
  TempFolder folder;
  // A missing file must raise the format error too, not a filesystem exception of another type.
  EXPECT_THROW(ReadReplay(folder.path() / "missing.jsonl"), ReplayFormatError);
  try {
    ReadReplay(folder.path());
    ADD_FAILURE() << "a folder was read";
  } catch (const ReplayFormatError& e) {
    EXPECT_NE(std::string(e.what()).find("not a regular file"), std::string::npos) << e.what();
  }
  const std::filesystem::path huge = folder.path() / "huge.jsonl";
  // The temporary stream closes at the end of this statement, so the header is on disk before the
  // file is resized.
  std::ofstream(huge) << kHeader;
  // One byte over the limit, the smallest size that must be refused.
  std::filesystem::resize_file(huge, kMaxReplayBytes + 1);  // sparse: costs no disk
  try {
    ReadReplay(huge);
    ADD_FAILURE() << "a huge file was read";
  } catch (const ReplayFormatError& e) {
    EXPECT_NE(std::string(e.what()).find("larger than 256 MB"), std::string::npos) << e.what();
  }
}

TEST(ReplaySaveFilesTest, TheSaveFilesOfARecordingAreUnpackedIntoAFolderOfTheirOwn) {
  TempFolder data;
  std::ofstream(data.path() / "CharacterData.json") << R"({"name": "侠客"})";
  std::ofstream(data.path() / "bag.json.corrupt") << "x";
  std::ofstream(data.path() / "bag.json.4711-1.tmp") << "x";
  std::filesystem::create_directory(data.path() / "sub.json");
  // Of the four entries only CharacterData.json is taken: two names do not end in .json, and
  // sub.json does but is a directory.
  const std::map<std::string, std::string> files = SnapshotSaveFiles(data.path());
  EXPECT_EQ(files, (std::map<std::string, std::string>{{"CharacterData.json", R"({"name": "侠客"})"}}));

  // Declared outside the block so the path can still be checked once the folder object is gone.
  std::filesystem::path unpacked;
  {
    const ReplayDataFolder folder(files);
    unpacked = folder.path();
    EXPECT_NE(unpacked, data.path());
    // Declared after the folder, so it is destroyed first and the file is closed before the folder
    // is removed.
    std::ifstream in(unpacked / "CharacterData.json");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), R"({"name": "侠客"})");
  }
  EXPECT_FALSE(std::filesystem::exists(unpacked)) << "the folder goes with the replay";
  // A named map, because the commas of a braced list written inside EXPECT_THROW would be read as
  // separating macro arguments.
  const std::map<std::string, std::string> escaping{{"../escape.json", "x"}};
  // The braces matter: with parentheses the statement would declare a new variable called
  // `escaping` instead of constructing a folder from the map.
  EXPECT_THROW(ReplayDataFolder{escaping}, std::runtime_error);
}

TEST(ReplaySaveFilesTest, ASaveFileAReplayCannotCarryStopsTheRecording) {
  TempFolder data;
  // The bytes 0xff and 0xfe never occur in UTF-8, so this content cannot be stored as JSON text.
  std::ofstream(data.path() / "bag.json") << std::string("\xff\xfe", 2);
  EXPECT_THROW(SnapshotSaveFiles(data.path()), std::runtime_error);
  // Without this the undecodable file could cause the second throw as well, and the size limit
  // would go untested.
  std::filesystem::remove(data.path() / "bag.json");
  std::ofstream(data.path() / "big.json") << "{}";
  // 16777217 bytes, one more than 16 MB. The added bytes are zeros, which are valid UTF-8, so the
  // encoding is not what stops this file.
  std::filesystem::resize_file(data.path() / "big.json", (16u << 20) + 1);
  EXPECT_THROW(SnapshotSaveFiles(data.path()), std::runtime_error);
}

}  // namespace
}  // namespace app
