#pragma once
// The runtime's own tasks: waiting, logging, variables, events and restarting.

#include <nlohmann/json.hpp>

#include "engine/bt/SharedVariable.h"
#include "engine/bt/Task.h"

namespace qf::bt {

// Running for waitTime seconds of game time (or a random time in [randomWaitMin, randomWaitMax]).
class Wait : public Action {
 public:
  Shared<float> waitTime = 1.0f;
  Shared<bool> randomWait = false;
  Shared<float> randomWaitMin = 1.0f;
  Shared<float> randomWaitMax = 1.0f;

  void Fields(TaskFields& f) override;
  void OnStart() override;
  TaskStatus OnUpdate() override;

 private:
  double endTime_ = 0.0;
};

// Running for ever.
class Idle : public Action {
 public:
  TaskStatus OnUpdate() override { return TaskStatus::Running; }
};

class Log : public Action {
 public:
  Shared<std::string> text;
  Shared<bool> logError = false;
  void Fields(TaskFields& f) override;
  TaskStatus OnUpdate() override;
};

// variable := the value of `from`, or the constant `value`. Fails when nothing fits.
class SetSharedVariable : public Action {
 public:
  SharedRef variable;
  SharedRef from;
  nlohmann::json value;
  void Fields(TaskFields& f) override;
  TaskStatus OnUpdate() override;
};

// Compares a variable with another variable (`compareTo`) or a constant (`value`). Numbers
// compare by value with `operation` (equals, notEqual, less, lessOrEqual, greater,
// greaterOrEqual); other types only by equals and notEqual.
class CompareSharedVariable : public Conditional {
 public:
  SharedRef variable;
  SharedRef compareTo;
  nlohmann::json value;
  std::string operation = "equals";
  void Fields(TaskFields& f) override;
  TaskStatus OnUpdate() override;
};

// Sends a tree event to this tree or to the tree on targetObject, with the values of up to three
// variables as arguments.
class SendEvent : public Action {
 public:
  Shared<std::string> eventName;
  Shared<Ref<GameObject>> targetObject;
  SharedRef argument1, argument2, argument3;
  void Fields(TaskFields& f) override;
  TaskStatus OnUpdate() override;
};

// Success on the first update after the named event arrived (once per arrival), else Failure.
// The arguments are stored in the bound storedValue variables. Listens from its first start
// until the tree completes.
class HasReceivedEvent : public Conditional {
 public:
  Shared<std::string> eventName;
  SharedRef storedValue1, storedValue2, storedValue3;
  void Fields(TaskFields& f) override;
  void OnStart() override;
  TaskStatus OnUpdate() override;
  void OnEnd() override;
  void OnBehaviorComplete() override;

 private:
  void Stop();
  std::string registeredName_;
  bool registered_ = false;
  bool received_ = false;
};

// Restarts its tree from the root once this tick is over.
class RestartBehaviorTree : public Action {
 public:
  TaskStatus OnUpdate() override;
};

}  // namespace qf::bt
