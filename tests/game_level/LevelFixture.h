#pragma once
// The game's own scene (app/GameScene) with the title open, in which a test starts levels as the
// game does; the game and its level end with the test, so that no listener outlives it.

#include <string>
#include <vector>

#include "app/GameScene.h"
#include "app/Registration.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/input/Input.h"
#include "engine/ui/UiSystem.h"
#include "game/combat/Character.h"
#include "game/combat/EnemyC.h"
#include "game/combat/PlayerO.h"
#include "game/core/GM.h"
#include "game/level/LevelStartup.h"
#include "game/ui/UIManager.h"
#include "tests/support/EngineFixture.h"

namespace game::test {

class LevelFixture : public qf::test::EngineFixture {
 protected:
  LevelFixture() {
    app::RegisterAllComponents();
    engine.Service<qf::UiSystem>().SetScreenSize(qf::Vec2(1920.0f, 1080.0f));
    app::AssembleGameScene(engine);
    // The Launcher signs in and opens the title.
    for (int frame = 0; frame < 120 && !(windows() && windows()->startWindow); ++frame) StepFrames(1);
  }
  ~LevelFixture() override {
    GM& manager = gm();
    if (manager.characterDataCache) {
      if (manager.mapData) manager.CleanSence();
      manager.OverThisGame();
    }
    StepFrames(1);
  }

  GM& gm() { return *GM::Instance(); }

  // A new game with `wins` wins and a level of the land, its draws from the seed.
  void StartLevel(int land, int wins = 0, std::uint32_t seed = 1) {
    qf::Random::InitState(seed);
    StartLevelDirectly(gm(), DirectLevel{land, wins, false});
  }

  // A new game as the title's new-game button begins it, with `wins` wins, and the map of a land
  // built for characters to stand on: what level loading needs before it runs.
  void BeginGameOnLand(int land, int wins = 0) {
    if (gm().characterDataCache) {
      if (gm().mapData) gm().CleanSence();
      gm().OverThisGame();
      StepFrames(1);
    }
    windows()->CloseAllWindows();
    gm().Init();
    gm().winCount = wins;
    gm().characterDataCache->winCount = wins;
    gm().mapData = MapData{land, "测试", 1, ""};
    gm().CreateMapCollider(land, gm().mapGridLength, static_cast<float>(gm().mapGridCount));
  }

  // The level's characters of that component type, in the order they were created.
  template <class T = Character>
  std::vector<T*> Characters() {
    std::vector<T*> out;
    if (!gm().characterParent) return out;
    for (qf::Transform* child : gm().characterParent->transform().children()) {
      if (T* c = child->gameObject()->GetComponent<T>()) out.push_back(c);
    }
    return out;
  }
  std::vector<EnemyC*> EnemiesOfKind(CharacterKind kind) {
    std::vector<EnemyC*> out;
    for (EnemyC* e : Characters<EnemyC>())
      if (e->characterKind == kind) out.push_back(e);
    return out;
  }
  PlayerO* player() { return gm().playerO.get(); }
  // A finger's tap on the centre of a control, through the input layer (a frame down, a frame up).
  void Click(const qf::Component* control) {
    ASSERT_NE(control, nullptr);
    qf::Input& input = engine.Service<qf::Input>();
    const qf::Vec2 at = qf::UiSystem::ClickPoint(*control->gameObject());
    input.InjectTouchDown(0, at);
    StepFrames(1);
    input.InjectTouchUp(0, at);
    StepFrames(1);
  }
  UIManager* windows() { return UIManager::uIManager.get(); }
};

}  // namespace game::test
