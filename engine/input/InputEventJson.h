#pragma once
// Input events as JSON objects, the form replays store them in (docs/formats.md, "Replays"):
//   {"touch": "down", "finger": 0, "x": 640, "y": 360}     down, move, up; cancel has no x, y
//   {"mouse": "move", "x": 10, "y": 20, "dx": 1, "dy": -2}  down, up (no dx, dy), move
//   {"key": "Space", "down": true}                           an SDL key name, or the scancode
//   {"pad": "a", "down": true}                               an SDL button name, or its number
//   {"axis": "leftx", "value": 0.5}                          an SDL axis name, or its number
//   {"pointer": [3, -1]}                                     pointer axes, pixels
//   {"screen": [1280, 720], "scale": 1}                      pixels, pixels per window point
//   {"releaseAll": true}
// Reading takes text from outside the game: anything that is not one of these forms with values
// in range (fingers 0 to 63, known keys, buttons and axes, finite coordinates, a sensible screen)
// throws InputEventFormatError saying what is wrong; members other than these are left to the
// caller.

#include <stdexcept>

#include <nlohmann/json.hpp>

#include "engine/input/InputEvent.h"

namespace qf {

class InputEventFormatError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The highest finger number a stored event may name.
inline constexpr int kMaxStoredFinger = 63;

// Adds the event's members to `out` (an object).
void WriteInputEvent(const InputEvent& event, nlohmann::ordered_json& out);
// Whether the object holds an input event (one of the members "touch", "mouse", "key", "pad",
// "axis", "pointer", "screen", "releaseAll").
bool HoldsInputEvent(const nlohmann::json& object);
InputEvent ReadInputEvent(const nlohmann::json& object);

}  // namespace qf
