#include "app/TestScene.h"

#include "app/GameScene.h"
#include "app/SparringDemo.h"
#include "app/SparringRing.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/physics/Shapes.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/OrbitCameraRig.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextMesh.h"
#include "engine/resources/Template.h"
#include "engine/ui/UiSystem.h"
#include "game/combat/EnemyC.h"
#include "game/core/GM.h"
#include "game/core/PathData.h"
#include "game/core/StaticVariable.h"

namespace app {

namespace {

const qf::Vec4 kPaper{0.937f, 0.902f, 0.824f, 1.0f};  // #EFE6D2
const qf::Vec4 kInk{0.118f, 0.106f, 0.094f, 1.0f};    // #1E1B18
const qf::Vec4 kFloor{0.851f, 0.796f, 0.682f, 1.0f};  // #D9CBAE
const qf::Vec4 kCinnabar{0.722f, 0.196f, 0.165f, 1.0f};

// The player stands where the test level puts it, (0, 0, 3), facing +z; the sparring enemy a few
// steps ahead, facing it.
const qf::Vec3 kEnemyPosition{0.0f, 0.0f, 6.4f};
constexpr float kCameraYaw = 100.0f;
constexpr float kCameraPitch = 14.0f;
constexpr float kCameraDistance = 5.0f;
// The skill the sparring ground lets the player try: 青锋剑气, three of the ten inner energy.
constexpr int kSparringSkill = 3;

void BuildGround(qf::Engine& engine) {
  qf::Scene& scene = engine.scene();
  qf::RenderSettings& settings = engine.Service<qf::Renderer>().settings();
  settings.ambient = qf::Vec3(0.47f, 0.46f, 0.44f);
  settings.fogColor = qf::Vec3(kPaper);
  settings.fogStart = 14.0f;
  settings.fogEnd = 45.0f;
  // The camera looks at the ring from behind the player's right shoulder, so that the enemy
  // facing the player is seen beside it.
  if (qf::GameObject* cameraNode = scene.Find("Main Camera")) {
    if (auto* rig = cameraNode->GetComponent<qf::OrbitCameraRig>()) {
      rig->yaw = kCameraYaw;
      rig->pitch = kCameraPitch;
      rig->distance = kCameraDistance;
    }
  }
  if (qf::GameObject* sun = scene.Find("Directional Light")) {
    if (auto* light = sun->GetComponent<qf::DirectionalLight>()) {
      light->color = qf::Vec3(1.0f, 0.97f, 0.92f);
      light->intensity = 0.7f;
      light->shadowDistance = 14.0f;
      light->shadowStrength = 0.55f;
    }
  }

  // Everything of the ground belongs to the map root, as a level's map does.
  qf::GameObject* map = scene.Find("Map");
  qf::Transform* root = map ? &map->transform() : nullptr;
  qf::GameObject* floor = scene.CreateObject("Floor", root);
  floor->tag = std::string(game::StaticVariable::groundTag);
  floor->AddComponent<qf::MeshRenderer>(qf::meshes::Plane(qf::Vec2(60.0f), 12), qf::MakeMaterial(kFloor));
  auto* ground = floor->AddComponent<qf::BoxCollider>();
  ground->size = qf::Vec3(60.0f, 1.0f, 60.0f);
  ground->center = qf::Vec3(0.0f, -0.5f, 0.0f);

  // The ring: a cinnabar circle of stones round the two fighters.
  for (int i = 0; i < 16; ++i) {
    const float a = glm::radians(22.5f * static_cast<float>(i));
    qf::GameObject* stone = scene.CreateObject("RingStone", root);
    stone->transform().SetPosition(qf::Vec3(std::sin(a) * 5.5f, 0.05f, 4.7f + std::cos(a) * 5.5f));
    stone->AddComponent<qf::MeshRenderer>(qf::meshes::Cylinder(0.22f, 0.1f),
                                          qf::MakeMaterial(i % 2 ? kInk : kCinnabar));
  }

  qf::GameObject* brazier = scene.CreateObject("Brazier", root);
  brazier->transform().SetPosition(qf::Vec3(-3.2f, 0.3f, 9.2f));
  brazier->AddComponent<qf::MeshRenderer>(qf::meshes::Cylinder(0.35f, 0.6f), qf::MakeMaterial(kInk));
  if (qf::GameObject* fire = qf::Instantiate(game::PathData::FlameEffect, &brazier->transform()))
    fire->transform().SetLocalPosition(qf::Vec3(0.0f, 0.35f, 0.0f));

  qf::GameObject* sign = scene.CreateObject("Sign", root);
  sign->transform().SetPosition(qf::Vec3(4.5f, 3.0f, 6.0f));
  auto* text = sign->AddComponent<qf::TextMesh>();
  text->text = "切磋场";
  text->color = kInk;
  text->characterSize = 0.6f;
}

}  // namespace

TestSceneObjects BuildTestScene(qf::Engine& engine, const TestSceneOptions& options) {
  qf::Scene& scene = engine.scene();
  // The game's own scene in test mode: the Launcher hands the hand-placed level to the game
  // manager, which creates the player with the test battle HUD and sets up every enemy found.
  GameSceneOptions game;
  game.testMode = true;
  AssembleGameScene(engine, game);
  BuildGround(engine);

  // The profile of the test game, made now so that the player and the HUD find the skill.
  game::GM& gm = *game::GM::Instance();
  gm.GetCharacterData()->unlockSkillIDic[kSparringSkill] = true;

  TestSceneObjects objects;
  qf::GameObject* characters = scene.Find("Enemy");
  objects.enemy = qf::Instantiate(kSparringEnemyPath, characters ? &characters->transform() : nullptr);
  if (!objects.enemy) {
    qf::log::Errorf("切磋场缺少模板 {}", kSparringEnemyPath);
  } else {
    objects.enemy->transform().SetPosition(kEnemyPosition);
    objects.enemy->transform().SetEulerAngles(qf::Vec3(0.0f, 180.0f, 0.0f));
  }
  auto* ring = scene.CreateObject("SparringRing")->AddComponent<SparringRing>();
  if (objects.enemy) ring->enemy = objects.enemy->GetComponent<game::EnemyC>();
  if (options.demoInput) objects.demo = scene.CreateObject("SparringDemo")->AddComponent<SparringDemo>();

  engine.Service<qf::Renderer>().SetUiDrawList(&engine.Service<qf::UiSystem>().drawList());
  return objects;
}

}  // namespace app
