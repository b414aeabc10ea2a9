#pragma once
// Tasks for building and checking trees: one that always succeeds, two that write variables to the
// log and one that runs a callback, each failing with a log line when it has nothing to work on.

#include "engine/bt/SharedVariable.h"
#include "engine/bt/Task.h"
#include "game/ai/SharedVariables.h"

namespace game::bt {

// Success on every update.
class Success : public qf::Action {};

// Logs each element of the array: Success; "sharedVariable为空" and Failure when it is not set.
class LogSharedDoubleArr : public qf::Action {
 public:
  SharedDoubleArr sharedVariable;

  void Fields(qf::TaskFields& f) override;
  qf::TaskStatus OnUpdate() override;
};

// Logs the variable's value: Success; "sharedVariable为空" and Failure when it is not bound.
class LogSharedVariable : public qf::Action {
 public:
  qf::SharedRef sharedVariable;

  void Fields(qf::TaskFields& f) override;
  qf::TaskStatus OnUpdate() override;
};

// Runs the callback: Success; "执行失败，方法为空" and Failure without one.
class TestAction : public qf::Action {
 public:
  SharedCallBack action;

  void Fields(qf::TaskFields& f) override;
  qf::TaskStatus OnUpdate() override;
};

}  // namespace game::bt
