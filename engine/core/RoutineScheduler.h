#pragma once
// Runs the timed routines of the engine: those bound to a component and detached asynchronous
// ones. Routines resume in the fixed-step phase (NextFixedStep) or in the update phase (all others).

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"

namespace qf {

class Component;
class GameObject;

class RoutineScheduler {
 public:
  enum class Phase { Start, Fixed, Update };

  explicit RoutineScheduler(const TimeState& time) : time_(time) {}
  ~RoutineScheduler();

  // Runs the routine at once until its first wait. owner may be null for a detached routine.
  RoutineHandle Start(Component* owner, Routine routine);
  // Stopping a finished or unknown routine is ignored.
  void Stop(RoutineHandle handle);
  void StopAll(const Component* owner);
  void StopAllOnObject(const GameObject* object);
  bool IsRunning(RoutineHandle handle) const;

  void Tick(Phase phase);
  size_t Count() const;
  void Clear();

 private:
  struct Entry {
    std::uint64_t id;
    bool owned;
    Ref<Component> owner;
    const GameObject* object;
    detail::RoutineCoro coro;
    bool stopped = false;
  };

  bool Advance(detail::RoutineCoro coro, Phase phase);
  bool Ready(detail::RoutinePromise& p, Phase phase) const;
  void Collect();

  const TimeState& time_;
  std::vector<Entry> entries_;
  std::uint64_t nextId_ = 0;
  int ticking_ = 0;
};

}  // namespace qf
