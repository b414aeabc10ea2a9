#pragma once
// The runtime's own tasks: waiting, logging, variables, events, restarting, calling an operation
// of the tree's object by name and a distance test.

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

// Calls the operation named `operation` (registered with the component registry, as animation
// events are) on every component of the tree's object, or of `targetObject` when one is bound,
// with the int, float and string parameters. Success when at least one component took the call;
// Failure, with one warning per task, when none did or the object is gone.
class SendMessage : public Action {
 public:
  Shared<std::string> operation;
  Shared<int> intParameter = 0;
  Shared<float> floatParameter = 0.0f;
  Shared<std::string> stringParameter;
  Shared<Ref<GameObject>> targetObject;
  void Fields(TaskFields& f) override;
  TaskStatus OnUpdate() override;

 private:
  bool warned_ = false;
};

// Success while `target` is at most `distance` from the tree's object, Failure when it is farther
// or gone. With `groundPlane` (the default) heights are ignored: only x and z count.
class WithinDistance : public Conditional {
 public:
  Shared<Ref<GameObject>> target;
  Shared<float> distance = 1.0f;
  Shared<bool> groundPlane = true;
  void Fields(TaskFields& f) override;
  TaskStatus OnUpdate() override;
};

// Restarts its tree from the root once this tick is over.
class RestartBehaviorTree : public Action {
 public:
  TaskStatus OnUpdate() override;
};

}  // namespace qf::bt
