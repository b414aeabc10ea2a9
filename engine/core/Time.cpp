/*
 * Forwards static clock calls to the TimeState of the current engine, narrowing its double clocks
 * to float on the way out.
 */
#include "engine/core/Time.h"

#include "engine/core/Engine.h"

namespace qf {

TimeState& Time::state() { return Engine::Current().time(); }
float Time::time() { return static_cast<float>(state().time); }
float Time::unscaledTime() { return static_cast<float>(state().unscaledTime); }
float Time::deltaTime() { return state().deltaTime; }
float Time::unscaledDeltaTime() { return state().unscaledDeltaTime; }
float Time::fixedDeltaTime() { return state().fixedDeltaTime; }
float Time::timeScale() { return state().timeScale; }
// A negative scale is stored as 0, so game time can stand still but not run backwards.
void Time::SetTimeScale(float scale) { state().timeScale = scale < 0.0f ? 0.0f : scale; }
std::int64_t Time::frameCount() { return state().frameCount; }

}  // namespace qf
