#pragma once
// The sparring ground of `qingfeng --test-scene`: the game's own scene in test mode, where the
// game manager sets up a level placed by hand — the player with the battle HUD and a sparring
// enemy (kSparringEnemyPath) in a ring on a paper floor, a brazier and a sign. Whenever the
// enemy has fallen a new one steps in. Playable with touch, mouse, keys and gamepad; with the demo
// input a built-in player presses the HUD's controls through the input layer and the log gets one
// line per exchange.

namespace qf {
class Engine;
class GameObject;
}  // namespace qf

namespace app {

class SparringDemo;

// The sparring enemy: a bandit with a simple tree of the runtime's own tasks, which keeps its
// distance, faces the player before each attack and blocks now and then (docs/content.md).
inline constexpr const char* kSparringEnemyPath = "Prefab/Training/SparringEnemy";

struct TestSceneOptions {
  // The built-in player: blocks, dodges and strikes back at the enemy's attacks.
  bool demoInput = false;
};

struct TestSceneObjects {
  qf::GameObject* enemy = nullptr;
  SparringDemo* demo = nullptr;
};

// Builds the sparring ground into the engine's (empty) scene and hands the UI's draw list to the
// renderer. The component types must be registered first (app::RegisterAllComponents). The player
// arrives when the Launcher has run, in the first frames.
TestSceneObjects BuildTestScene(qf::Engine& engine, const TestSceneOptions& options = {});

}  // namespace app
