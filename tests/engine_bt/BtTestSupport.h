#pragma once
// Shared pieces of the behaviour-tree tests: probe tasks that record what the tree does with
// them, and a fixture that loads a tree written as JSON onto an object.

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/bt/BehaviorTree.h"
#include "engine/bt/BtRegistration.h"
#include "engine/bt/TaskFields.h"
#include "engine/bt/TaskRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/resources/ComponentRegistry.h"
#include "tests/support/EngineFixture.h"

namespace qf::test {

inline std::vector<std::string> g_trace;

// An action that returns a configured result ("success", "failure" or "running") and writes
// "<label>.start", "<label>.update", "<label>.end", "<label>.complete" to the trace.
class Probe : public Action {
 public:
  std::string label = "probe";
  std::string result = "success";
  void Fields(TaskFields& f) override {
    f("label", label);
    f("result", result);
  }
  void OnStart() override { g_trace.push_back(label + ".start"); }
  TaskStatus OnUpdate() override {
    g_trace.push_back(label + ".update");
    if (result == "failure") return TaskStatus::Failure;
    if (result == "running") return TaskStatus::Running;
    return TaskStatus::Success;
  }
  void OnEnd() override { g_trace.push_back(label + ".end"); }
  void OnBehaviorComplete() override { g_trace.push_back(label + ".complete"); }
};

// Success while the shared bool is true.
class FlagIsSet : public Conditional {
 public:
  Shared<bool> flag;
  void Fields(TaskFields& f) override { f("flag", flag); }
  TaskStatus OnUpdate() override { return flag.Value() ? TaskStatus::Success : TaskStatus::Failure; }
};

// Copies a shared float into `seen` on every update.
class ReadFloat : public Action {
 public:
  Shared<float> value;
  float seen = -1.0f;
  void Fields(TaskFields& f) override { f("value", value); }
  TaskStatus OnUpdate() override {
    seen = value.Value();
    return TaskStatus::Success;
  }
};

class BehaviorTreeTest : public EngineFixture {
 protected:
  BehaviorTreeTest() {
    g_trace.clear();
    RegisterBtComponents(ComponentRegistry::Instance());
    TaskRegistry::Instance().Register<Probe>("Probe");
    TaskRegistry::Instance().Register<FlagIsSet>("FlagIsSet");
    TaskRegistry::Instance().Register<ReadFloat>("ReadFloat");
  }

  BehaviorTree* Make(const std::string& json, const std::string& name = "enemy") {
    GameObject* g = scene().CreateObject(name);
    auto* tree = g->AddComponent<BehaviorTree>();
    tree->LoadFromJson(nlohmann::json::parse(json));
    return tree;
  }
  void Tick(int frames = 1) { StepFrames(frames, 1.0f / 60.0f); }
};

}  // namespace qf::test
