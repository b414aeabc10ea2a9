#pragma once
// Shared pieces of the animator tests: a fixture that builds an animated object from a
// controller written as JSON, and a component that records the clip events it receives.

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "tests/support/EngineFixture.h"

namespace qf::test {

// Receives the "Hit" and "Mark" clip events and writes "<function>:<int>:<float>:<string>".
class EventRecorder : public Component {
 public:
  std::vector<std::string> calls;
};

void RegisterEventRecorder();

class AnimatorTest : public EngineFixture {
 protected:
  AnimatorTest() { RegisterEventRecorder(); }

  Animator* Make(const std::string& controllerJson) {
    GameObject* g = scene().CreateObject("fighter");
    recorder = g->AddComponent<EventRecorder>();
    Animator* a = g->AddComponent<Animator>();
    a->SetController(AnimatorController::FromJson(nlohmann::json::parse(controllerJson), "test"));
    return a;
  }
  static constexpr float kFrame = 0.125f;  // exact in binary, so times add up without drift

  EventRecorder* recorder = nullptr;
};

}  // namespace qf::test
