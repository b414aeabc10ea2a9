/*
 * Turns input events into JSON members and back. WriteInputEvent switches on the event's kind and
 * fills in the members of that form. ReadInputEvent counts the members that name a kind, demands
 * exactly one, then takes the branch for it. The small readers before it each check one value and
 * end in Fail, so a malformed object gives an InputEventFormatError with a message rather than an
 * nlohmann exception. Codes go out as SDL names where the name reads back to the same code,
 * otherwise as numbers, and Code accepts both.
 */
#include "engine/input/InputEventJson.h"

#include <SDL_gamecontroller.h>
#include <SDL_keyboard.h>
#include <SDL_scancode.h>

#include <cmath>
#include <string>

namespace qf {

namespace {

using json = nlohmann::json;

// Screen positions and movements beyond this many pixels come from no screen.
constexpr double kMaxCoordinate = 1.0e6;
// Whole numbers up to 65536 are exact in a float, so a screen size survives the trip through Vec2
// and back to int.
constexpr int kMaxScreenSide = 65536;
constexpr double kMaxPixelsPerPoint = 16.0;

// Being noreturn lets Code end without a return, and lets ReadInputEvent leave `kind` unset on the
// branch that fails.
[[noreturn]] void Fail(const std::string& what) {
  throw InputEventFormatError(what);
}

// The result refers into `object`, so it is valid only while that object lives unchanged.
const json& Member(const json& object, const char* name) {
  const auto it = object.find(name);
  if (it == object.end()) Fail(std::string("an input event needs \"") + name + "\"");
  return *it;
}

// The limit holds on both sides and includes its ends: with `most` 1.0, both -1 and 1 pass and
// 1.01 is refused. Integers count as numbers too.
float Coordinate(const json& object, const char* name, double most = kMaxCoordinate) {
  const json& v = Member(object, name);
  if (!v.is_number()) Fail(std::string("\"") + name + "\" must be a number");
  const double d = v.get<double>();
  // Checked as a double, before narrowing: a value such as 1e300 does not fit in a float.
  if (!std::isfinite(d) || std::fabs(d) > most)
    Fail(std::string("\"") + name + "\" must be a finite number within " +
         std::to_string(static_cast<long long>(most)));
  return static_cast<float>(d);
}

// x then y, so that a message names the first one missing.
Vec2 Point(const json& object, const char* x, const char* y) {
  // C++ leaves the order of evaluating arguments open, so x is read in a statement of its own.
  const float first = Coordinate(object, x);
  return Vec2(first, Coordinate(object, y));
}

Vec2 Pair(const json& object, const char* name, double most) {
  const json& v = Member(object, name);
  // The size test must come before v[0] and v[1], since indexing a const array past its end is
  // undefined.
  if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number())
    Fail(std::string("\"") + name + "\" must be two numbers");
  const double x = v[0].get<double>();
  const double y = v[1].get<double>();
  if (!std::isfinite(x) || !std::isfinite(y) || std::fabs(x) > most || std::fabs(y) > most)
    Fail(std::string("\"") + name + "\" must be finite numbers within " + std::to_string(static_cast<long long>(most)));
  return Vec2(static_cast<float>(x), static_cast<float>(y));
}

bool Flag(const json& object, const char* name) {
  const json& v = Member(object, name);
  // Strict on the type: 1 and "true" are refused.
  if (!v.is_boolean()) Fail(std::string("\"") + name + "\" must be true or false");
  return v.get<bool>();
}

// A code written as its name or its number: nameToCode gives -1 for an unknown name; numbers
// must lie in [0, count).
template <class NameToCode>
int Code(const json& v, const char* what, int count, NameToCode nameToCode) {
  if (v.is_string()) {
    const int code = nameToCode(v.get<std::string>());
    // The upper bound also matters for names, as SDL could know a name whose code is not below
    // `count`.
    if (code < 0 || code >= count) Fail(std::string("unknown ") + what + " \"" + v.get<std::string>() + "\"");
    return code;
  }
  if (v.is_number_integer()) {
    // Compared as long long before the cast to int; 4294967296 would otherwise typically wrap to 0
    // and pass as a valid code. An unsigned value too big for long long turns negative and is
    // refused as well.
    const long long code = v.get<long long>();
    if (code < 0 || code >= count)
      Fail(std::string(what) + " number " + std::to_string(code) + " is outside 0 to " + std::to_string(count - 1));
    return static_cast<int>(code);
  }
  Fail(std::string("a ") + what + " is a name or a number");
}

int KeyFromText(const std::string& name) {
  const SDL_Scancode code = SDL_GetScancodeFromName(name.c_str());
  // SDL reports an unknown name as scancode 0, which lies inside Code's range, so it has to become
  // -1 to be refused. The number 0 itself is still accepted.
  return code == SDL_SCANCODE_UNKNOWN ? -1 : static_cast<int>(code);
}
int ButtonFromText(const std::string& name) {
  // SDL's invalid button is already -1, so no translation is needed; the same goes for axes below.
  return static_cast<int>(SDL_GameControllerGetButtonFromString(name.c_str()));
}
int AxisFromText(const std::string& name) {
  return static_cast<int>(SDL_GameControllerGetAxisFromString(name.c_str()));
}

// The key's SDL name when reading that name gives the key back, else its number.
json KeyText(int code) {
  const char* name = SDL_GetScancodeName(static_cast<SDL_Scancode>(code));
  // SDL gives an empty name for a scancode without one, and two codes may share a name. Reading
  // the name back catches both, and the number is stored instead.
  if (name && *name && KeyFromText(name) == code) return name;
  return code;
}
json ButtonText(int code) {
  const char* name = SDL_GameControllerGetStringForButton(static_cast<SDL_GameControllerButton>(code));
  if (name && *name && ButtonFromText(name) == code) return name;
  return code;
}
json AxisText(int code) {
  const char* name = SDL_GameControllerGetStringForAxis(static_cast<SDL_GameControllerAxis>(code));
  if (name && *name && AxisFromText(name) == code) return name;
  return code;
}

int Finger(const json& object) {
  const json& v = Member(object, "finger");
  // The integer test comes first so that get is not called on a string or another type, which
  // would throw nlohmann's own error. 2.0 is refused because it is stored as a float.
  if (!v.is_number_integer() || v.get<long long>() < 0 || v.get<long long>() > kMaxStoredFinger)
    Fail("\"finger\" must be a whole number from 0 to " + std::to_string(kMaxStoredFinger));
  return v.get<int>();
}

// Both HoldsInputEvent and ReadInputEvent go by this list. A new kind has to be added here too, or
// its objects count as holding no event.
const char* const kEventMembers[] = {"touch", "mouse", "key", "pad", "axis", "pointer", "screen", "releaseAll"};

}  // namespace

