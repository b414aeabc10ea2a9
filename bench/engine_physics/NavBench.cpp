/*
 * Times two navigation costs on the grid map of BuildMap: building the mesh, and moving a crowd of
 * 60 agents over it. The build is repeated on one surface, at the default cell size and at 0.5.
 * The crowd needs a built mesh before its agents are added and sent off; the benchmark then
 * updates the navigation service directly, without stepping the engine.
 */
#include <benchmark/benchmark.h>

#include "bench/engine_physics/BenchScene.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavigationSystem.h"

namespace qf::bench {
namespace {

void BM_NavMeshBuild_Grid20x20_80Walls(benchmark::State& state) {
  Engine engine;
  NavMeshSurface* surface = BuildMap(engine);
  // Argument: cell size in hundredths (0: the default).
  if (state.range(0) > 0) surface->settings.cellSize = float(state.range(0)) / 100.0f;
  for (auto _ : state) {
    const bool built = surface->BuildNavMesh();
    benchmark::DoNotOptimize(built);
    if (!built) state.SkipWithError("build failed");
  }
  state.counters["polygons"] = surface->polygonCount();
}
BENCHMARK(BM_NavMeshBuild_Grid20x20_80Walls)->Arg(0)->Arg(50)->Unit(benchmark::kMillisecond);

void BM_CrowdUpdate_60Agents(benchmark::State& state) {
  Engine engine;
  if (!BuildMap(engine)->BuildNavMesh()) {
    state.SkipWithError("build failed");
    return;
  }
  const std::vector<Vec3> cells = OpenCells();
  std::vector<NavMeshAgent*> agents;
  for (int i = 0; i < 60; ++i) {
    GameObject* g = engine.scene().CreateObject("Agent");
    g->transform().SetPosition(cells[size_t(i * 5) % cells.size()]);
    agents.push_back(g->AddComponent<NavMeshAgent>());
  }
  // Each agent walks to a far cell and on to another when it gets there.
  size_t next = 0;
  // 320 cells are open and 37 shares no factor with 320, so the stride reaches every open cell
  // before it repeats one.
  auto sendOn = [&](NavMeshAgent* a) { a->SetDestination(cells[(next += 37) % cells.size()]); };
  for (NavMeshAgent* a : agents) sendOn(a);
  NavigationSystem& nav = engine.Service<NavigationSystem>();
  for (int i = 0; i < 30; ++i) nav.Update(1.0f / 60.0f);  // paths found
  int frame = 0;
  for (auto _ : state) {
    nav.Update(1.0f / 60.0f);
    // Once per simulated second, outside the timing. The pending test comes first, so the
    // remaining distance is read just for agents whose path search is over.
    if (++frame % 60 == 0) {
      state.PauseTiming();
      for (NavMeshAgent* a : agents)
        if (!a->pathPending() && a->remainingDistance() < 2.0f) sendOn(a);
      state.ResumeTiming();
    }
  }
}
BENCHMARK(BM_CrowdUpdate_60Agents)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace qf::bench

BENCHMARK_MAIN();
