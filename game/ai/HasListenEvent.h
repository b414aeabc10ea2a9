#pragma once
// Conditional: has the tree heard the event (the hit an enemy takes is the tree event "Hurt", an
// archer's "MyEvent")? From its first start until the tree completes it listens for eventName, with
// any number of arguments up to three; an arrival is logged, marked and its arguments are stored
// into storedValue1 .. storedValue3 (each only when bound). An update after an arrival uses it up:
// the mark is cleared, isListenEvent := false and the result is Success; otherwise Failure.
//
// A conditional abort checks a conditional again while a later branch runs. Such a check reports an
// arrival without using it up, so the branch the abort starts finds it still there.

#include <string>

#include "engine/bt/SharedVariable.h"
#include "engine/bt/Task.h"
#include "game/ai/SharedVariables.h"

namespace game::bt {

class HasListenEvent : public qf::Conditional {
 public:
  SharedString eventName;
  qf::SharedRef storedValue1;
  qf::SharedRef storedValue2;
  qf::SharedRef storedValue3;
  SharedBool isListenEvent;

  void Fields(qf::TaskFields& f) override;
  void OnStart() override;
  qf::TaskStatus OnUpdate() override;
  void OnBehaviorComplete() override;
  void OnReset() override;

  bool received() const { return received_; }

 private:
  void StopListening();
  std::string listenedName_;
  bool listening_ = false;
  bool received_ = false;
};

}  // namespace game::bt
