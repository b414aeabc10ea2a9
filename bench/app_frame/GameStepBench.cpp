// The whole game step of the training ground without drawing (the null backend, as --headless
// runs), with 15 to 120 fighters: input, fixed steps with physics and contacts, updates, routines,
// animators, the floating life bars following their fighters, tweens, camera, particles and the
// end-of-frame destruction. The cost should grow with the number of fighters, not with its square.

#include <benchmark/benchmark.h>

#include "bench/app_frame/TrainingGround.h"

namespace {

void BM_GameStep(benchmark::State& state) {
  app::bench::TrainingGround ground;
  if (!ground.Open(state, static_cast<int>(state.range(0)), qf::PlatformBackend::Null)) return;
  ground.WarmUp();
  for (auto _ : state) ground.engine.Step(app::bench::kFrame);
  ground.Report(state);
}
BENCHMARK(BM_GameStep)->Arg(15)->Arg(30)->Arg(60)->Arg(120)->ArgName("fighters")->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
