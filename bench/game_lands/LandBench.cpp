// The level start's map work on each of the ten lands: the navigation mesh alone (goal 50 ms on
// one core), and the population with the terrain, obstacle boxes and mesh together (the part of
// the whole start that needs no character; goal within the start's 100 ms).

#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/nav/NavComponents.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/render/RenderComponents.h"
#include "engine/resources/ComponentRegistry.h"
#include "game/core/GM.h"
#include "game/core/GMStorage.h"
#include "game/core/PathData.h"

namespace game::bench {
namespace {

void RegisterOnce() {
  static const bool registered = [] {
    qf::log::SetPrintLevel(qf::LogLevel::Warning);  // the population logs a line per level
    qf::ComponentRegistry& registry = qf::ComponentRegistry::Instance();
    qf::RegisterPhysicsComponents(registry);
    qf::RegisterNavComponents(registry);
    qf::RegisterRenderComponents(registry);
    return true;
  }();
  (void)registered;
}

MapData Land(int land) {
  return GMStorage::ResourcesJsonToObj<MapData>(PathData::mapDatas[static_cast<std::size_t>(land)]);
}

void ClearMap(qf::Engine& engine) {
  if (qf::GameObject* map = engine.scene().Find("Map")) {
    const std::vector<qf::Transform*> children = map->transform().children();
    for (qf::Transform* child : children) engine.scene().DestroyImmediate(child->gameObject());
  }
}

void BM_LandNavMesh(benchmark::State& state) {
  RegisterOnce();
  qf::Engine engine;
  GM& gm = *GM::Instance();
  const int land = static_cast<int>(state.range(0));
  gm.CreateMapCollider(land, 15.0f, 20.0f);
  auto* surface = engine.scene().Find("Map")->GetComponent<qf::NavMeshSurface>();
  for (auto _ : state) {
    const bool built = surface->BuildNavMesh();
    benchmark::DoNotOptimize(built);
    if (!built) state.SkipWithError("build failed");
  }
  state.counters["polygons"] = surface->polygonCount();
}
BENCHMARK(BM_LandNavMesh)->DenseRange(0, 9)->Unit(benchmark::kMillisecond);

void BM_LandPopulationAndMap(benchmark::State& state) {
  RegisterOnce();
  qf::Engine engine;
  GM& gm = *GM::Instance();
  const int land = static_cast<int>(state.range(0));
  const MapData map = Land(land);
  qf::Random::InitState(7);
  std::size_t characters = 0;
  for (auto _ : state) {
    characters = gm.CreateLevelCharacterIData(map).size();
    gm.CreateMapCollider(land, gm.mapGridLength, static_cast<float>(gm.mapGridCount));
    state.PauseTiming();
    ClearMap(engine);
    state.ResumeTiming();
  }
  state.counters["characters"] = static_cast<double>(characters);
}
BENCHMARK(BM_LandPopulationAndMap)->DenseRange(0, 9)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace game::bench

BENCHMARK_MAIN();
