/*
 * Carries out text requests against a running engine and answers each with a JSON object holding
 * "ok". Handle splits the line and keeps its raw remainder, Dispatch picks the handler, and
 * handlers check arguments and hooks before they act. Input requests hand their event to a hook
 * and then run a frame, so the game has reacted by the time the reply's clock is read. Nothing
 * advances the engine between requests here, which leaves the client in control of game time.
 */
#include "engine/driver/DriverSession.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <sstream>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/driver/ObjectPaths.h"

namespace qf {

namespace {

using json = nlohmann::json;

json Error(std::string message) {
  return {{"ok", false}, {"error", std::move(message)}};
}

std::vector<std::string> SplitWords(std::string_view line) {
  std::vector<std::string> words;
  std::istringstream in{std::string(line)};
  std::string word;
  while (in >> word) words.push_back(word);
  return words;
}

// The whole text must be a number: "12x" leaves the end pointer short and fails, as do an empty
// word and a value too large for long long.
bool ParseInt(const std::string& text, long long& out) {
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
  return error == std::errc() && end == text.data() + text.size();
}

// stof throws on text without a number or out of range, and stops quietly at trailing text: "1.5s"
// uses 3 of 4 characters and is refused. It also accepts "inf" and "nan", hence the isfinite test.
bool ParseFloat(const std::string& text, float& out) {
  try {
    size_t used = 0;
    out = std::stof(text, &used);
    return used == text.size() && std::isfinite(out);
  } catch (const std::exception&) {
    return false;
  }
}

// Paths of controls may be given under one of the control roots ("StartWindow/NewGameBtn" under
// "Canvas/UIManager"); a full scene path works too.
GameObject* FindControl(const Scene& scene, const std::vector<std::string>& roots, const std::string& path) {
  // The first root with a match wins. An empty root would only put a slash before the path, and
  // the plain path is tried last anyway.
  for (const std::string& root : roots) {
    if (root.empty()) continue;
    if (GameObject* g = FindByPath(scene, root + "/" + path)) return g;
  }
  return FindByPath(scene, path);
}

// Bounds a single step request; the limit in seconds is derived from it and the frame length.
constexpr long long kMaxStepFrames = 10'000'000;

}  // namespace

// A frame length that is not positive falls back to 1/60 s, because step lengths are divided by
// it.
DriverSession::DriverSession(Engine& engine, DriverHooks hooks, float frameSeconds)
    : engine_(engine), hooks_(std::move(hooks)), frameSeconds_(frameSeconds > 0.0f ? frameSeconds : 1.0f / 60.0f) {}

// Keeps two forms of the arguments: words for requests with fixed fields, and rest_ for those that
// need the text as typed. "find Main Camera" gives the words "Main" and "Camera" but rest_ "Main
// Camera". rest_ must be set before Dispatch, which reads it.
json DriverSession::Handle(std::string_view line) {
  std::vector<std::string> words = SplitWords(line);
  if (words.empty()) return Error("empty request");
  const std::string command = words.front();
  words.erase(words.begin());
  // The request after its command word, without the spaces around it.
  const size_t start = line.find(command) + command.size();
  // The command is the line's first word, so the first place it is found is the word itself. With
  // nothing but blanks after it, first is npos and rest_ becomes empty.
  const size_t first = line.find_first_not_of(" \t\r", start);
  const size_t last = line.find_last_not_of(" \t\r");
  rest_ = first == std::string_view::npos ? std::string() : std::string(line.substr(first, last - first + 1));
  try {
    return Dispatch(command, words);
  } catch (const std::exception& e) {
    // A fault inside the game while carrying out the request: report it, keep the session, and
    // end the run with a failing exit code.
    faultSeen_ = true;
    return Error("request '" + command + "' failed: " + e.what());
  }
}

json DriverSession::Dispatch(const std::string& command, std::vector<std::string>& args) {
  // Object paths and file names may hold spaces ("Main Camera"): the rest of the line is one
  // argument for the requests that take a single path.
  static const char* const kPathCommands[] = {"click", "press", "release", "find", "inspect", "screenshot"};
  // Joining the split words again would lose repeated spaces inside a name, so rest_ is used. A
  // request without arguments stays empty and gets its usage reply.
  if (args.size() > 1 &&
      std::find(std::begin(kPathCommands), std::end(kPathCommands), command) != std::end(kPathCommands))
    args = {rest_};
  if (command == "step") return Step(args);
  if (command == "click" || command == "press" || command == "release") return Pointer(command, args);
  if (command == "touch") return Touch(args);
  if (command == "key") return Key(args);
  if (command == "pad") return PadButton(args);
  if (command == "find") return FindObject(args, false);
  if (command == "inspect") return FindObject(args, true);
  if (command == "windows") {
    if (!hooks_.windows) return Error("the window list is not available");
    return {{"ok", true}, {"windows", hooks_.windows()}};
  }
  if (command == "log") return Log();
  if (command == "screenshot") return Screenshot(args);
  if (command == "stats") {
    if (!hooks_.frameStats) return Error("frame statistics are not available");
    json reply = hooks_.frameStats();
    reply["ok"] = true;
    return reply;
  }
  if (command == "seed") return Seed(args);
  if (command == "quit") {
    quit_ = true;
    return {{"ok", true}, {"quit", true}};
  }
  // Looked up after the built-in words, so an application request cannot replace one of them.
  if (auto request = hooks_.requests.find(command); request != hooks_.requests.end()) return request->second(rest_);
  return Error("unknown command '" + command + "'");
}

void DriverSession::StepOneFrame() {
  if (hooks_.stepFrame) {
    hooks_.stepFrame(frameSeconds_);
  } else {
    engine_.Step(frameSeconds_);
  }
}

// Asks for a stop before each frame, so fewer frames than wanted may run; the return value is the
// number that did.
long long DriverSession::StepFrames(long long frames) {
  long long ran = 0;
  for (; ran < frames && !stopRequested(); ++ran) StepOneFrame();
  return ran;
}

void DriverSession::StepSeconds(float seconds) {
  // A reference to the live clock: the loop below sees time move as frames run.
  const TimeState& t = engine_.time();
  // Waiting for game time to reach an end would never finish at scale 0. The 0.5 rounds to the
  // nearest frame: 0.5 s at 1/60 s gives 30.5, cut to 30 frames.
  if (t.timeScale <= 0.0f) {
    // Game time stands still: step the real duration instead.
    StepFrames(static_cast<long long>(seconds / frameSeconds_ + 0.5f));
    return;
  }
  // Counts game time, so a scale of 0.5 takes about twice as many frames as a scale of 1. The
  // small allowance keeps a sum of frame times that lands just under the end from costing an extra
  // frame.
  const double end = t.time + seconds - 1e-6;
  while (t.time < end && !stopRequested()) StepOneFrame();
}

json DriverSession::Clock() const {
  const TimeState& t = engine_.time();
  return {{"ok", true}, {"frame", t.frameCount}, {"time", t.time}, {"unscaledTime", t.unscaledTime}};
}

json DriverSession::Step(const std::vector<std::string>& args) {
  if (args.size() != 2) return Error("usage: step frames N | step seconds S");
  if (args[0] == "frames") {
    long long frames = 0;
    if (!ParseInt(args[1], frames) || frames < 0 || frames > kMaxStepFrames)
      return Error("step frames needs a whole number from 0 to " + std::to_string(kMaxStepFrames));
    StepFrames(frames);
    // A step cut short is an error, so the client does not take the clock for that of a completed
    // step.
    if (stopRequested()) return Error("the run was asked to stop");
    return Clock();
  }
  if (args[0] == "seconds") {
    float seconds = 0.0f;
    // Dividing by the frame length applies the frame limit to seconds: at 1/60 s per frame the
    // largest value is about 166666 s.
    if (!ParseFloat(args[1], seconds) || seconds < 0.0f || seconds / frameSeconds_ > kMaxStepFrames)
      return Error("step seconds needs a number of seconds from 0 to " +
                   std::to_string(static_cast<long long>(kMaxStepFrames * frameSeconds_)));
    StepSeconds(seconds);
    if (stopRequested()) return Error("the run was asked to stop");
    return Clock();
  }
  return Error("usage: step frames N | step seconds S");
}

// A press sends only Down, a release only Up, and a click both, one frame apart. The centre is
// taken once, so Up lands where Down did even if the control moved in between.
json DriverSession::Pointer(const std::string& verb, const std::vector<std::string>& args) {
  if (args.size() != 1) return Error("usage: " + verb + " PATH");
  if (!hooks_.touch || !hooks_.controlCentre) return Error("touch input is not available");
  GameObject* control = FindControl(engine_.scene(), hooks_.controlRoots, args[0]);
  if (!control) return Error("no such object '" + args[0] + "'");
  const std::optional<Vec2> centre = hooks_.controlCentre(*control);
  // Tested before any touch is sent, for a release too, so a refused request runs no frame.
  // Without an interactable hook, being active and having a centre is enough.
  if (!control->activeInHierarchy() || !centre || (hooks_.interactable && !hooks_.interactable(*control)))
    return Error("control '" + args[0] + "' is not interactable");
  // Finger 0, as the mouse on the desktop; each phase is seen by one frame's input step.
  if (verb != "release") {
    hooks_.touch(0, DriverTouchPhase::Down, *centre);
    StepOneFrame();
  }
  if (verb != "press") {
    hooks_.touch(0, DriverTouchPhase::Up, *centre);
    StepOneFrame();
  }
  json reply = Clock();
  reply["x"] = centre->x;
  reply["y"] = centre->y;
  return reply;
}

// Unlike Pointer, this takes a raw screen position and looks up no control. The whole request is
// parsed before the hook is called, so a malformed one leaves input and clock untouched.
json DriverSession::Touch(const std::vector<std::string>& args) {
  if (args.size() != 4) return Error("usage: touch down|move|up FINGER X Y");
  if (!hooks_.touch) return Error("touch input is not available");
  DriverTouchPhase phase;
  if (args[0] == "down") {
    phase = DriverTouchPhase::Down;
  } else if (args[0] == "move") {
    phase = DriverTouchPhase::Move;
  } else if (args[0] == "up") {
    phase = DriverTouchPhase::Up;
  } else {
    return Error("touch phase must be down, move or up, not '" + args[0] + "'");
  }
  long long finger = 0;
  float x = 0.0f;
  float y = 0.0f;
  if (!ParseInt(args[1], finger) || finger < 0 || finger > 63) return Error("finger must be a number from 0 to 63");
  if (!ParseFloat(args[2], x) || !ParseFloat(args[3], y)) return Error("touch position must be two numbers");
  hooks_.touch(static_cast<int>(finger), phase, Vec2(x, y));
  StepOneFrame();
  return Clock();
}

json DriverSession::Key(const std::vector<std::string>& args) {
  if (args.size() != 2 || (args[0] != "down" && args[0] != "up")) return Error("usage: key down|up NAME");
  if (!hooks_.key) return Error("keyboard input is not available");
  // The hook runs before the frame so that frame can see the key; an unknown name returns here
  // with no frame run.
  if (!hooks_.key(args[1], args[0] == "down")) return Error("unknown key '" + args[1] + "'");
  StepOneFrame();
  return Clock();
}

json DriverSession::PadButton(const std::vector<std::string>& args) {
  if (args.size() != 2 || (args[0] != "down" && args[0] != "up")) return Error("usage: pad down|up NAME");
  if (!hooks_.padButton) return Error("gamepad input is not available");
  if (!hooks_.padButton(args[1], args[0] == "down")) return Error("unknown gamepad button '" + args[1] + "'");
  StepFrames(1);
  return Clock();
}

// Looks the path up in the scene directly, without the control roots that Pointer tries, so a
// short control path that works for click may not be found here.
json DriverSession::FindObject(const std::vector<std::string>& args, bool details) {
  if (args.size() != 1) return Error(std::string("usage: ") + (details ? "inspect" : "find") + " PATH");
  GameObject* object = FindByPath(engine_.scene(), args[0]);
  if (!object) return Error("no such object '" + args[0] + "'");
  json reply = details ? InspectObject(*object) : DescribeObject(*object);
  reply["ok"] = true;
  return reply;
}

json DriverSession::Log() {
  // Starts as an array so that an empty log is sent as [] and not null.
  json lines = json::array();
  for (const LogLine& line : log_.Take()) lines.push_back({{"level", log::LevelName(line.level)}, {"text", line.text}});
  return {{"ok", true}, {"lines", lines}};
}

json DriverSession::Screenshot(const std::vector<std::string>& args) {
  if (args.size() != 1) return Error("usage: screenshot FILE");
  if (!hooks_.screenshot) return Error("screenshots need the offscreen renderer, which this run does not have");
  // The hook returns a value only on failure, so a filled optional is the error text.
  if (std::optional<std::string> failure = hooks_.screenshot(args[0])) return Error(*failure);
  return {{"ok", true}, {"file", args[0]}};
}

// Parsed as long long so that the full unsigned 32-bit range fits and out-of-range values are
// refused before the casts could wrap them. The generator is reset before the hook is told.
json DriverSession::Seed(const std::vector<std::string>& args) {
  long long seed = 0;
  if (args.size() != 1 || !ParseInt(args[0], seed) || seed < 0 || seed > 0xFFFFFFFFll)
    return Error("usage: seed N (a whole number from 0 to 4294967295)");
  Random::InitState(static_cast<std::uint32_t>(seed));
  if (hooks_.reseeded) hooks_.reseeded(static_cast<std::uint32_t>(seed));
  return {{"ok", true}, {"seed", seed}};
}

}  // namespace qf
