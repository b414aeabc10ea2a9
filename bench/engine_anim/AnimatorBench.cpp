// One frame of 60 fighters' animators: transitions, clip events and state behaviours.

#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/resources/ComponentRegistry.h"

namespace qf {
namespace {

// Takes the clip events on each fighter: the BenchHit operation adds an event's int argument to
// hits. A clip's event at 0.1 s carries 1 and the one at 0.4 s carries 0, so both run the
// operation but only the first raises the sum.
class HitReceiver : public Component {
 public:
  int hits = 0;
};

// Attached under its registered name to both the base layer and the Attack sub-machine, so its
// callbacks run as part of the timed animator work.
class CountingBehaviour : public StateMachineBehaviour {
 public:
  void OnStateUpdate(Animator&, const AnimatorStateInfo&, int) override { ++updates; }
  void OnStateMachineEnter(Animator&, int) override { ++enters; }
  int updates = 0;
  int enters = 0;
};

// A fighter-sized controller: idle, run, a three-hit combo in a sub-machine and a hurt state
// reachable from anywhere; every clip carries events and bone keys.
nlohmann::json FighterController() {
  nlohmann::json clips = nlohmann::json::object();
  for (const char* name : {"Idle", "Run", "Attack1", "Attack2", "Attack3", "Hurt"}) {
    nlohmann::json bones = nlohmann::json::object();
    // Twelve bones with two keys each, the last at 0.5 s in a clip of 0.8 s. The nested braces
    // matter: a list of string-and-value pairs becomes a JSON object, and one more pair of braces
    // around it makes an array of objects.
    for (const char* bone : {"Hips", "Spine", "Head", "LeftArm", "LeftForearm", "RightArm", "RightForearm", "LeftThigh",
                             "LeftShin", "RightThigh", "RightShin", "Sword"})
      bones[bone] = {{{"time", 0.0}, {"euler", {0, 0, 0}}}, {{"time", 0.5}, {"euler", {20, 10, 0}}}};
    clips[name] = {{"length", 0.8},
                   {"loop", std::string(name) == "Idle" || std::string(name) == "Run"},
                   {"events",
                    {{{"time", 0.1}, {"function", "BenchHit"}, {"int", 1}},
                     {{"time", 0.4}, {"function", "BenchHit"}, {"int", 0}}}},
                   {"bones", bones}};
  }
  // The threshold stays 0 for the "if" conditions, which test a trigger; only the Velocity
  // comparisons pass one.
  auto cond = [](const char* p, const char* mode, double threshold = 0) {
    return nlohmann::json{{"parameter", p}, {"mode", mode}, {"threshold", threshold}};
  };
  // "Attack" as a target names the sub-machine, not a state. Inside it, a further Attack trigger
  // leads from one hit to the next from exit time 0.6; otherwise the state leaves through "Exit"
  // at 1.0, and the exit transition leads back to Idle.
  return {
      {"parameters",
       {{{"name", "Attack"}, {"type", "trigger"}},
        {{"name", "Hurt"}, {"type", "trigger"}},
        {{"name", "Velocity"}, {"type", "float"}}}},
      {"clips", clips},
      {"layers",
       {{{"name", "Base"},
         {"defaultState", "Idle"},
         {"anyStateTransitions", {{{"to", "Hurt"}, {"conditions", {cond("Hurt", "if")}}}}},
         {"behaviours", {{{"class", "CountingBehaviour"}}}},
         {"states",
          {{{"name", "Idle"},
            {"clip", "Idle"},
            {"transitions",
             {{{"to", "Run"}, {"duration", 0.1}, {"conditions", {cond("Velocity", "greater", 0.5)}}},
              {{"to", "Attack"}, {"conditions", {cond("Attack", "if")}}}}}},
           {{"name", "Run"},
            {"clip", "Run"},
            {"transitions", {{{"to", "Idle"}, {"duration", 0.1}, {"conditions", {cond("Velocity", "less", 0.5)}}}}}},
           {{"name", "Hurt"},
            {"clip", "Hurt"},
            {"transitions", {{{"to", "Idle"}, {"hasExitTime", true}, {"exitTime", 1.0}, {"duration", 0.1}}}}}}},
         {"stateMachines",
          {{{"name", "Attack"},
            {"behaviours", {{{"class", "CountingBehaviour"}}}},
            {"exitTransitions", {{{"to", "Idle"}}}},
            {"states",
             {{{"name", "Attack1"},
               {"clip", "Attack1"},
               {"transitions",
                {{{"to", "Attack2"}, {"hasExitTime", true}, {"exitTime", 0.6}, {"conditions", {cond("Attack", "if")}}},
                 {{"to", "Exit"}, {"hasExitTime", true}, {"exitTime", 1.0}}}}},
              {{"name", "Attack2"},
               {"clip", "Attack2"},
               {"transitions",
                {{{"to", "Attack3"}, {"hasExitTime", true}, {"exitTime", 0.6}, {"conditions", {cond("Attack", "if")}}},
                 {{"to", "Exit"}, {"hasExitTime", true}, {"exitTime", 1.0}}}}},
              {{"name", "Attack3"},
               {"clip", "Attack3"},
               {"transitions", {{{"to", "Exit"}, {"hasExitTime", true}, {"exitTime", 1.0}}}}}}}}}}}}}};
}

void SetUpRegistries() {
  // The static's initialiser runs once per process, however many times the benchmarks build their
  // Fighters, so nothing is registered twice.
  static const bool once = [] {
    ComponentRegistry::Instance().RegisterOperation<HitReceiver>(
        "BenchHit", [](HitReceiver& r, const OperationArgs& a) { r.hits += a.intParameter; });
    StateMachineBehaviourRegistry::Instance().Register<CountingBehaviour>("CountingBehaviour");
    return true;
  }();
  (void)once;
}

// The engine's scene holds the fighters; the pointers in animators are valid only as long as this
// struct's engine.
struct Fighters {
  Engine engine;
  std::vector<Animator*> animators;
  explicit Fighters(int count) {
    log::SetPrinting(false);
    // Comes before the controller is built, because its JSON refers to BenchHit and
    // CountingBehaviour by name.
    SetUpRegistries();
    // One controller is built and handed to every animator.
    auto controller = AnimatorController::FromJson(FighterController(), "bench");
    for (int i = 0; i < count; ++i) {
      GameObject* g = engine.scene().CreateObject("fighter" + std::to_string(i));
      g->AddComponent<HitReceiver>();
      auto* a = g->AddComponent<Animator>();
      a->SetController(controller);
      animators.push_back(a);
    }
    engine.Step(1.0f / 60.0f);  // starts every animator
  }
};

void BM_SixtyAnimatorsOneFrame(benchmark::State& state) {
  Fighters f(60);
  auto& system = f.engine.Service<AnimatorSystem>();
  long frame = 0;
  for (auto _ : state) {
    // Drive the machines the way fighters do: attacks, runs and hits spread over the crowd.
    for (size_t i = 0; i < f.animators.size(); ++i) {
      Animator* a = f.animators[i];
      // Each fighter runs a cycle of 120 frames, shifted by 7 frames from its neighbour: at frame
      // 0, fighter 1 is at phase 7 and fighter 18 at 126 % 120 = 6. As 7 and 120 share no factor,
      // the 60 phases all differ, and no two fighters get the same trigger in one frame.
      const long phase = (frame + static_cast<long>(i) * 7) % 120;
      if (phase == 0) a->SetTrigger("Attack");
      if (phase == 30) a->SetTrigger("Attack");
      // 1 for phases 61 to 99 and 0 otherwise, on either side of the 0.5 threshold between Idle
      // and Run.
      a->SetFloat("Velocity", phase > 60 && phase < 100 ? 1.0f : 0.0f);
      if (phase == 110) a->SetTrigger("Hurt");
    }
    // Calls the animator system directly instead of stepping the engine, so the time covers the
    // animators and the small driving loop above.
    system.OnAnimate(1.0f / 60.0f);
    ++frame;
  }
  long hits = 0;
  for (Animator* a : f.animators) hits += a->GetComponent<HitReceiver>()->hits;
  // The max keeps the division valid if no frame was run.
  state.counters["eventsPerFrame"] = static_cast<double>(hits) / static_cast<double>(std::max(1L, frame));
  state.SetItemsProcessed(state.iterations() * 60);
}
BENCHMARK(BM_SixtyAnimatorsOneFrame)->Unit(benchmark::kMicrosecond);

void BM_SixtyPosesSampled(benchmark::State& state) {
  Fighters f(60);
  for (auto _ : state) {
    // Nothing steps the engine between passes, so every iteration samples the animators in the
    // same state; DoNotOptimize keeps the unused result from being optimised away.
    for (Animator* a : f.animators) benchmark::DoNotOptimize(a->SampledPose());
  }
  state.SetItemsProcessed(state.iterations() * 60);
}
BENCHMARK(BM_SixtyPosesSampled)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace qf
BENCHMARK_MAIN();
