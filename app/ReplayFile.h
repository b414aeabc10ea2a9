#pragma once
// The replay file (docs/formats.md, "Replays"): JSON lines, a header first, then what reached the
// game frame by frame (input events, frame times, reseeds, injected faults), the state hashes
// taken at checkpoints, and a last line with the number of frames run.
//
// A replay file comes from outside the game. Reading it checks everything before any of it is
// used: the file's size, the format version, every line's shape and range, the names of the save
// files it carries (plain names only, so none can reach outside the folder it is unpacked into);
// whatever is wrong is a ReplayFormatError naming the file and the line.

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/input/InputEvent.h"

namespace app {

class ReplayFormatError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

inline constexpr int kReplayFormatVersion = 1;
// Replays larger than this are refused, as are lines other than the header longer than
// kMaxReplayLineBytes and save files larger than the game itself would read.
inline constexpr std::uintmax_t kMaxReplayBytes = 256u << 20;
inline constexpr std::size_t kMaxReplayLineBytes = 1u << 20;
inline constexpr std::size_t kMaxReplayTextBytes = 4096;  // a checkpoint's moment, a fault's text

struct ReplayHeader {
  int version = kReplayFormatVersion;
  std::string game;  // the version of the game that recorded it
  std::uint32_t seed = 0;
  float frameSeconds = 1.0f / 60.0f;  // frame time until a frame-time line says otherwise
  bool testScene = false;             // the sparring ground instead of the title
  bool demoInput = false;             // whether the built-in player played (its presses are in the file)
  int checkpointFrames = 0;           // a checkpoint every this many frames (0: none)
  // The screen before the first frame, in pixels, and the pixels per window point.
  int screenWidth = 1280;
  int screenHeight = 720;
  float pixelsPerPoint = 1.0f;
  std::map<std::string, std::string> saveFiles;  // the data folder's files when the run began, by name
};

// Something that reached the game before a frame.
struct ReplayAction {
  enum class Kind { input, frameSeconds, seed, fault };
  std::int64_t frame = 0;
  Kind kind = Kind::input;
  qf::InputEvent input;
  float frameSeconds = 0.0f;
  std::uint32_t seed = 0;
  std::string fault;
};

struct ReplayPart {
  std::string name;
  std::string hash;
  nlohmann::json value;  // null when the recording kept no value
};

// The state hash at one moment: after frame `frame` ("frames": a periodic one, "end": the last),
// or announced during it by the game (the end of a level).
struct ReplayCheckpoint {
  std::int64_t frame = 0;
  std::string moment;
  std::string hash;
  std::vector<ReplayPart> parts;
  bool afterFrame() const { return moment == kPeriodic || moment == kEnd; }
  static constexpr const char* kPeriodic = "frames";
  static constexpr const char* kEnd = "end";
};

struct Replay {
  ReplayHeader header;
  std::vector<ReplayAction> actions;          // in frame order; in file order within a frame
  std::vector<ReplayCheckpoint> checkpoints;  // likewise
  std::int64_t frames = 0;                    // frames the recording ran
};

// Reads and checks a whole replay file.
Replay ReadReplay(const std::filesystem::path& file);
// Reads and checks replay text (`name` appears in the messages).
Replay ParseReplay(const std::string& text, const std::string& name);

// Writes a replay line by line; the lines reach the disk at every checkpoint and at the end.
class ReplayWriter {
 public:
  // Throws std::runtime_error when the file cannot be created.
  ReplayWriter(const std::filesystem::path& file, const ReplayHeader& header);
  void Write(const ReplayAction& action);
  void Write(const ReplayCheckpoint& checkpoint);
  void End(std::int64_t frames);

 private:
  void Line(const nlohmann::ordered_json& line);
  std::filesystem::path file_;
  std::ofstream out_;
};

}  // namespace app
