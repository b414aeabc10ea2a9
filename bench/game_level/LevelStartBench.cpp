// The whole level start on each of the ten lands, as the prepare window's start button runs it:
// the population, the terrain, obstacle boxes and navigation mesh, every character created from
// its template with its numbers and weights, and the battle HUD opened (goal: 100 ms on one core).
// Then the first frame of the level, in which every character starts.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include <unistd.h>

#include "app/GameScene.h"
#include "app/Registration.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/resources/DataFolder.h"
#include "engine/ui/UiSystem.h"
#include "game/core/GM.h"
#include "game/core/PathData.h"
#include "game/level/LevelStartup.h"
#include "game/ui/UIManager.h"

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

}  // namespace
}  // namespace game::bench

BENCHMARK_MAIN();
