/*
 * Turns a tree event into a flag that a conditional can poll. The handler registered at the first
 * start sets received_ and copies the arguments out, OnUpdate reads the flag, and the tree's
 * completion unregisters the handler and clears it.
 */
#include "game/ai/HasListenEvent.h"

#include "engine/bt/BehaviorTree.h"
#include "engine/bt/TaskFields.h"
#include "engine/core/Log.h"

namespace game::bt {

void HasListenEvent::Fields(qf::TaskFields& f) {
  f("eventName", eventName);
  f("storedValue1", storedValue1);
  f("storedValue2", storedValue2);
  f("storedValue3", storedValue3);
  f("isListenEvent", isListenEvent);
}

void HasListenEvent::OnStart() {
  // A restart within the same run keeps the one registration and an arrival not yet used up.
  if (listening_) return;
  qf::log::Info("事件监听开始");
  listening_ = true;
  // Kept as a copy because eventName may change meanwhile, and unregistering needs the name that
  // was registered.
  listenedName_ = eventName.Value();
  Owner().RegisterEvent(listenedName_, this, [this](const qf::TreeEventArgs& args) {
    qf::log::Info("监听到行为树事件：" + listenedName_);
    received_ = true;
    const qf::SharedRef* stores[] = {&storedValue1, &storedValue2, &storedValue3};
    for (std::size_t i = 0; i < args.size() && i < 3; ++i)
      if (stores[i]->IsBound()) stores[i]->variable()->SetAny(args[i]);
  });
}

qf::TaskStatus HasListenEvent::OnUpdate() {
  if (!received_) return qf::TaskStatus::Failure;
  // Running while the tree runs the task; otherwise this is a conditional abort's check.
  if (status() == qf::TaskStatus::Running) {
    received_ = false;
    isListenEvent.SetValue(false);
  }
  return qf::TaskStatus::Success;
}

void HasListenEvent::OnBehaviorComplete() {
  qf::log::Info("OnBehaviorComplete");
  StopListening();
}

void HasListenEvent::OnReset() {
  eventName = SharedString();
}

void HasListenEvent::StopListening() {
  if (listening_) Owner().UnregisterEvent(listenedName_, this);
  listening_ = false;
  received_ = false;
}

}  // namespace game::bt
