#include <benchmark/benchmark.h>

#include "bench/engine_physics/BenchScene.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace qf::bench {
namespace {

// 60 fighters (upright capsule bodies) standing on the box floor, each inside a trigger zone,
// with the level's 80 wall boxes around them.
void BM_PhysicsStep_60Capsules_60Triggers(benchmark::State& state) {
  Engine engine;
  BuildMap(engine);
  const std::vector<Vec3> cells = OpenCells();
  for (int i = 0; i < 60; ++i) {
    const Vec3 at = cells[size_t(i * 5) % cells.size()];
    GameObject* fighter = engine.scene().CreateObject("Fighter");
    fighter->transform().SetPosition(at);
    auto* capsule = fighter->AddComponent<CapsuleCollider>();
    capsule->center = Vec3(0, 1, 0);
    capsule->radius = 0.4f;
    auto* body = fighter->AddComponent<Rigidbody>();
    body->freezeRotation = true;
    GameObject* zone = engine.scene().CreateObject("Zone");
    zone->transform().SetPosition(at + Vec3(0.5f, 1, 0));
    auto* trigger = zone->AddComponent<SphereCollider>();
    trigger->radius = 2.0f;
    trigger->isTrigger = true;
  }
  PhysicsWorld& world = engine.Service<PhysicsWorld>();
  for (int i = 0; i < 50; ++i) world.Step(0.02f);  // settle on the floor
  for (auto _ : state) world.Step(0.02f);
  state.counters["pairs"] = double(world.ContactPairCount());
}
BENCHMARK(BM_PhysicsStep_60Capsules_60Triggers)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace qf::bench
