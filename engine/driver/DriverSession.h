#pragma once
// The automation protocol: one request per line, one JSON reply per request. Tests, tools and QA
// play the game through it exactly as a player would, through the input layer.

#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/driver/DriverHooks.h"

namespace qf {

class Engine;

class DriverSession {
 public:
  DriverSession(Engine& engine, DriverHooks hooks, float frameSeconds = 1.0f / 60.0f);

  // Carries out one request line and returns its reply: {"ok": true, ...} or
  // {"ok": false, "error": "..."}. Never throws for a bad request.
  nlohmann::json Handle(std::string_view line);

  bool quitRequested() const { return quit_; }
  // The run was asked to stop (DriverHooks::stopRequested).
  bool stopRequested() const { return hooks_.stopRequested && hooks_.stopRequested(); }
  // A request failed inside the game (an exception, not a bad request): the run ends failing.
  bool faultSeen() const { return faultSeen_; }
  float frameSeconds() const { return frameSeconds_; }

 private:
  nlohmann::json Dispatch(const std::string& command, std::vector<std::string>& args);
  nlohmann::json Step(const std::vector<std::string>& args);
  nlohmann::json Pointer(const std::string& verb, const std::vector<std::string>& args);
  nlohmann::json Touch(const std::vector<std::string>& args);
  nlohmann::json Key(const std::vector<std::string>& args);
  nlohmann::json PadButton(const std::vector<std::string>& args);
  nlohmann::json FindObject(const std::vector<std::string>& args, bool details);
  nlohmann::json Log();
  nlohmann::json Screenshot(const std::vector<std::string>& args);
  nlohmann::json Seed(const std::vector<std::string>& args);
  // Runs up to `frames` frames and returns how many ran: fewer when the run is asked to stop.
  long long StepFrames(long long frames);
  // Runs whole frames until `seconds` of game time have passed (or the run is asked to stop).
  void StepSeconds(float seconds);
  void StepOneFrame();
  nlohmann::json Clock() const;

  Engine& engine_;
  DriverHooks hooks_;
  float frameSeconds_;
  LogCapture log_;
  std::string rest_;  // the current request after its command word
  bool quit_ = false;
  bool faultSeen_ = false;
};

}  // namespace qf
