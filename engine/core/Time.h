#pragma once
// Clocks of the frame loop. Game time is scaled by timeScale; unscaled time is not. During a
// fixed step, deltaTime reads the fixed step.

#include <cstdint>

namespace qf {

struct TimeState {
  double time = 0.0;          // game time at the start of this frame's update
  double unscaledTime = 0.0;  // real frame time summed
  double fixedTime = 0.0;     // game time of the last fixed step
  float deltaTime = 0.0f;
  float unscaledDeltaTime = 0.0f;
  float fixedDeltaTime = 0.02f;
  float timeScale = 1.0f;
  float maximumDeltaTime = 1.0f / 3.0f;  // a long frame advances the game by at most this much
  std::int64_t frameCount = 0;
  std::int64_t fixedStepCount = 0;
  bool inFixedStep = false;
  double fixedAccumulator = 0.0;
};

// Static view of the running engine's clocks, for components.
struct Time {
  static float time();
  static float unscaledTime();
  static float deltaTime();
  static float unscaledDeltaTime();
  static float fixedDeltaTime();
  static float timeScale();
  static void SetTimeScale(float scale);
  static std::int64_t frameCount();
  static TimeState& state();
};

}  // namespace qf
