/*
 * The leaf tasks that come with the runtime: waiting, logging, shared variables, events, messages
 * and a distance check. Fields binds each task's parameters when the tree is built, and values are
 * read through them at run time, so a bound variable can change between activations. Most tasks
 * answer within one OnUpdate; Wait stays Running, and HasReceivedEvent keeps a handler on its tree
 * between activations.
 */
#include "engine/bt/BuiltinTasks.h"

#include <cmath>

#include "engine/bt/BehaviorTree.h"
#include "engine/bt/TaskFields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/resources/ComponentRegistry.h"

namespace qf::bt {

void Wait::Fields(TaskFields& f) {
  f("waitTime", waitTime);
  f("randomWait", randomWait);
  f("randomWaitMin", randomWaitMin);
  f("randomWaitMax", randomWaitMax);
}

// The end time is fixed once per activation, so a random wait is drawn once and not again on each
// tick. Started at time 10 with a waitTime of 2, the task succeeds on the first tick at 12 or
// later.
void Wait::OnStart() {
  const float duration =
      randomWait.Value() ? Random::Range(randomWaitMin.Value(), randomWaitMax.Value()) : waitTime.Value();
  endTime_ = Time::state().time + duration;
}

TaskStatus Wait::OnUpdate() {
  return Time::state().time >= endTime_ ? TaskStatus::Success : TaskStatus::Running;
}

void Log::Fields(TaskFields& f) {
  f("text", text);
  f("logError", logError);
}

TaskStatus Log::OnUpdate() {
  if (logError.Value()) {
    log::Error(text.Value());
  } else {
    log::Info(text.Value());
  }
  return TaskStatus::Success;
}

void SetSharedVariable::Fields(TaskFields& f) {
  f("variable", variable);
  f("from", from);
  f("value", value);
}

TaskStatus SetSharedVariable::OnUpdate() {
  if (!variable.IsBound()) return TaskStatus::Failure;
  // A bound "from" wins over the constant. Either way the variable itself decides whether the
  // value fits, and a refusal becomes Failure.
  const bool ok =
      from.IsBound() ? variable.variable()->SetAny(from.variable()->GetAny()) : variable.variable()->SetJson(value);
  return ok ? TaskStatus::Success : TaskStatus::Failure;
}

void CompareSharedVariable::Fields(TaskFields& f) {
  f("variable", variable);
  f("compareTo", compareTo);
  f("value", value);
  f("operation", operation);
}

TaskStatus CompareSharedVariable::OnUpdate() {
  if (!variable.IsBound()) return TaskStatus::Failure;
  const SharedVariable& a = *variable.variable();
  std::unique_ptr<SharedVariable> constant;
  const SharedVariable* b = compareTo.variable();
  if (!b) {
    // The constant is read into a temporary variable of the same type as the left side, so both
    // sides convert and print alike. The unique_ptr keeps it alive while b points at it.
    constant = SharedVariableTypes::Instance().Create(a.typeName());
    if (!constant || !constant->SetJson(value)) return TaskStatus::Failure;
    b = constant.get();
  }
  double x = 0.0, y = 0.0;
  // Numbers are compared as doubles. If either side is not a number, equality falls back to
  // comparing the text forms, and the ordering operations give Failure.
  const bool numeric = detail::ConvertNumber(a.GetAny(), x) && detail::ConvertNumber(b->GetAny(), y);
  bool result = false;
  if (operation == "equals") {
    result = numeric ? x == y : a.ToString() == b->ToString();
  } else if (operation == "notEqual") {
    result = numeric ? x != y : a.ToString() != b->ToString();
  } else if (!numeric) {
    return TaskStatus::Failure;
  } else if (operation == "less") {
    result = x < y;
  } else if (operation == "lessOrEqual") {
    result = x <= y;
  } else if (operation == "greater") {
    result = x > y;
  } else if (operation == "greaterOrEqual") {
    result = x >= y;
  } else {
    return TaskStatus::Failure;
  }
  return result ? TaskStatus::Success : TaskStatus::Failure;
}

void SendEvent::Fields(TaskFields& f) {
  f("eventName", eventName);
  f("targetObject", targetObject);
  f("argument1", argument1);
  f("argument2", argument2);
  f("argument3", argument3);
}

TaskStatus SendEvent::OnUpdate() {
  BehaviorTree* tree = &Owner();
  // Once a target is given, the task's own tree is no longer a fallback: an object that is gone or
  // has no tree means Failure.
  if (targetObject.IsBound() || !targetObject.IsNone()) {
    GameObject* target = targetObject.Value().get();
    tree = target ? target->GetComponent<BehaviorTree>() : nullptr;
  }
  if (!tree) return TaskStatus::Failure;
  TreeEventArgs args;
  for (const SharedRef* a : {&argument1, &argument2, &argument3}) {
    // The first unbound argument ends the list, so argument3 is not sent when argument2 is
    // missing. This keeps positions aligned with the receiver's stored values.
    if (!a->IsBound()) break;
    args.push_back(a->variable()->GetAny());
  }
  tree->SendEventWithArgs(eventName.Value(), args);
  return TaskStatus::Success;
}

void HasReceivedEvent::Fields(TaskFields& f) {
  f("eventName", eventName);
  f("storedValue1", storedValue1);
  f("storedValue2", storedValue2);
  f("storedValue3", storedValue3);
}

void HasReceivedEvent::OnStart() {
  // The handler outlives a single activation, so an event that arrives while other tasks run is
  // still noted for the next check. Before the first OnStart nothing is listening.
  if (registered_) return;
  registered_ = true;
  // The name is kept because eventName may be a variable that changes; Stop has to unregister
  // under the name that was used here.
  registeredName_ = eventName.Value();
  Owner().RegisterEvent(registeredName_, this, [this](const TreeEventArgs& args) {
    received_ = true;
    const SharedRef* stores[] = {&storedValue1, &storedValue2, &storedValue3};
    for (size_t i = 0; i < args.size() && i < 3; ++i)
      if (stores[i]->IsBound()) stores[i]->variable()->SetAny(args[i]);
  });
}

TaskStatus HasReceivedEvent::OnUpdate() {
  return received_ ? TaskStatus::Success : TaskStatus::Failure;
}

// The arrival is used up when the task ends, not in OnUpdate: a conditional abort looks at
// OnUpdate first and then runs the task again.
void HasReceivedEvent::OnEnd() {
  received_ = false;
}

void HasReceivedEvent::OnBehaviorComplete() {
  // Listening ends with the tree's run, and an arrival not yet used is forgotten. The next OnStart
  // registers again.
  Stop();
}

void HasReceivedEvent::Stop() {
  if (registered_) Owner().UnregisterEvent(registeredName_, this);
  registered_ = false;
  received_ = false;
}

void SendMessage::Fields(TaskFields& f) {
  f("operation", operation);
  f("intParameter", intParameter);
  f("floatParameter", floatParameter);
  f("stringParameter", stringParameter);
  f("targetObject", targetObject);
}

TaskStatus SendMessage::OnUpdate() {
  GameObject* target = gameObject();
  if (targetObject.IsBound() || !targetObject.IsNone()) target = targetObject.Value().get();
  OperationArgs args{intParameter.Value(), floatParameter.Value(), stringParameter.Value()};
  // Success needs at least one receiver that took the operation. A missing target and an operation
  // nobody takes both give Failure, with one warning per task so that a repeated branch does not
  // flood the log.
  if (target && ComponentRegistry::Instance().SendMessage(*target, operation.Value(), args) > 0)
    return TaskStatus::Success;
  if (!warned_) {
    warned_ = true;
    log::Warningf("SendMessage: nothing on \"{}\" takes the operation \"{}\"",
                  target ? target->name : std::string("(gone)"), operation.Value());
  }
  return TaskStatus::Failure;
}

void WithinDistance::Fields(TaskFields& f) {
  f("target", target);
  f("distance", distance);
  f("groundPlane", groundPlane);
}

TaskStatus WithinDistance::OnUpdate() {
  const GameObject* other = target.Value().get();
  if (!other) return TaskStatus::Failure;
  Vec3 offset = other->transform().position() - transform().position();
  // Ignores height: with an offset of (3, 4, 0) the length is 5, on the ground plane 3, so a
  // distance of 4 fails in the first case and succeeds in the second.
  if (groundPlane.Value()) offset.y = 0.0f;
  return glm::length(offset) <= distance.Value() ? TaskStatus::Success : TaskStatus::Failure;
}

TaskStatus RestartBehaviorTree::OnUpdate() {
  // Called from within Run, this only leaves a request; the rest of the tick still sees this
  // task's Success before the tree is reset.
  Owner().Restart();
  return TaskStatus::Success;
}

}  // namespace qf::bt
