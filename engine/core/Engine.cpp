/*
 * Runs the frame and controls the lifetime of the modules in it. Step clamps and scales the real
 * duration into game time, spends it in fixed steps first and then in one variable step, with
 * destruction last. Each engine remembers the one that was current before it and restores it when
 * destroyed, so nested engines must end in the reverse order of their creation.
 */
#include "engine/core/Engine.h"

#include <algorithm>
#include <cassert>
#include <stdexcept>

namespace qf {

namespace {
Engine* g_current = nullptr;
}

Engine::Engine()
    : routines_(std::make_unique<RoutineScheduler>(time_)),
      invoker_(std::make_unique<Invoker>(time_)),
      scene_(std::make_unique<Scene>(*this)),
      previous_(g_current) {
  // Set only once the scene is built, so Current called during the construction above still gives
  // the previous engine.
  g_current = this;
}

Engine::~Engine() {
  // Objects first, so components can still reach the modules in OnDestroy; then the modules in
  // the reverse of their creation.
  scene_->DestroyAll();
  routines_->Clear();
  invoker_->Clear();
  systems_.clear();
  // This map holds plain pointers. The services themselves live in serviceOrder_, whose last entry
  // is released first, so a service goes before those created earlier.
  services_.clear();
  while (!serviceOrder_.empty()) serviceOrder_.pop_back();
  scene_.reset();
  g_current = previous_;
}

Engine& Engine::Current() {
  if (!g_current) throw std::logic_error("no engine is running");
  return *g_current;
}

bool Engine::HasCurrent() { return g_current != nullptr; }

void Engine::AddSystem(EngineSystem* system) {
  systems_.push_back(system);
  // Stable, so systems with equal Order run in the order they were added.
  std::stable_sort(systems_.begin(), systems_.end(),
                   [](EngineSystem* a, EngineSystem* b) { return a->Order() < b->Order(); });
}

void Engine::RemoveSystem(EngineSystem* system) { std::erase(systems_, system); }

void Engine::Step(float frameSeconds) {
  TimeState& t = time_;
  const float realDelta = std::max(0.0f, frameSeconds);
  // With a maximum of 0.1 and a time scale of 2, a frame of 0.5 s gives 0.2 s of game time, while
  // unscaledTime still grows by 0.5.
  const float delta = std::min(realDelta, t.maximumDeltaTime) * t.timeScale;
  ++t.frameCount;
  t.unscaledDeltaTime = realDelta;
  t.unscaledTime += realDelta;

  // Copy: a system may add or remove systems while running.
  const std::vector<EngineSystem*> systems = systems_;
  // A system removed during the frame still gets its remaining calls from this copy, so it must
  // stay alive until Step returns. One added during the frame waits for the next Step.
  for (EngineSystem* s : systems) s->OnInput();
  if (onFrameBegin) onFrameBegin();

  t.fixedAccumulator += delta;
  // The remainder carries over: with a fixed step of 0.02 and an accumulated 0.05, two steps run
  // and 0.01 is left. The small tolerance keeps rounding from delaying a step by a frame, and the
  // test for a positive step prevents an endless loop.
  while (t.fixedAccumulator + 1e-7 >= t.fixedDeltaTime && t.fixedDeltaTime > 0.0f) {
    t.fixedAccumulator -= t.fixedDeltaTime;
    ++t.fixedStepCount;
    t.fixedTime += t.fixedDeltaTime;
    t.inFixedStep = true;
    t.deltaTime = t.fixedDeltaTime;
    scene_->RunStarts();
    scene_->FixedUpdateAll();
    routines_->Tick(RoutineScheduler::Phase::Fixed);
    for (EngineSystem* s : systems) s->OnFixedStep(t.fixedDeltaTime);
    t.inFixedStep = false;
  }

  // The fixed steps left their own duration in deltaTime, so the frame's value is set again before
  // Update.
  t.deltaTime = delta;
  t.time += delta;
  scene_->RunStarts();
  scene_->UpdateAll();
  routines_->Tick(RoutineScheduler::Phase::Update);
  invoker_->Tick();
  for (EngineSystem* s : systems) s->OnAnimate(delta);
  scene_->LateUpdateAll();
  for (EngineSystem* s : systems) s->OnLateUpdate(delta);
  for (EngineSystem* s : systems) s->OnRender();
  scene_->ProcessDestroys();
}

void Engine::RunFor(float seconds, float frameSeconds) {
  if (time_.timeScale <= 0.0f || frameSeconds <= 0.0f) {
    // Game time stands still: step the real duration instead.
    const int frames = frameSeconds > 0.0f ? static_cast<int>(seconds / frameSeconds + 0.5f) : 0;
    for (int i = 0; i < frames; ++i) Step(frameSeconds);
    return;
  }
  // The margin avoids an extra frame when the summed frame times fall just short of the target
  // through rounding.
  const double end = time_.time + seconds - 1e-6;
  while (time_.time < end) Step(frameSeconds);
}

}  // namespace qf
