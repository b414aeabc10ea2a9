// One physics step of a crowded fight: 60 fighters in 30 duels, every blade inside its opponent's
// body, each fighter knowing all 30 opponents of the other side. With the windows open every
// contact is resolved (the first of each duel to be examined takes the hit: damage, balance, the
// drain restarted, and its own window lost); with them closed the same contacts are examined and
// turned away by the hurt switch.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/Shapes.h"
#include "game/combat/Character.h"
#include "game/combat/Weapon.h"

namespace {

constexpr int kDuels = 30;
constexpr float kStep = 0.02f;

// A fighter that resolves every contact of its body as a weapon hit, as the enemies do.
class BenchFighter : public game::Character {
 public:
  int hits = 0;
  void Start() override {
    Character::Start();
    onTriggerStay.Add(TriggerHandler(this, &BenchFighter::TakeHit));
  }
  void TakeHit(qf::Collider* other) {
    const HurtType result = Hurt(other);
    hits += result == HurtType::hurt || result == HurtType::onlyHurt;
  }
};

struct Fight {
  qf::Engine engine;
  std::vector<BenchFighter*> fighters;

  Fight() {
    qf::log::SetPrinting(false);
    for (int d = 0; d < kDuels; ++d) {
      const float x = static_cast<float>(d % 6) * 5.0f;
      const float z = static_cast<float>(d / 6) * 5.0f;
      fighters.push_back(Add("Hero" + std::to_string(d), "Player", qf::Vec3(x, 0.0f, z), 0.0f));
      fighters.push_back(Add("Bandit" + std::to_string(d), "Enemy", qf::Vec3(x, 0.0f, z + 1.3f), 180.0f));
    }
    engine.Step(kStep);  // every fighter starts
    for (BenchFighter* f : fighters) f->GetNearllyOppsizeCharacter();
  }

  BenchFighter* Add(const std::string& name, const std::string& tag, const qf::Vec3& at, float yaw) {
    qf::GameObject* g = engine.scene().CreateObject(name);
    g->tag = tag;
    g->transform().SetPosition(at);
    g->transform().SetEulerAngles(qf::Vec3(0.0f, yaw, 0.0f));
    auto* body = g->AddComponent<qf::Rigidbody>();
    body->useGravity = false;
    body->freezeRotation = true;
    body->mass = 70.0f;
    auto* capsule = g->AddComponent<qf::CapsuleCollider>();
    capsule->radius = 0.35f;
    capsule->height = 1.8f;
    capsule->center = qf::Vec3(0.0f, 0.9f, 0.0f);
    auto* fighter = g->AddComponent<BenchFighter>();
    fighter->HP = 1e9f;
    fighter->sumAttack = 20;
    fighter->damageFloat = 1.0f;
    fighter->damageEffect = 1;
    // The blade reaches from 0.4 to 1.4 ahead: into the opponent 1.3 away.
    qf::GameObject* blade = engine.scene().CreateObject(name + "Blade", &g->transform());
    blade->tag = tag == "Player" ? "PlayerWeapons" : "EnemyWeapons";
    blade->transform().SetLocalPosition(qf::Vec3(0.0f, 1.1f, 0.9f));
    auto* box = blade->AddComponent<qf::BoxCollider>();
    box->isTrigger = true;
    box->size = qf::Vec3(0.6f, 0.5f, 1.0f);
    blade->AddComponent<game::Weapon>();
    return fighter;
  }

  int Hits() const {
    int n = 0;
    for (const BenchFighter* f : fighters) n += f->hits;
    return n;
  }
};

void StepWithWindows(benchmark::State& state, bool open) {
  Fight fight;
  qf::PhysicsWorld& physics = fight.engine.Service<qf::PhysicsWorld>();
  const int before = fight.Hits();
  for (auto _ : state) {
    for (BenchFighter* f : fight.fighters) f->RefreshDamage(open);
    physics.Step(kStep);
  }
  const double steps = static_cast<double>(state.iterations());
  state.counters["fighters"] = static_cast<double>(fight.fighters.size());
  state.counters["contacts"] = static_cast<double>(physics.ContactPairCount());
  state.counters["hits/step"] = static_cast<double>(fight.Hits() - before) / steps;
  // A fighter that is hit loses its own window, so each duel gives one hit per step.
  if (open && fight.Hits() - before < static_cast<int>(state.iterations()) * kDuels)
    state.SkipWithError("a blade missed its opponent: the scene is not what this benchmark measures");
}

void BM_PhysicsStepAndHitResolution_WindowsOpen(benchmark::State& state) {
  StepWithWindows(state, true);
}
void BM_PhysicsStepAndHitResolution_WindowsClosed(benchmark::State& state) {
  StepWithWindows(state, false);
}

}  // namespace

BENCHMARK(BM_PhysicsStepAndHitResolution_WindowsOpen)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PhysicsStepAndHitResolution_WindowsClosed)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
