/*
 * Puts together the camera, light, placeholder map and canvas that MapMaker works in, then hands
 * back the built editor. A land number out of range is refused before anything is created, so the
 * scene stays untouched. The editor gets its land before Build runs, because Build writes the
 * number into the title and loads that land's grid.
 */
#include "app/MapEditor.h"

#include "app/MapMaker.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "game/core/GM.h"
#include "game/core/PathData.h"

namespace app {

MapMaker* BuildMapEditor(qf::Engine& engine, int land) {
  if (land < 0 || static_cast<std::size_t>(land) >= game::PathData::MapGridData.size()) {
    qf::log::Errorf("--map-editor {}: there is no such land", land);
    return nullptr;
  }
  qf::Scene& scene = engine.scene();
  game::GM& gm = *game::GM::Instance();
  // Half the distance between the centres of the first and last cells: a count of 20 gives 9.5
  // cell lengths. The camera uses it as positive x and negative z.
  const float middle = (static_cast<float>(gm.mapGridCount) - 1.0f) * gm.mapGridLength * 0.5f;

  qf::GameObject* cameraObject = scene.CreateObject("Main Camera");
  cameraObject->tag = "MainCamera";
  auto* camera = cameraObject->AddComponent<qf::Camera>();
  camera->farClipPlane = 900.0f;
  camera->fieldOfView = 48.0f;
  cameraObject->transform().SetPosition(qf::Vec3(middle, 330.0f, -middle - 255.0f));
  cameraObject->transform().LookAt(qf::Vec3(middle, 0.0f, -middle - 12.0f));
  qf::GameObject* sun = scene.CreateObject("Directional Light");
  sun->transform().SetEulerAngles(qf::Vec3(48.0f, -35.0f, 0.0f));
  sun->AddComponent<qf::DirectionalLight>()->shadowDistance = 220.0f;
  engine.Service<qf::Renderer>().settings().fog = false;
  // SwitchMode finds this object by name and replaces it.
  scene.CreateObject("Map");

  qf::GameObject* canvas = scene.CreateObject("Canvas");
  qf::RectOf(*canvas);
  canvas->AddComponent<qf::Canvas>();
  qf::GameObject* editor = scene.CreateObject("MapMaker", &canvas->transform());
  auto* maker = editor->AddComponent<MapMaker>();
  maker->land = land;
  maker->Build();
  engine.Service<qf::Renderer>().SetUiDrawList(&engine.Service<qf::UiSystem>().drawList());
  return maker;
}

}  // namespace app
