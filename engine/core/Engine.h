#pragma once
// The frame loop. Each Step runs, in order: input; zero or more fixed steps (FixedUpdate, routines
// waiting for a fixed step, physics and contacts); Update, routines and delayed calls; animators;
// LateUpdate, tweens and the camera rig; render; end-of-frame destruction.

#include <functional>
#include <memory>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/Invoker.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"

namespace qf {

class Engine;

// A module of the engine that takes part in the frame loop (physics, animators, tweens, renderer).
class EngineSystem {
 public:
  virtual ~EngineSystem() = default;
  virtual void OnInput() {}
  virtual void OnFixedStep(float /*fixedDeltaTime*/) {}
  virtual void OnAnimate(float /*deltaTime*/) {}
  virtual void OnLateUpdate(float /*deltaTime*/) {}
  virtual void OnRender() {}
  // Lower runs first within a phase.
  virtual int Order() const { return 0; }
};

class Engine {
 public:
  Engine();
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  // The engine being run; set while one exists.
  static Engine& Current();
  static bool HasCurrent();

  Scene& scene() { return *scene_; }
  TimeState& time() { return time_; }
  RoutineScheduler& routines() { return *routines_; }
  Invoker& invoker() { return *invoker_; }

  // Advances the game by one frame of the given real duration.
  void Step(float frameSeconds);
  // Steps whole frames of frameSeconds until at least `seconds` of game time have passed.
  void RunFor(float seconds, float frameSeconds = 1.0f / 60.0f);

  // A routine that belongs to no object (an asynchronous task).
  RoutineHandle StartDetached(Routine routine) { return routines_->Start(nullptr, std::move(routine)); }

  // Per-engine modules, created on first use with the engine as argument. A module that is an
  // EngineSystem joins the frame loop.
  template <class T>
  T& Service() {
    auto it = services_.find(typeid(T));
    if (it != services_.end()) return *static_cast<T*>(it->second);
    auto owned = std::make_shared<T>(*this);
    T& ref = *owned;
    services_.emplace(typeid(T), owned.get());
    serviceOrder_.push_back(owned);
    if constexpr (std::is_base_of_v<EngineSystem, T>) AddSystem(&ref);
    return ref;
  }
  template <class T>
  T* FindService() {
    auto it = services_.find(typeid(T));
    return it == services_.end() ? nullptr : static_cast<T*>(it->second);
  }

  void AddSystem(EngineSystem* system);
  void RemoveSystem(EngineSystem* system);

  // Called once per frame after input, before fixed steps (the automation driver's hook).
  std::function<void()> onFrameBegin;

  // Whether frames are drawn (a platform with GL is open). Without it the render phase does no
  // drawing work: headless runs only step the game.
  bool framesDrawn() const { return framesDrawn_; }
  void SetFramesDrawn(bool drawn) { framesDrawn_ = drawn; }

 private:
  TimeState time_;
  std::unique_ptr<RoutineScheduler> routines_;
  std::unique_ptr<Invoker> invoker_;
  std::unique_ptr<Scene> scene_;
  std::unordered_map<std::type_index, void*> services_;
  std::vector<std::shared_ptr<void>> serviceOrder_;
  std::vector<EngineSystem*> systems_;
  Engine* previous_ = nullptr;
  bool framesDrawn_ = false;
};

}  // namespace qf
