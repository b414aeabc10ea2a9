#pragma once
// What the automation driver needs from the modules above the core: the UI, input, window list and
// screenshots. The application fills these in; a hook left empty makes its commands reply with an
// error saying the feature is not available, never a made-up result.

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Math.h"

namespace qf {

class GameObject;

enum class DriverTouchPhase { Down, Move, Up };

struct DriverHooks {
  // Objects under which control paths are looked up, in order, before the path is taken as a
  // full scene path: with {"Canvas/UIManager", "Canvas"}, "StartWindow/NewGameBtn" finds
  // "Canvas/UIManager/StartWindow/NewGameBtn".
  std::vector<std::string> controlRoots = {"Canvas"};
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
  // Runs one frame (the application's error boundary around Engine::Step); empty: Engine::Step.
  // An exception from it ends the request with an error reply.
  std::function<void(float frameSeconds)> stepFrame;
  // Whether the run has been asked to stop (a signal, a fatal error): a long step ends at the next
  // frame and the loop reads no further request.
  std::function<bool()> stopRequested;
  // Requests of the application, by command word; the handler gets the rest of the line.
  std::map<std::string, std::function<nlohmann::json(const std::string& rest)>> requests;
  // Told after a `seed` request has reseeded the game's random generator.
  std::function<void(std::uint32_t seed)> reseeded;
  // The renderer's statistics of the last frame it drew or counted, as a JSON object.
  std::function<nlohmann::json()> frameStats;
};

}  // namespace qf
