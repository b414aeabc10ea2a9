/*
 * Reads and writes recordings of a run as text with one JSON object per line: a header, then
 * actions and checkpoints, then an end line. ReadReplay checks the file and hands its text to
 * ParseReplay, which sends each line to ReadHeader, ReadCheckpoint or ReadAction. Those report
 * problems through Bad, and ParseReplay adds the file name and line number. ReplayWriter produces
 * the same format: the constructor writes the header, the Write methods add lines, and End must
 * come last, because a recording without its end line is refused.
 */
#include "app/ReplayFile.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <sstream>
#include <string_view>

#include "app/AppOptions.h"
#include "engine/input/InputEventJson.h"
#include "engine/resources/JsonText.h"
#include "game/core/GMStorage.h"

namespace app {

namespace {

using json = nlohmann::json;
using ordered_json = nlohmann::ordered_json;

constexpr const char* kMagic = "qingfeng";
// A frame of the window's loop may last long (a stall); the engine advances the game by at most
// its maximum step anyway.
constexpr double kMaxFrameSeconds = 3600.0;
// Bounds what a header can make the reader keep, together with the size limit on each file.
constexpr std::size_t kMaxSaveFiles = 64;

// Raised inside a line; the reader adds the file and the line.
class LineError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Being marked as never returning, it lets callers use a value right after the check that guards
// it.
[[noreturn]] void Bad(const std::string& what) {
  throw LineError(what);
}

// Frames count from 1; a checkpoint or the end of a run that ran no frame is at frame 0.
std::int64_t Frame(const json& line, const char* member, std::int64_t least) {
  const auto it = line.find(member);
  if (it == line.end()) Bad(std::string("the line needs its frame \"") + member + "\"");
  const std::int64_t most = static_cast<std::int64_t>(kMaxRunFrames);
  // The type is tested before the value is converted. A whole number too large for 64 signed bits
  // turns negative in the conversion, so it falls below the minimum and is refused as well.
  if (!it->is_number_integer() || it->get<std::int64_t>() < least || it->get<std::int64_t>() > most)
    Bad(std::string("\"") + member + "\" must be a frame number from " + std::to_string(least) + " to " +
        std::to_string(most));
  return it->get<std::int64_t>();
}

std::string Text(const json& line, const char* member, std::size_t most = kMaxReplayTextBytes) {
  const auto it = line.find(member);
  if (it == line.end() || !it->is_string()) Bad(std::string("\"") + member + "\" must be text");
  if (it->get_ref<const std::string&>().size() > most)
    Bad(std::string("\"") + member + "\" is longer than " + std::to_string(most) + " bytes");
  return it->get<std::string>();
}

std::uint32_t Seed(const json& v) {
  // Both limits are tested in 64 bits before narrowing: 4294967295 passes, while 4294967296 is
  // refused instead of wrapping to 0. A number written as 7.0 is not an integer here.
  if (!v.is_number_integer() || v.get<long long>() < 0 || v.get<long long>() > 0xFFFFFFFFll)
    Bad("a seed is a whole number from 0 to 4294967295");
  return static_cast<std::uint32_t>(v.get<long long>());
}

float FrameSeconds(const json& v) {
  // Zero is refused along with negative values, so each accepted number of seconds is positive
  // before it is narrowed to float.
  if (!v.is_number() || !std::isfinite(v.get<double>()) || v.get<double>() <= 0.0 || v.get<double>() > kMaxFrameSeconds)
    Bad("a frame time is a number of seconds above 0 and up to " + std::to_string(static_cast<int>(kMaxFrameSeconds)));
  return static_cast<float>(v.get<double>());
}

bool IsHash(const json& v) {
  if (!v.is_string() || v.get_ref<const std::string&>().size() != 16) return false;
  const std::string& s = v.get_ref<const std::string&>();
  // Capital letters are refused, so equal hashes are also equal as text.
  return std::all_of(s.begin(), s.end(), [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

// A save file's name as the data folder holds it: letters, digits, '_', '-' and '.', ending in
// ".json", not starting with a dot. Nothing else, so that no name can reach outside the folder.
bool IsPlainSaveFileName(const std::string& name) {
  // The length test comes first because the lines after it need it: front() requires a character,
  // and the suffix comparison starts at size - 5. Six is the shortest possible name, such as
  // "a.json".
  if (name.size() < 6 || name.size() > 128 || name.front() == '.') return false;
  if (name.compare(name.size() - 5, 5, ".json") != 0) return false;
  return std::all_of(name.begin(), name.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-' ||
           c == '.';
  });
}

ReplayHeader ReadHeader(const json& line) {
  // Asking for a member of something that is not an object would throw a JSON type error, so the
  // object test has to stand first.
  if (!line.is_object() || line.value("replay", std::string()) != kMagic)
    Bad("this is not a replay of the game (its first line is not {\"replay\": \"qingfeng\", ...})");
  const auto version = line.find("version");
  if (version == line.end() || !version->is_number_integer() || version->get<long long>() < 1)
    Bad("the replay has no format version");
  // Checked before the other members, so a replay in a newer format is reported as such and not as
  // one with missing or odd fields.
  if (version->get<long long>() > kReplayFormatVersion)
    Bad("it was recorded in replay format " + std::to_string(version->get<long long>()) +
        " by a newer game; this game reads format " + std::to_string(kReplayFormatVersion));
  ReplayHeader h;
  h.version = version->get<int>();
  h.game = Text(line, "game", 64);
  if (!line.contains("seed")) Bad("the replay has no seed");
  h.seed = Seed(line["seed"]);
  if (!line.contains("frameSeconds")) Bad("the replay has no frame time");
  h.frameSeconds = FrameSeconds(line["frameSeconds"]);
  const auto every = line.find("checkpointFrames");
  if (every == line.end() || !every->is_number_integer() || every->get<long long>() < 0 ||
      every->get<long long>() > static_cast<long long>(kMaxRunFrames))
    Bad("\"checkpointFrames\" must be a whole number of frames from 0");
  h.checkpointFrames = every->get<int>();

  const auto screen = line.find("screen");
  if (screen == line.end()) Bad("the replay has no \"screen\"");
  try {
    // Screen size and scale are wrapped as an input event, which puts them through the same reader
    // as recorded input lines. A missing scale is passed on as null for that reader to judge.
    const qf::InputEvent size = qf::ReadInputEvent({{"screen", *screen}, {"scale", line.value("scale", json())}});
    h.screenWidth = size.width;
    h.screenHeight = size.height;
    h.pixelsPerPoint = size.value;
  } catch (const qf::InputEventFormatError& e) {
    Bad(e.what());
  }

  const auto options = line.find("options");
  if (options == line.end() || !options->is_object()) Bad("the replay has no \"options\" object");
  for (auto it = options->begin(); it != options->end(); ++it) {
    // Maps the option's name to the header field it sets; a null pointer means the name is
    // unknown. Unknown options stop the reading instead of being dropped, and options that are
    // absent leave the header's defaults.
    bool* flag = it.key() == "testScene" ? &h.testScene : it.key() == "demoInput" ? &h.demoInput : nullptr;
    if (!flag) Bad("the recording used an option this game does not know: \"" + it.key() + "\"");
    if (!it->is_boolean()) Bad("the option \"" + it.key() + "\" must be true or false");
    *flag = it->get<bool>();
  }

  const auto files = line.find("saveFiles");
  if (files == line.end() || !files->is_object()) Bad("the replay has no \"saveFiles\" object");
  if (files->size() > kMaxSaveFiles)
    Bad("the replay carries more than " + std::to_string(kMaxSaveFiles) + " save files");
  for (auto it = files->begin(); it != files->end(); ++it) {
    // Only the first 64 bytes of a refused name are quoted, which keeps the message short however
    // long the name is.
    if (!IsPlainSaveFileName(it.key()))
      Bad("\"" + it.key().substr(0, 64) + "\" is not the plain name of a save file (letters, digits, _ - . and .json)");
    if (!it->is_string()) Bad("the save file \"" + it.key() + "\" must be text");
    if (it->get_ref<const std::string&>().size() > game::GMStorage::kMaxSaveFileBytes)
      Bad("the save file \"" + it.key() + "\" is larger than a save file may be");
    h.saveFiles[it.key()] = it->get<std::string>();
  }
  return h;
}

ReplayCheckpoint ReadCheckpoint(const json& line) {
  ReplayCheckpoint c;
  c.frame = Frame(line, "f", 0);
  c.moment = Text(line, "checkpoint");
  if (c.moment.empty()) Bad("a checkpoint names its moment");
  // A missing hash becomes null, which IsHash refuses. That check also makes the lookup on the
  // next line valid, since indexing a constant JSON object requires the key to exist.
  if (!IsHash(line.value("hash", json()))) Bad("a checkpoint's \"hash\" is 16 hexadecimal digits");
  c.hash = line["hash"].get<std::string>();
  const auto parts = line.find("parts");
  if (parts == line.end() || !parts->is_array()) Bad("a checkpoint lists its \"parts\"");
  for (const json& p : *parts) {
    // A part needs its name and hash, while its value is optional and becomes null when absent.
    // One malformed part rejects the whole checkpoint.
    if (!p.is_object() || !p.contains("name") || !p["name"].is_string() || !IsHash(p.value("hash", json())))
      Bad("a checkpoint's part is {\"name\": TEXT, \"hash\": 16 hexadecimal digits, \"value\": ...}");
    c.parts.push_back({p["name"].get<std::string>(), p["hash"].get<std::string>(), p.value("value", json())});
  }
  return c;
}

// The first recognised member decides the kind, with input events tried first. For example, {"f":
// 12, "seed": 7} becomes a seed action at frame 12. Actions start at frame 1, unlike checkpoints,
// which may stand at 0.
ReplayAction ReadAction(const json& line) {
  ReplayAction a;
  a.frame = Frame(line, "f", 1);
  if (qf::HoldsInputEvent(line)) {
    a.kind = ReplayAction::Kind::input;
    try {
      a.input = qf::ReadInputEvent(line);
    } catch (const qf::InputEventFormatError& e) {
      // Rethrown as a line error so that ParseReplay can add the line number.
      Bad(e.what());
    }
  } else if (line.contains("frameSeconds")) {
    a.kind = ReplayAction::Kind::frameSeconds;
    a.frameSeconds = FrameSeconds(line["frameSeconds"]);
  } else if (line.contains("seed")) {
    a.kind = ReplayAction::Kind::seed;
    a.seed = Seed(line["seed"]);
  } else if (line.contains("fault")) {
    a.kind = ReplayAction::Kind::fault;
    a.fault = Text(line, "fault");
  } else {
    Bad("not a line of a replay (an input event, \"frameSeconds\", \"seed\", \"fault\", \"checkpoint\" or \"end\")");
  }
  return a;
}

}  // namespace

// Makes one pass over the lines and then checks the recording as a whole. Format errors leave as
// ReplayFormatError, and no partly read replay is returned.
Replay ParseReplay(const std::string& text, const std::string& name) {
  if (text.size() > kMaxReplayBytes)
    throw ReplayFormatError("replay " + name + ": larger than " + std::to_string(kMaxReplayBytes >> 20) + " MB");
  Replay replay;
  bool headerRead = false;
  std::optional<std::int64_t> end;
  std::size_t lineNumber = 0;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t stop = text.find('\n', start);
    // A last line without a newline ends at the end of the text; start then moves past the size
    // and the loop stops.
    if (stop == std::string::npos) stop = text.size();
    std::string_view raw(text.data() + start, stop - start);
    start = stop + 1;
    // Blank lines are counted too, so the number in an error matches what a text editor shows.
    ++lineNumber;
    if (!raw.empty() && raw.back() == '\r') raw.remove_suffix(1);
    if (raw.find_first_not_of(" \t") == std::string_view::npos) continue;
    try {
      // The header is exempt because it carries entire save files on its single line.
      if (headerRead && raw.size() > kMaxReplayLineBytes)
        Bad("the line is longer than " + std::to_string(kMaxReplayLineBytes) + " bytes");
      // Blank lines were skipped above, so they may still follow the end line.
      if (end) Bad("nothing may follow the end line");
      json line;
      try {
        line = qf::ParseJsonText(raw);
      } catch (const json::parse_error& e) {
        Bad(qf::ShortenQuotedTokens(e.what()));
      }
      if (!headerRead) {
        replay.header = ReadHeader(line);
        headerRead = true;
        continue;
      }
      if (!line.is_object()) Bad("every line of a replay is a JSON object");
      if (line.contains("end")) {
        end = Frame(line, "end", 0);
      } else if (line.contains("checkpoint")) {
        replay.checkpoints.push_back(ReadCheckpoint(line));
      } else {
        replay.actions.push_back(ReadAction(line));
      }
    } catch (const LineError& e) {
      throw ReplayFormatError("replay " + name + ", line " + std::to_string(lineNumber) + ": " + e.what());
    }
  }
  if (!headerRead) throw ReplayFormatError("replay " + name + ": the file is empty");
  // The end line is written last, so its absence shows that the recording was cut short.
  if (!end) throw ReplayFormatError("replay " + name + ": the recording is incomplete (it has no end line)");
  replay.frames = *end;
  const auto byFrame = [](const auto& a, const auto& b) { return a.frame < b.frame; };
  // Stable sorting keeps the file's order within a frame, which matters when several inputs fall
  // in the same one. Lines at frames 5, 3, 5 become 3, 5, 5 with the two fives in their original
  // order.
  std::stable_sort(replay.actions.begin(), replay.actions.end(), byFrame);
  std::stable_sort(replay.checkpoints.begin(), replay.checkpoints.end(), byFrame);
  // After sorting, the last entry of each list has its highest frame; an empty list counts as 0.
  // An action at frame 121 in a recording that ended at 120 is refused.
  const std::int64_t last = std::max(replay.actions.empty() ? 0 : replay.actions.back().frame,
                                     replay.checkpoints.empty() ? 0 : replay.checkpoints.back().frame);
  if (last > replay.frames)
    throw ReplayFormatError("replay " + name + ": a line names frame " + std::to_string(last) +
                            " of a recording that ran " + std::to_string(replay.frames) + " frames");
  return replay;
}

Replay ReadReplay(const std::filesystem::path& file) {
  // The error code overloads report failures without throwing filesystem exceptions, so callers
  // receive ReplayFormatError with the file's name.
  std::error_code error;
  const std::filesystem::file_status status = std::filesystem::status(file, error);
  if (error || !std::filesystem::exists(status))
    throw ReplayFormatError("replay " + file.string() + ": there is no such file");
  if (!std::filesystem::is_regular_file(status))
    throw ReplayFormatError("replay " + file.string() + ": not a regular file");
  // Tested before reading, so an oversized file is never loaded into memory; ParseReplay repeats
  // the test on the text it receives.
  const std::uintmax_t size = std::filesystem::file_size(file, error);
  if (error || size > kMaxReplayBytes)
    throw ReplayFormatError("replay " + file.string() + ": larger than " + std::to_string(kMaxReplayBytes >> 20) +
                            " MB");
  std::ifstream in(file, std::ios::binary);
  if (!in) throw ReplayFormatError("replay " + file.string() + ": cannot be read");
  std::ostringstream text;
  text << in.rdbuf();
  return ParseReplay(text.str(), file.string());
}

// Opening truncates an existing file. The header is flushed at once, so it reaches the file even
// when the run stops early.
ReplayWriter::ReplayWriter(const std::filesystem::path& file, const ReplayHeader& header)
    : file_(file), out_(file, std::ios::binary | std::ios::trunc) {
  if (!out_) throw std::runtime_error("--record: cannot write " + file.string());
  ordered_json files = ordered_json::object();
  for (const auto& [name, text] : header.saveFiles) files[name] = text;
  Line({{"replay", kMagic},
        {"version", header.version},
        {"game", header.game},
        {"seed", header.seed},
        {"frameSeconds", header.frameSeconds},
        {"checkpointFrames", header.checkpointFrames},
        {"screen", ordered_json::array({header.screenWidth, header.screenHeight})},
        {"scale", header.pixelsPerPoint},
        {"options", {{"testScene", header.testScene}, {"demoInput", header.demoInput}}},
        {"saveFiles", std::move(files)}});
  out_.flush();
}

// Does not flush; action lines may wait in the stream's buffer until the next checkpoint or End.
void ReplayWriter::Write(const ReplayAction& a) {
  // The frame first, so that a person reading the file sees when before what.
  ordered_json line = {{"f", a.frame}};
  switch (a.kind) {
    case ReplayAction::Kind::input:
      qf::WriteInputEvent(a.input, line);
      break;
    case ReplayAction::Kind::frameSeconds:
      line["frameSeconds"] = a.frameSeconds;
      break;
    case ReplayAction::Kind::seed:
      line["seed"] = a.seed;
      break;
    case ReplayAction::Kind::fault:
      line["fault"] = a.fault;
      break;
  }
  Line(line);
}

void ReplayWriter::Write(const ReplayCheckpoint& c) {
  ordered_json parts = ordered_json::array();
  for (const ReplayPart& p : c.parts) parts.push_back({{"name", p.name}, {"hash", p.hash}, {"value", p.value}});
  Line({{"f", c.frame}, {"checkpoint", c.moment}, {"hash", c.hash}, {"parts", std::move(parts)}});
  out_.flush();
}

// Stream errors persist once set, so this single check also catches writes that failed earlier in
// the run.
void ReplayWriter::End(std::int64_t frames) {
  Line({{"end", frames}});
  out_.flush();
  if (!out_) throw std::runtime_error("--record: writing " + file_.string() + " failed");
}

// With no indentation, and line breaks inside strings escaped by JSON, each record stays on one
// line as ParseReplay needs. Text stays UTF-8, and invalid bytes are replaced instead of making
// the dump throw.
void ReplayWriter::Line(const ordered_json& line) {
  out_ << line.dump(-1, ' ', false, json::error_handler_t::replace) << '\n';
}

}  // namespace app