// Members that `out` already has under other names stay, and ordered_json keeps the order of
// insertion, so the member naming the kind comes before its values.
void WriteInputEvent(const InputEvent& e, nlohmann::ordered_json& out) {
  switch (e.kind) {
    case InputEventKind::TouchDown:
    case InputEventKind::TouchMove:
    case InputEventKind::TouchUp:
      out["touch"] = e.kind == InputEventKind::TouchDown ? "down" : e.kind == InputEventKind::TouchMove ? "move" : "up";
      out["finger"] = e.code;
      // Widening a float to JSON's double is exact, so the cast in Coordinate gives back the same
      // float.
      out["x"] = e.position.x;
      out["y"] = e.position.y;
      break;
    case InputEventKind::TouchCancel:
      out["touch"] = "cancel";
      out["finger"] = e.code;
      break;
    case InputEventKind::MouseDown:
    case InputEventKind::MouseUp:
      out["mouse"] = e.kind == InputEventKind::MouseDown ? "down" : "up";
      out["x"] = e.position.x;
      out["y"] = e.position.y;
      break;
    case InputEventKind::MouseMotion:
      out["mouse"] = "move";
      out["x"] = e.position.x;
      out["y"] = e.position.y;
      out["dx"] = e.delta.x;
      out["dy"] = e.delta.y;
      break;
    case InputEventKind::Key:
      out["key"] = KeyText(e.code);
      out["down"] = e.down;
      break;
    case InputEventKind::PadButton:
      out["pad"] = ButtonText(e.code);
      out["down"] = e.down;
      break;
    case InputEventKind::PadAxis:
      out["axis"] = AxisText(e.code);
      out["value"] = e.value;
      break;
    case InputEventKind::PointerMotion:
      out["pointer"] = nlohmann::ordered_json::array({e.delta.x, e.delta.y});
      break;
    case InputEventKind::ScreenSize:
      out["screen"] = nlohmann::ordered_json::array({e.width, e.height});
      // For a screen event `value` carries the pixels per point; for a pad axis it is the
      // deflection.
      out["scale"] = e.value;
      break;
    case InputEventKind::ReleaseAll:
      out["releaseAll"] = true;
      break;
  }
}

