#pragma once
// Patrolling between points with the navigation agent, and standing still.

#include <vector>

#include "engine/bt/Task.h"
#include "game/ai/SharedVariables.h"

namespace game::bt {

// Start: the agent on, heading for the current point; the animation integer "State" := 1 (walk).
// Each update succeeds at once (a patrol runs in a loop beside detection): when the agent is within
// its stopping distance + 2 of its goal it is sent to the current point and the next one becomes
// current, in a circle. The current point survives restarts of the task. Without points the agent
// is not sent anywhere.
class PathFind : public qf::Action {
 public:
  static constexpr float kArrivalMargin = 2.0f;

  game::SharedEnemyC targetCharacter;
  std::vector<SharedVector3> vector3s;

  void Fields(qf::TaskFields& f) override;
  void OnStart() override;
  qf::TaskStatus OnUpdate() override;

  int current() const { return current_; }

 private:
  int current_ = 0;
};

// Start: the owner's agent off. Success.
class StopFindPath : public qf::Action {
 public:
  game::SharedEnemyC SharedEnemyC;

  void Fields(qf::TaskFields& f) override;
  void OnStart() override;
  qf::TaskStatus OnUpdate() override { return qf::TaskStatus::Success; }
};

}  // namespace game::bt
