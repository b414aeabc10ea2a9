/*
 * Helps check a behaviour tree by logging shared variables or running a callback. Each task tests
 * its input first, and an unusable one gives a log line and Failure instead of being read or
 * invoked.
 */
#include "game/ai/DiagnosticTasks.h"

#include <fmt/format.h>

#include "engine/bt/TaskFields.h"
#include "engine/core/Log.h"

namespace game::bt {

namespace {

constexpr const char* kEmptyVariable = "sharedVariable为空";

}  // namespace

void LogSharedDoubleArr::Fields(qf::TaskFields& f) {
  f("sharedVariable", sharedVariable);
}

qf::TaskStatus LogSharedDoubleArr::OnUpdate() {
  if (sharedVariable.IsNone()) {
    qf::log::Info(kEmptyVariable);
    return qf::TaskStatus::Failure;
  }
  // An array that is set but has no elements logs nothing and still succeeds.
  for (double weight : sharedVariable.Value()) qf::log::Info(fmt::format("{}", weight));
  return qf::TaskStatus::Success;
}

void LogSharedVariable::Fields(qf::TaskFields& f) {
  f("sharedVariable", sharedVariable);
}

qf::TaskStatus LogSharedVariable::OnUpdate() {
  if (!sharedVariable.IsBound()) {
    qf::log::Info(kEmptyVariable);
    return qf::TaskStatus::Failure;
  }
  // The IsBound check must come first, because variable() is dereferenced here.
  qf::log::Info(sharedVariable.variable()->ToString());
  return qf::TaskStatus::Success;
}

void TestAction::Fields(qf::TaskFields& f) {
  f("action", action);
}

qf::TaskStatus TestAction::OnUpdate() {
  const CallBack<>& callback = action.Value();
  if (!CanRun(callback)) {
    qf::log::Info("执行失败，方法为空");
    return qf::TaskStatus::Failure;
  }
  // Success only means that the callback was invoked; no result of it is looked at.
  callback.Invoke();
  return qf::TaskStatus::Success;
}

}  // namespace game::bt