// True does not promise that the event is readable: an object with both "key" and "pad" passes
// here, yet ReadInputEvent throws on it.
bool HoldsInputEvent(const json& object) {
  if (!object.is_object()) return false;
  for (const char* member : kEventMembers)
    if (object.contains(member)) return true;
  return false;
}

InputEvent ReadInputEvent(const json& object) {
  if (!object.is_object()) Fail("an input event is a JSON object");
  int kinds = 0;
  for (const char* member : kEventMembers) kinds += object.contains(member) ? 1 : 0;
  // With exactly one kind present, the order of the branches below does not matter, and the last
  // one needs no test of its own. {"key": "A", "pad": "a"} counts 2 and is refused.
  if (kinds != 1) Fail("an input event has exactly one of touch, mouse, key, pad, axis, pointer, screen, releaseAll");

  if (const auto it = object.find("touch"); it != object.end()) {
    // A value that is not a string matches no phase and so reaches Fail, where a plain get would
    // throw nlohmann's type_error.
    const std::string phase = it->is_string() ? it->get<std::string>() : std::string();
    // Returns before Point is called, since a cancel carries no x and y.
    if (phase == "cancel") return InputEvent::Touch(InputEventKind::TouchCancel, Finger(object), Vec2(0.0f));
    InputEventKind kind;
    if (phase == "down") {
      kind = InputEventKind::TouchDown;
    } else if (phase == "move") {
      kind = InputEventKind::TouchMove;
    } else if (phase == "up") {
      kind = InputEventKind::TouchUp;
    } else {
      Fail("\"touch\" is down, move, up or cancel");
    }
    const int finger = Finger(object);
    return InputEvent::Touch(kind, finger, Point(object, "x", "y"));
  }
  if (const auto it = object.find("mouse"); it != object.end()) {
    const std::string phase = it->is_string() ? it->get<std::string>() : std::string();
    // All three phases need a position, so it is read first; a missing x is reported ahead of an
    // unknown phase.
    const Vec2 position = Point(object, "x", "y");
    if (phase == "down") return InputEvent::Mouse(InputEventKind::MouseDown, position);
    if (phase == "up") return InputEvent::Mouse(InputEventKind::MouseUp, position);
    if (phase == "move") return InputEvent::Mouse(InputEventKind::MouseMotion, position, Point(object, "dx", "dy"));
    Fail("\"mouse\" is down, up or move");
  }
  if (const auto it = object.find("key"); it != object.end()) {
    const int key = Code(*it, "key", SDL_NUM_SCANCODES, KeyFromText);
    return InputEvent::Button(InputEventKind::Key, key, Flag(object, "down"));
  }
  if (const auto it = object.find("pad"); it != object.end()) {
    const int button = Code(*it, "gamepad button", SDL_CONTROLLER_BUTTON_MAX, ButtonFromText);
    return InputEvent::Button(InputEventKind::PadButton, button, Flag(object, "down"));
  }
  if (const auto it = object.find("axis"); it != object.end()) {
    const int axis = Code(*it, "gamepad axis", SDL_CONTROLLER_AXIS_MAX, AxisFromText);
    return InputEvent::Axis(axis, Coordinate(object, "value", 1.0));
  }
  if (object.contains("pointer")) return InputEvent::Pointer(Pair(object, "pointer", kMaxCoordinate));
  if (object.contains("screen")) {
    const Vec2 size = Pair(object, "screen", kMaxScreenSide);
    const float scale = Coordinate(object, "scale", kMaxPixelsPerPoint);
    // Pair lets through fractions, zero and negatives; 1280.5 differs from its floor and is
    // refused here, which makes the casts to int below exact.
    if (size.x < 1.0f || size.y < 1.0f || size.x != std::floor(size.x) || size.y != std::floor(size.y))
      Fail("\"screen\" is a width and a height of whole pixels from 1 to " + std::to_string(kMaxScreenSide));
    // Coordinate allows -16 to 16, so zero and negatives are dropped here, as is a positive number
    // so small that it became 0 as a float.
    if (!(scale > 0.0f)) Fail("\"scale\" must be above 0");
    return InputEvent::Screen(static_cast<int>(size.x), static_cast<int>(size.y), scale);
  }
  if (!Flag(object, "releaseAll")) Fail("\"releaseAll\" is written only as true");
  // Relies on a default-constructed InputEvent being of kind ReleaseAll.
  return InputEvent{};
}

}  // namespace qf
