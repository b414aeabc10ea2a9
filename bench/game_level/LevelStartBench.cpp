// The whole level start on each of the ten lands, as the prepare window's start button runs it:
// the population, the terrain, obstacle boxes and navigation mesh, every character created from
// its template with its numbers and weights, and the battle HUD opened (goal: 100 ms on one core).
// Then the first frame of the level, in which every character starts; and the frame budget of the
// game: one whole frame of a level in which the player stands among sixty enemies who fight him
// (goal: 1 ms on one core; docs/performance.md).

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <unistd.h>

#include "app/GameScene.h"
#include "app/Registration.h"
#include "engine/bt/BehaviorTree.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/resources/DataFolder.h"
#include "engine/ui/UiSystem.h"
#include "game/combat/EnemyC.h"
#include "game/combat/PlayerO.h"
#include "game/core/GM.h"
#include "game/core/PathData.h"
#include "game/level/LevelStartup.h"
#include "game/level/LoadGame.h"
#include "game/ui/UIManager.h"
#include "game/world/MapCellColor.h"

namespace game::bench {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

// The game's scene with a game begun, its saves in a folder of its own.
struct Game {
  Game() {
    static const bool registered = [] {
      qf::log::SetPrintLevel(qf::LogLevel::Error);  // a level start logs a few lines
      app::RegisterAllComponents();
      return true;
    }();
    (void)registered;
    folder = std::filesystem::temp_directory_path() / ("qf-level-bench-" + std::to_string(getpid()));
    qf::SetDataFolder(folder);
    engine.Service<qf::UiSystem>().SetScreenSize(qf::Vec2(1920.0f, 1080.0f));
    app::AssembleGameScene(engine);
    for (int i = 0; i < 120 && !(UIManager::uIManager && UIManager::uIManager->startWindow); ++i) engine.Step(kFrame);
    UIManager::uIManager->CloseAllWindows();
    GM::Instance()->Init();
    engine.Step(kFrame);
  }
  ~Game() {
    GM& gm = *GM::Instance();
    if (gm.mapData) gm.CleanSence();
    gm.OverThisGame();
    engine.Step(kFrame);
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
  }
  void SetLand(int land) {
    GM::Instance()->mapData = GM::ResourcesJsonToObj<MapData>(PathData::mapDatas[static_cast<std::size_t>(land)]);
  }
  void EndLevel() {
    GM::Instance()->CleanSence();
    engine.Step(kFrame);
  }
  qf::Engine engine;
  std::filesystem::path folder;
};

void BM_LevelStart(benchmark::State& state) {
  Game game;
  GM& gm = *GM::Instance();
  game.SetLand(static_cast<int>(state.range(0)));
  qf::Random::InitState(7);
  std::size_t characters = 0;
  for (auto _ : state) {
    StartLevel(gm, std::nullopt);
    state.PauseTiming();
    characters = gm.characterParent->transform().children().size();
    game.EndLevel();
    state.ResumeTiming();
  }
  state.counters["characters"] = static_cast<double>(characters);
}
BENCHMARK(BM_LevelStart)->DenseRange(0, 9)->Unit(benchmark::kMillisecond);

void BM_LevelFirstFrame(benchmark::State& state) {
  Game game;
  GM& gm = *GM::Instance();
  game.SetLand(static_cast<int>(state.range(0)));
  qf::Random::InitState(7);
  for (auto _ : state) {
    state.PauseTiming();
    StartLevel(gm, std::nullopt);
    state.ResumeTiming();
    game.engine.Step(kFrame);
    state.PauseTiming();
    game.EndLevel();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_LevelFirstFrame)->DenseRange(0, 9)->Unit(benchmark::kMillisecond);

constexpr int kFighters = 60;

// The centre of the first cell of the land whose eight neighbours are open too: room for a fight.
qf::Vec3 OpenSpot(int land) {
  const std::vector<MapGridData> grid = GM::LandGrid(land);
  const auto open = [&](int c, int r) {
    return c >= 0 && r >= 0 && c < 20 && r < 20 && !IsWallCell(grid[static_cast<std::size_t>(r * 20 + c)]);
  };
  for (int r = 1; r < 19; ++r)
    for (int c = 1; c < 19; ++c) {
      bool room = true;
      for (int dr = -1; dr <= 1; ++dr)
        for (int dc = -1; dc <= 1; ++dc) room = room && open(c + dc, r + dr);
      if (room) return qf::Vec3(static_cast<float>(c) * 15.0f, 0.0f, -static_cast<float>(r) * 15.0f);
    }
  return qf::Vec3(0.0f);
}

// A level of the land as the level start makes it (its population, map, characters and HUD), but
// with sixty of its enemies, taken in turn from its own enemy teams, in six rings of ten round the
// player on open ground, every one of them onto him. The player takes their blows without dying.
void StartFight(Game& game, int land) {
  GM& gm = *GM::Instance();
  game.SetLand(land);
  qf::Random::InitState(7);
  const MapData map = *gm.mapData;
  const std::vector<LevelCharacterIData> population = gm.CreateLevelCharacterIData(map);
  gm.CreateMapCollider(map.id, gm.mapGridLength, static_cast<float>(gm.mapGridCount));
  const qf::Vec3 centre = OpenSpot(land) + qf::Vec3(0.0f, 1.0f, 0.0f);
  std::vector<LevelCharacterIData> records;
  std::vector<LevelCharacterIData> enemies;
  for (const LevelCharacterIData& r : population) {
    if (r.characterCamp == CharacterCamp::enemy) {
      enemies.push_back(r);
    } else {
      records.push_back(r);
      if (r.characterCamp == CharacterCamp::myself) records.back().position = centre;
    }
  }
  for (int i = 0; i < kFighters && !enemies.empty(); ++i) {
    LevelCharacterIData r = enemies[static_cast<std::size_t>(i) % enemies.size()];
    const float radius = 2.5f + 1.9f * static_cast<float>(i / 10);
    const float angle = glm::radians(36.0f * static_cast<float>(i % 10) + 18.0f * static_cast<float>(i / 10));
    r.position = centre + radius * qf::Vec3(std::sin(angle), 0.0f, std::cos(angle));
    r.id = static_cast<int>(records.size());
    records.push_back(r);
  }
  LoadGame(gm, records);
  for (const auto& e : gm.enemyCharacterList) {
    EnemyC* enemy = e->GetComponent<EnemyC>();
    const qf::Vec3 d = centre - enemy->transform().position();
    enemy->transform().SetEulerAngles(qf::Vec3(0.0f, glm::degrees(std::atan2(d.x, d.z)), 0.0f));
    if (auto* tree = enemy->GetComponent<qf::BehaviorTree>()) tree->SetVariableValue("Detected", true);
  }
  gm.playerO->HP = gm.playerO->mixHP = 1.0e9f;
}

void BM_LevelFightFrame(benchmark::State& state) {
  Game game;
  StartFight(game, static_cast<int>(state.range(0)));
  GM& gm = *GM::Instance();
  for (int i = 0; i < 180; ++i) game.engine.Step(kFrame);  // everyone is at grips with the player
  std::size_t fighting = 0;
  for (const auto& e : gm.enemyCharacterList) fighting += e && !e->isDead();
  for (auto _ : state) game.engine.Step(kFrame);
  state.counters["enemies"] = static_cast<double>(fighting);
  state.counters["objects"] = static_cast<double>(game.engine.scene().ObjectCount());
  game.EndLevel();
}
BENCHMARK(BM_LevelFightFrame)->Arg(5)->Arg(0)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace game::bench

BENCHMARK_MAIN();
