// One frame of game logic in a crowded fight: the real player (its template, controller, sixteen
// animation states and weapon) against 30 sparring enemies (template, controller with their state
// behaviours, behaviour tree), all on a floor with the battle's interface roots. Before timing, two
// seconds of play bring the enemies round the player; while timed, the player keeps pressing its
// attack and the enemies attack it, so animators, state behaviours, trees, physics with contacts,
// hits, balance, lifebars and the bus all run. Nobody dies: every fighter has hit points enough
// for the whole run. A frame is 0.02 s, one physics step.

#include <benchmark/benchmark.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/anim/AnimRegistration.h"
#include "engine/audio/AudioComponents.h"
#include "engine/bt/BehaviorTree.h"
#include "engine/bt/BtRegistration.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/nav/NavComponents.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/physics/Shapes.h"
#include "engine/render/RenderComponents.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Template.h"
#include "engine/ui/UiComponents.h"
#include "game/ai/EnemyStateBehaviours.h"
#include "game/combat/CombatComponents.h"
#include "game/combat/EffectComponents.h"
#include "game/combat/EnemyComponents.h"
#include "game/combat/EnemyO.h"
#include "game/combat/PlayerComponents.h"
#include "game/combat/PlayerO.h"
#include "game/core/CoreComponents.h"
#include "game/core/EventCenter.h"
#include "game/core/GM.h"
#include "game/core/GameLayers.h"
#include "game/core/PathData.h"
#include "game/hud/HudComponents.h"
#include "game/overlay/OverlayComponents.h"
#include "game/ui/UiRoot.h"
#include "game/ui/UiWindowComponents.h"

namespace {

constexpr int kEnemies = 30;
constexpr float kFrame = 0.02f;
constexpr float kEndless = 1e6f;

void RegisterEverything() {
  game::NameGameLayers();
  qf::ComponentRegistry& registry = qf::ComponentRegistry::Instance();
  qf::RegisterPhysicsComponents(registry);
  qf::RegisterNavComponents(registry);
  qf::RegisterAnimComponents(registry);
  qf::RegisterBtComponents(registry);
  qf::RegisterAudioComponents(registry);
  qf::RegisterRenderComponents(registry);
  qf::RegisterUiComponents(registry);
  game::RegisterCoreComponents(registry);
  game::RegisterOverlayComponents(registry);
  game::RegisterHudComponents(registry);
  game::RegisterUiWindowComponents(registry);
  game::RegisterCombatComponents(registry);
  game::RegisterEffectComponents(registry);
  game::RegisterEnemyComponents(registry);
  game::RegisterPlayerComponents(registry);
  game::RegisterEnemyStateBehaviours();
}

// An attack button the player holds for a moment on every press.
class Button : public game::HoldAttackControl {
 public:
  void LongPress(bool) override {}
};

struct CrowdFight {
  qf::Engine engine;
  game::PlayerO* player = nullptr;
  Button* button = nullptr;
  std::vector<game::EnemyO*> enemies;

  CrowdFight() {
    qf::log::SetPrinting(false);
    RegisterEverything();
    qf::Scene& scene = engine.scene();
    game::BuildUiRoot(scene);
    game::GM& gm = *game::GM::Instance();
    gm.GetCharacterData();
    qf::GameObject* characters = scene.CreateObject("Enemy");
    qf::GameObject* floor = scene.CreateObject("Floor");
    floor->tag = "Ground";
    auto* ground = floor->AddComponent<qf::BoxCollider>();
    ground->size = qf::Vec3(80.0f, 1.0f, 80.0f);
    ground->center = qf::Vec3(0.0f, -0.5f, 0.0f);

    qf::GameObject* hero = qf::Instantiate(game::PathData::PlayerPath, &characters->transform());
    player = hero->GetComponent<game::PlayerO>();
    player->HP = player->mixHP = kEndless;
    gm.playerO = player;
    player->currentWeaponID = 10;
    gm.ChangeWeapon(10);
    button = scene.CreateObject("Button")->AddComponent<Button>();

    for (int i = 0; i < kEnemies; ++i) {
      const float a = 6.2832f * static_cast<float>(i) / kEnemies;
      const float r = 2.5f + 1.5f * static_cast<float>(i % 3);
      qf::GameObject* e = qf::Instantiate("Prefab/Training/SparringEnemy", &characters->transform());
      e->name = "Enemy" + std::to_string(i);
      e->transform().SetPosition(qf::Vec3(std::sin(a) * r, 0.0f, std::cos(a) * r));
      auto* enemy = e->GetComponent<game::EnemyO>();
      enemy->HP = kEndless;
      enemies.push_back(enemy);
    }
    engine.Step(kFrame);  // everybody starts
    player->GetNearllyOppsizeCharacter();
    for (game::EnemyO* enemy : enemies) {
      enemy->opposizeTag = "Player";
      enemy->GetNearllyOppsizeCharacter();
      enemy->opponent = hero;
      if (enemy->behaviorTree) enemy->behaviorTree->SetVariableValue("TargetEntity", qf::Ref<qf::GameObject>(hero));
    }
    for (int i = 0; i < 100; ++i) Frame();  // two seconds: the crowd gathers and the fight begins
  }

  void Frame() {
    if (engine.time().frameCount % 20 == 0) {
      game::EventCenter::Broadcast<game::HoldAttackControl*>(game::EventName::Attck1BtnDown, button);
    }
    engine.Step(kFrame);
  }
};

void BM_PlayerAgainstThirtyEnemies(benchmark::State& state) {
  CrowdFight fight;
  for (auto _ : state) fight.Frame();
  float enemyLoss = 0.0f;
  for (game::EnemyO* enemy : fight.enemies) enemyLoss += kEndless - enemy->HP;
  state.counters["playerHitPointsLost"] = kEndless - fight.player->HP;
  state.counters["enemyHitPointsLost"] = enemyLoss;
}
BENCHMARK(BM_PlayerAgainstThirtyEnemies)->Unit(benchmark::kMicrosecond);

}  // namespace
