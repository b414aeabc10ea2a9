#include "app/GameScene.h"

#include "app/LevelLaunch.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/OrbitCameraRig.h"
#include "engine/render/Renderer.h"
#include "engine/ui/UiSystem.h"
#include "game/combat/EnemyTestSetUp.h"
#include "game/combat/PlayerTestSetUp.h"
#include "game/core/GM.h"
#include "game/core/GameWindows.h"
#include "game/core/Launcher.h"
#include "game/core/LevelAwards.h"
#include "game/core/LevelStart.h"
#include "game/core/TestLevelSetUp.h"
#include "game/level/LevelModule.h"
#include "game/ui/UiRoot.h"

namespace app {

namespace {

// Warm rice paper, the background of the whole game.
constexpr qf::Vec4 kPaper{0.937f, 0.902f, 0.824f, 1.0f};

void BuildCameraAndLight(qf::Engine& engine) {
  qf::Scene& scene = engine.scene();
  qf::RenderSettings& settings = engine.Service<qf::Renderer>().settings();
  settings.fogColor = qf::Vec3(kPaper);

  qf::GameObject* sun = scene.CreateObject("Directional Light");
  sun->transform().SetEulerAngles(qf::Vec3(50.0f, -30.0f, 0.0f));
  sun->AddComponent<qf::DirectionalLight>();

  qf::GameObject* cameraObject = scene.CreateObject("Main Camera");
  cameraObject->tag = "MainCamera";
  auto* camera = cameraObject->AddComponent<qf::Camera>();
  camera->backgroundColor = kPaper;
  // The rig orbits whatever the level gives it to follow (the player); with nothing to follow it
  // looks at the origin.
  cameraObject->AddComponent<qf::OrbitCameraRig>();
}

}  // namespace

void AssembleGameScene(qf::Engine& engine, const GameSceneOptions& options) {
  qf::Scene& scene = engine.scene();
  // The window manager awakes with the UI root, before the Launcher asks it for the start window.
  game::BuildUiRoot(scene);
  game::Providers& providers = game::GM::Instance()->providers;
  game::InstallEnemyTestSetUp(providers);
  game::InstallPlayerTestSetUp(providers);
  game::InstallLevelModule(providers);
  // What the game cannot run without is there before the first frame; a missing one is a fault of
  // the build, reported at start-up rather than when a window is first needed.
  providers.Require<game::GameWindows>();
  providers.Require<game::TestEnemySetUp>();
  providers.Require<game::TestPlayerSetUp>();
  providers.Require<game::LevelAwards>();
  providers.Require<game::LevelStart>();
  scene.CreateObject("Enemy");
  scene.CreateObject("Map");
  BuildCameraAndLight(engine);
  qf::GameObject* launcher = scene.CreateObject("Launcher");
  launcher->AddComponent<game::Launcher>()->isModel = options.testMode;
  if (options.directLevel) launcher->AddComponent<LevelLaunch>()->level = *options.directLevel;
  // The windows, the HUD and the floating lifebars are drawn over the world every frame.
  engine.Service<qf::Renderer>().SetUiDrawList(&engine.Service<qf::UiSystem>().drawList());
}

}  // namespace app
