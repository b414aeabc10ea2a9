#pragma once
// One event as the input layer takes it in: from a device through the platform, from the
// automation driver or from the built-in player, after SDL's window coordinates and finger ids
// have become the game's screen pixels and finger numbers. Every change to what Input reports
// enters as one of these (Input::Apply), so feeding the same events to an Input before the same
// frames gives the same touches, keys and axes in every frame: a recording of them is a replay of
// the player.

#include <cstdint>

#include "engine/core/Math.h"

namespace qf {

enum class InputEventKind {
  TouchDown,      // code: finger; position
  TouchMove,      // code: finger; position
  TouchUp,        // code: finger; position
  TouchCancel,    // code: finger
  MouseDown,      // the left button (finger 0 on the desktop); position
  MouseUp,        // position
  MouseMotion,    // position; delta: pixels moved
  Key,            // code: SDL scancode; down
  PadButton,      // code: SDL game controller button; down
  PadAxis,        // code: SDL game controller axis; value -1..1 before the dead zone
  PointerMotion,  // delta: pixels, added to the pointer axes
  ScreenSize,     // width, height in pixels; value: pixels per window point
  ReleaseAll,     // every finger, key and button let go (the window lost focus)
};

struct InputEvent {
  InputEventKind kind = InputEventKind::ReleaseAll;
  int code = 0;
  bool down = false;
  Vec2 position{0.0f};  // screen pixels, origin bottom left
  Vec2 delta{0.0f};
  float value = 0.0f;
  int width = 0;
  int height = 0;

  static InputEvent Touch(InputEventKind kind, int finger, Vec2 position) {
    InputEvent e;
    e.kind = kind;
    e.code = finger;
    e.position = position;
    return e;
  }
  static InputEvent Mouse(InputEventKind kind, Vec2 position, Vec2 delta = Vec2(0.0f)) {
    InputEvent e;
    e.kind = kind;
    e.position = position;
    e.delta = delta;
    return e;
  }
  static InputEvent Button(InputEventKind kind, int code, bool down) {
    InputEvent e;
    e.kind = kind;
    e.code = code;
    e.down = down;
    return e;
  }
  static InputEvent Axis(int axis, float value) {
    InputEvent e;
    e.kind = InputEventKind::PadAxis;
    e.code = axis;
    e.value = value;
    return e;
  }
  static InputEvent Pointer(Vec2 delta) {
    InputEvent e;
    e.kind = InputEventKind::PointerMotion;
    e.delta = delta;
    return e;
  }
  static InputEvent Screen(int width, int height, float pixelsPerPoint) {
    InputEvent e;
    e.kind = InputEventKind::ScreenSize;
    e.width = width;
    e.height = height;
    e.value = pixelsPerPoint;
    return e;
  }

  bool operator==(const InputEvent&) const = default;
};

// Told of every event an Input takes in, with the frame whose input phase commits it (the frame
// in which the game first sees it).
class InputObserver {
 public:
  virtual ~InputObserver() = default;
  virtual void OnInputEvent(const InputEvent& event, std::int64_t frame) = 0;
};

}  // namespace qf
