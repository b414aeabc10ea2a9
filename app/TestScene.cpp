#include "app/TestScene.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Shapes.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextMesh.h"
#include "engine/resources/Template.h"
#include "engine/ui/UiSystem.h"
#include "game/core/GM.h"
#include "game/core/PathData.h"
#include "game/core/StaticVariable.h"
#include "game/ui/UiRoot.h"

namespace app {

namespace {

const qf::Vec4 kPaper{0.937f, 0.902f, 0.824f, 1.0f};  // #EFE6D2
const qf::Vec4 kInk{0.118f, 0.106f, 0.094f, 1.0f};    // #1E1B18
const qf::Vec4 kFloor{0.851f, 0.796f, 0.682f, 1.0f};  // #D9CBAE

constexpr const char* kFighterTemplate = "Prefab/Training/TrainingFighter";
constexpr const char* kDummyTemplate = "Prefab/Training/TrainingDummy";
// The dummy stands just beyond the fighter's reach, so the first thing seen is a step forward.
const qf::Vec3 kFighterPosition{0.0f, 0.0f, -0.3f};
const qf::Vec3 kDummyPosition{0.0f, 0.0f, 1.3f};

void BuildLightAndFloor(qf::Engine& engine) {
  qf::Scene& scene = engine.scene();
  qf::RenderSettings& settings = engine.Service<qf::Renderer>().settings();
  settings.ambient = qf::Vec3(0.47f, 0.46f, 0.44f);
  settings.fogColor = qf::Vec3(kPaper);
  settings.fogStart = 14.0f;
  settings.fogEnd = 45.0f;

  qf::GameObject* sun = scene.CreateObject("Directional Light");
  sun->transform().SetEulerAngles(qf::Vec3(50.0f, -35.0f, 0.0f));
  auto* light = sun->AddComponent<qf::DirectionalLight>();
  light->color = qf::Vec3(1.0f, 0.97f, 0.92f);
  light->intensity = 0.7f;
  light->shadowDistance = 12.0f;
  light->shadowStrength = 0.55f;

  // The floor is walkable ground: thrown torches burn out on it.
  qf::GameObject* floor = scene.CreateObject("Floor");
  floor->tag = std::string(game::StaticVariable::groundTag);
  floor->AddComponent<qf::MeshRenderer>(qf::meshes::Plane(qf::Vec2(60.0f), 12), qf::MakeMaterial(kFloor));
  auto* ground = floor->AddComponent<qf::BoxCollider>();
  ground->size = qf::Vec3(60.0f, 1.0f, 60.0f);
  ground->center = qf::Vec3(0.0f, -0.5f, 0.0f);

  // A brazier beside the ring.
  qf::GameObject* brazier = scene.CreateObject("Brazier");
  brazier->transform().SetPosition(qf::Vec3(-0.6f, 0.3f, 4.6f));
  brazier->AddComponent<qf::MeshRenderer>(qf::meshes::Cylinder(0.35f, 0.6f), qf::MakeMaterial(kInk));
  if (qf::GameObject* fire = qf::Instantiate(game::PathData::FlameEffect, &brazier->transform()))
    fire->transform().SetLocalPosition(qf::Vec3(0.0f, 0.35f, 0.0f));

  qf::GameObject* sign = scene.CreateObject("Sign");
  sign->transform().SetPosition(qf::Vec3(1.2f, 2.9f, 4.0f));
  auto* text = sign->AddComponent<qf::TextMesh>();
  text->text = "练功场";
  text->color = kInk;
  text->characterSize = 0.6f;
}

void BuildCamera(qf::Scene& scene) {
  qf::GameObject* cameraObject = scene.CreateObject("Main Camera");
  cameraObject->tag = "MainCamera";
  // From the fighter's left and a little behind, so both figures and their bars are in view.
  cameraObject->transform().SetPosition(qf::Vec3(-5.2f, 2.4f, -0.8f));
  cameraObject->transform().LookAt(qf::Vec3(0.0f, 1.1f, 0.7f));
  auto* camera = cameraObject->AddComponent<qf::Camera>();
  camera->backgroundColor = kPaper;
  camera->fieldOfView = 50.0f;
}

qf::GameObject* Place(const char* templatePath, qf::Transform* parent, const qf::Vec3& position, float yaw) {
  qf::GameObject* object = qf::Instantiate(templatePath, parent);
  if (!object) {
    qf::log::Errorf("训练场缺少模板 {}", templatePath);
    return nullptr;
  }
  object->transform().SetPosition(position);
  object->transform().SetEulerAngles(qf::Vec3(0.0f, yaw, 0.0f));
  return object;
}

}  // namespace

TestSceneObjects BuildTestScene(qf::Engine& engine) {
  qf::Scene& scene = engine.scene();
  game::BuildUiRoot(scene);
  game::GM::Instance();  // the floating life bars follow their fighters through its per-frame hook
  qf::GameObject* characters = scene.CreateObject("Enemy");
  BuildLightAndFloor(engine);
  BuildCamera(scene);

  TestSceneObjects objects;
  objects.fighter = Place(kFighterTemplate, &characters->transform(), kFighterPosition, 0.0f);
  objects.dummy = Place(kDummyTemplate, &characters->transform(), kDummyPosition, 180.0f);
  if (objects.fighter && objects.dummy) qf::log::Infof("训练场：{}对{}", objects.fighter->name, objects.dummy->name);

  engine.Service<qf::Renderer>().SetUiDrawList(&engine.Service<qf::UiSystem>().drawList());
  return objects;
}

}  // namespace app
