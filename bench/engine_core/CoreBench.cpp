// Object churn and frame cost of the engine core.

#include <benchmark/benchmark.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace {

struct Mover : qf::Component {
  float speed = 1.0f;
  void Update() override { transform().Translate(qf::Vec3(0, 0, speed * qf::Time::deltaTime())); }
};
struct Tagged : qf::Component {
  int value = 0;
};

// Creating and destroying 10,000 objects with two components each.
void BM_CreateDestroy10k(benchmark::State& state) {
  qf::Engine engine;
  for (auto _ : state) {
    for (int i = 0; i < 10000; ++i) {
      qf::GameObject* g = engine.scene().CreateObject("o");
      g->AddComponent<Mover>();
      g->AddComponent<Tagged>();
    }
    for (qf::GameObject* g : engine.scene().Roots()) engine.scene().Destroy(g);
    engine.Step(1.0f / 60.0f);
    benchmark::DoNotOptimize(engine.scene().ObjectCount());
  }
  state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_CreateDestroy10k)->Unit(benchmark::kMillisecond);

// One frame step over 1,000 objects that each have an Update.
void BM_FrameStep1000(benchmark::State& state) {
  qf::Engine engine;
  for (int i = 0; i < 1000; ++i) engine.scene().CreateObject("o")->AddComponent<Mover>();
  engine.Step(1.0f / 60.0f);
  for (auto _ : state) engine.Step(1.0f / 60.0f);
}
BENCHMARK(BM_FrameStep1000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
