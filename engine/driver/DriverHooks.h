#pragma once
// What the automation driver needs from the modules above the core: the UI, input, window list and
// screenshots. The application fills these in; a hook left empty makes its commands reply with an
// error saying the feature is not available, never a made-up result.

#include <functional>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Math.h"

namespace qf {

class GameObject;

enum class DriverTouchPhase { Down, Move, Up };

struct DriverHooks {
  // The object under which UI control paths are looked up first ("Canvas").
  std::string uiRootName = "Canvas";
  // Screen point (pixels, origin bottom left) at the centre of a UI control, or nothing when the
  // object is not a control on screen.
  std::function<std::optional<Vec2>(GameObject&)> controlCentre;
  // Whether a control can take a press now (active, interactable, not covered is up to the UI).
  std::function<bool(GameObject&)> interactable;
  // Feeds one touch to the input layer; it is seen by the next frame's input phase.
  std::function<void(int finger, DriverTouchPhase phase, Vec2 position)> touch;
  // Presses or releases a key by name; false when the name is unknown.
  std::function<bool(const std::string& name, bool down)> key;
  // Presses or releases a gamepad button by name ("a", "dpdown"); false when the name is unknown.
  std::function<bool(const std::string& name, bool down)> padButton;
  // The open windows, bottom first and top last.
  std::function<nlohmann::json()> windows;
  // Renders the current frame into a PNG file; an error text on failure, nothing on success.
  std::function<std::optional<std::string>(const std::string& file)> screenshot;
};

}  // namespace qf
