/*
 * Sets up a camera and a sun, builds one land's map and collider through the GM, and places the
 * camera for the chosen view. For the eye view the level's character data supplies the standing
 * point, and OpenDirection marches over the land's cell grid to choose where to look. Errors
 * thrown while the land is loaded or built end in a log line and a false result.
 */
#include "app/LandView.h"

#include <cmath>
#include <exception>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Renderer.h"
#include "game/core/GM.h"
#include "game/core/GMStorage.h"
#include "game/core/PathData.h"
#include "game/world/MapCellColor.h"

namespace app {

namespace {

constexpr float kEyeHeight = 1.7f;

// The way to look from a point: of sixteen directions, those with the longest view before a wall
// cell (counting up to what the fog leaves visible), and of them the one nearest the land's middle.
qf::Vec3 OpenDirection(const std::vector<game::MapGridData>& grid, float L, const qf::Vec3& from,
                       const qf::Vec3& middle) {
  // Cell centres lie at multiples of L, columns along +x and rows along -z. With L = 10, x = 14
  // and z = -26 round to column 1, row 3, index 61. Outside the 20 by 20 grid counts as wall, so a
  // march stops at the edge.
  auto wallAt = [&](float x, float z) {
    const int c = static_cast<int>(std::lround(x / L)), r = static_cast<int>(std::lround(-z / L));
    if (c < 0 || r < 0 || c >= 20 || r >= 20) return true;
    return game::IsWallCell(grid[static_cast<std::size_t>(r * 20 + c)]);
  };
  constexpr float kEnough = 110.0f;
  // Normalising a zero vector would give NaN, so a point within one unit of the middle uses +x
  // instead.
  const qf::Vec3 toMiddle = glm::length(middle - from) > 1.0f ? glm::normalize(middle - from) : qf::Vec3(1, 0, 0);
  qf::Vec3 best = toMiddle;
  float bestOpen = -1.0f, bestLean = -2.0f;
  for (int k = 0; k < 16; ++k) {
    const float a = static_cast<float>(k) * 3.14159265f / 8.0f;
    const qf::Vec3 d(std::cos(a), 0.0f, std::sin(a));
    float open = 0.0f;
    while (open < kEnough && !wallAt(from.x + d.x * open, from.z + d.z * open)) open += 1.0f;
    const float lean = glm::dot(d, toMiddle);
    // open grows in whole units, so the half-unit margins separate longer from equal. With 40
    // recorded, 41 wins outright, 40 wins only by leaning more towards the middle, and 39 loses.
    if (open > bestOpen + 0.5f || (open > bestOpen - 0.5f && lean > bestLean)) {
      best = d;
      bestOpen = open;
      bestLean = lean;
    }
  }
  return best;
}

qf::Camera& AddCamera(qf::Scene& scene) {
  qf::GameObject* object = scene.CreateObject("Main Camera");
  object->tag = "MainCamera";
  auto* camera = object->AddComponent<qf::Camera>();
  camera->farClipPlane = 900.0f;
  return *camera;
}

void AddSun(qf::Scene& scene, float shadowDistance) {
  qf::GameObject* sun = scene.CreateObject("Directional Light");
  sun->transform().SetEulerAngles(qf::Vec3(48.0f, -35.0f, 0.0f));
  auto* light = sun->AddComponent<qf::DirectionalLight>();
  light->color = qf::Vec3(1.0f, 0.97f, 0.9f);
  light->intensity = 0.75f;
  light->shadowDistance = shadowDistance;
  light->shadowStrength = 0.5f;
}

}  // namespace

bool BuildLandView(qf::Engine& engine, int land, LandViewKind kind) {
  qf::Scene& scene = engine.scene();
  qf::Camera& camera = AddCamera(scene);
  AddSun(scene, kind == LandViewKind::eye ? 45.0f : 220.0f);
  game::GM& gm = *game::GM::Instance();
  const float L = gm.mapGridLength;
  // Halfway between the first and last cell centres: 20 cells of 10 units give 95. On the z axis
  // it is negated, as rows run along -z.
  const float middle = (static_cast<float>(gm.mapGridCount) - 1.0f) * L * 0.5f;
  try {
    // The sign is tested before the cast, which would turn a negative number into a huge index.
    if (land < 0 || static_cast<std::size_t>(land) >= game::PathData::mapDatas.size()) {
      throw std::invalid_argument("there is no land " + std::to_string(land));
    }
    const game::MapData map =
        game::GMStorage::ResourcesJsonToObj<game::MapData>(game::PathData::mapDatas[static_cast<std::size_t>(land)]);
    const std::vector<game::LevelCharacterIData> characters = gm.CreateLevelCharacterIData(map);
    gm.CreateMapCollider(land, L, static_cast<float>(gm.mapGridCount));
    qf::log::Infof("地图：{} {}", map.id, map.name);
    if (kind == LandViewKind::above) {
      camera.fieldOfView = 48.0f;
      camera.transform().SetPosition(qf::Vec3(middle, 330.0f, -middle - 255.0f));
      camera.transform().LookAt(qf::Vec3(middle, 0.0f, -middle - 12.0f));
      engine.Service<qf::Renderer>().settings().fog = false;
    } else {
      // The middle of the land serves when no character is in the player's camp.
      qf::Vec3 eye(middle, kEyeHeight, -middle);
      for (const game::LevelCharacterIData& c : characters) {
        if (c.characterCamp == game::CharacterCamp::myself) eye = qf::Vec3(c.position.x, kEyeHeight, c.position.z);
      }
      camera.fieldOfView = 60.0f;
      camera.transform().SetPosition(eye);
      const qf::Vec3 look = OpenDirection(game::GM::LandGrid(land), L, eye, qf::Vec3(middle, kEyeHeight, -middle));
      camera.transform().LookAt(eye + look * 10.0f + qf::Vec3(0.0f, 0.3f, 0.0f));
    }
  } catch (const std::exception& e) {
    // The camera and sun added before the failure stay in the scene.
    qf::log::Errorf("--land-view {}: {}", land, e.what());
    return false;
  }
  return true;
}

}  // namespace app
