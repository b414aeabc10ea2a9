// One frame of 60 enemies' behaviour trees of about 30 tasks each.

#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>

#include "engine/bt/BehaviorTree.h"
#include "engine/bt/BtRegistration.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/resources/ComponentRegistry.h"

namespace qf {
namespace {

// The variable goes in as a reference by name and the value as a literal, so Compare("Distance",
// "less", 2.0) tests what Distance holds at that moment against 2. The name must be one that
// EnemyTree declares.
nlohmann::json Compare(const char* var, const char* op, double value) {
  return {{"task", "CompareSharedVariable"},
          {"fields", {{"variable", {{"var", var}}}, {"operation", op}, {"value", value}}}};
}
nlohmann::json WaitFor(double seconds) {
  return {{"task", "Wait"}, {"fields", {{"waitTime", seconds}}}};
}
nlohmann::json SetVar(const char* var, double value) {
  return {{"task", "SetSharedVariable"}, {"fields", {{"variable", {{"var", var}}}, {"value", value}}}};
}

// An enemy-like tree: react to hits (event with arguments), attack when close (guarded by a
// lower-priority abort), chase when far, otherwise patrol. 31 tasks.
nlohmann::json EnemyTree() {
  nlohmann::json hurt = {
      {"task", "Sequence"},
      {"abortType", "lowerPriority"},
      {"children",
       {{{"task", "HasReceivedEvent"}, {"fields", {{"eventName", "Hurt"}, {"storedValue1", {{"var", "Damage"}}}}}},
        SetVar("Alert", 1),
        WaitFor(0.3)}}};
  // HP starts at 100 and nothing here writes it, so Distance alone decides this branch: the frame
  // loop's 1.5 passes, 10 and 20 do not.
  nlohmann::json attack = {{"task", "Sequence"},
                           {"abortType", "lowerPriority"},
                           {"children",
                            {Compare("Distance", "less", 2.0),
                             Compare("HP", "greater", 0.0),
                             {{"task", "RandomSelector"},
                              {"children",
                               {{{"task", "Sequence"}, {"children", {SetVar("State", 1), WaitFor(0.5)}}},
                                {{"task", "Sequence"}, {"children", {SetVar("State", 2), WaitFor(0.7)}}},
                                {{"task", "Sequence"}, {"children", {SetVar("State", 3), WaitFor(0.4)}}}}}}}}};
  // Alert starts at 0 and the hurt branch is what sets it to 1, so a tree cannot chase before its
  // first Hurt event, even at distance 10. Nothing sets Alert back afterwards.
  nlohmann::json chase = {
      {"task", "Sequence"},
      {"abortType", "both"},
      {"children",
       {Compare("Distance", "less", 15.0),
        Compare("Alert", "equals", 1),
        {{"task", "Parallel"},
         {"children", {WaitFor(0.6), {{"task", "Inverter"}, {"children", {Compare("HP", "less", 0)}}}}}}}}};
  // The selector's last child has no condition, so a tree whose other branches fail still has
  // work: a wait of 1.0 s, then two of 0.2 s.
  nlohmann::json patrol = {{"task", "Sequence"},
                           {"children",
                            {SetVar("State", 0),
                             WaitFor(1.0),
                             {{"task", "Repeater"}, {"fields", {{"count", 2}}}, {"children", {WaitFor(0.2)}}}}}};
  return {{"variables",
           {{{"name", "Distance"}, {"type", "SharedFloat"}, {"value", 20}},
            {{"name", "HP"}, {"type", "SharedFloat"}, {"value", 100}},
            {{"name", "Alert"}, {"type", "SharedInt"}, {"value", 0}},
            {{"name", "State"}, {"type", "SharedInt"}, {"value", 0}},
            {{"name", "Damage"}, {"type", "SharedFloat"}, {"value", 0}}}},
          {"restartWhenComplete", true},
          {"root",
           {{"task", "Repeater"},
            {"fields", {{"repeatForever", true}}},
            {"children", {{{"task", "Selector"}, {"children", {hurt, attack, chase, patrol}}}}}}}};
}

void BM_SixtyTreesOneFrame(benchmark::State& state) {
  log::SetPrinting(false);
  RegisterBtComponents(ComponentRegistry::Instance());
  Engine engine;
  // Built once and loaded into all 60 trees, so they differ just in the variables and events the
  // loop gives them.
  const nlohmann::json json = EnemyTree();
  std::vector<BehaviorTree*> trees;
  for (int i = 0; i < 60; ++i) {
    GameObject* g = engine.scene().CreateObject("enemy" + std::to_string(i));
    auto* t = g->AddComponent<BehaviorTree>();
    t->LoadFromJson(json);
    trees.push_back(t);
  }
  state.counters["tasksPerTree"] = static_cast<double>(trees.front()->tasks().size());
  long frame = 0;
  for (auto _ : state) {
    state.PauseTiming();
    engine.time().time += 1.0 / 60.0;  // game time moves on, as in the frame loop
    for (size_t i = 0; i < trees.size(); ++i) {
      // A cycle of 240 frames, 4 s of game time, with distances 20, 10 and 1.5 for 80 frames each.
      // Neighbouring trees are 11 frames apart: in frame 0 tree 10 has phase 110 and distance 10,
      // while tree 40 has 440 % 240 = 200 and gets the Hurt event. As 11 and 240 share no factor,
      // the 60 phases differ and at most one tree is hit in a frame.
      const long phase = (frame + static_cast<long>(i) * 11) % 240;
      trees[i]->SetVariableValue("Distance", phase < 80 ? 20.0f : (phase < 160 ? 10.0f : 1.5f));
      if (phase == 200) trees[i]->SendEvent("Hurt", 5.0f);
    }
    state.ResumeTiming();
    for (BehaviorTree* t : trees) t->Tick();
    ++frame;
  }
  state.SetItemsProcessed(state.iterations() * 60);
}
BENCHMARK(BM_SixtyTreesOneFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace qf
