// Map building: a land's terrain, its obstacle boxes and floor and the navigation mesh for a
// level; the map editor's coloured view of the grid; the drawing modes of materials.

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/physics/Shapes.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/resources/Template.h"
#include "game/core/GM.h"
#include "game/core/GameLayers.h"
#include "game/core/PathData.h"
#include "game/core/StaticVariable.h"
#include "game/world/GridGeometry.h"
#include "game/world/MapCellColor.h"

namespace game {

namespace {

constexpr const char* kMapRootName = "Map";
constexpr const char* kBoxParentName = "BoxColliderParent";

// Creates a terrain template and gives it the ground tag. A missing template throws, so callers
// never get null.
qf::GameObject* InstantiateTerrain(const std::string& path, qf::Transform* parent) {
  qf::GameObject* terrain = qf::Instantiate(path, parent);
  if (!terrain) throw qf::ResourceError("the terrain template '" + path + "' is missing");
  terrain->tag = std::string(StaticVariable::groundTag);
  return terrain;
}

// Reuses the surface already on the map, so rebuilding a land does not pile up components.
qf::NavMeshSurface& SurfaceOf(qf::GameObject& map) {
  if (auto* surface = map.GetComponent<qf::NavMeshSurface>()) return *surface;
  return *map.AddComponent<qf::NavMeshSurface>();
}

}  // namespace

// Rejects a negative or too large land number before it is used as an index; both callers that
// build a map rely on this check.
std::vector<MapGridData> GM::LandGrid(int land) {
  if (land < 0 || static_cast<std::size_t>(land) >= PathData::MapGridData.size()) {
    throw std::invalid_argument("there is no land " + std::to_string(land));
  }
  return ResourcesJsonToObj<std::vector<MapGridData>>(PathData::MapGridData[static_cast<std::size_t>(land)]);
}

qf::GameObject* GM::ExistingMapRoot() const {
  for (qf::GameObject* root : gameObject()->scene().Roots()) {
    // A root already marked for destruction is passed over, because anything attached to it would
    // vanish along with it.
    if (root->name == kMapRootName && !root->IsDestroying()) return root;
  }
  return nullptr;
}

qf::GameObject& GM::MapRoot() {
  if (qf::GameObject* map = ExistingMapRoot()) return *map;
  return *gameObject()->scene().CreateObject(kMapRootName);
}

bool GM::Approximate(const glm::vec4& a, const glm::vec4& b) {
  return game::Approximate(a, b);
}

void GM::CreateMapCollider(int land, float gridLength, float gridCount) {
  // Read before the scene is touched, so a bad land number throws with nothing created.
  const std::vector<MapGridData> grid = LandGrid(land);
  qf::GameObject& map = MapRoot();
  const std::string number = std::to_string(land);
  // The ground goes in at its own placement and then under the map, keeping it.
  qf::GameObject* terrain = InstantiateTerrain(PathData::TerrainPathPrefix + number, nullptr);
  // Declared outside the try block because it is used after it. If this second template is
  // missing, the terrain made just before must be destroyed by hand, as it is not yet under the
  // map.
  qf::GameObject* buildings = nullptr;
  try {
    buildings = InstantiateTerrain(PathData::TerrainMapPathPrefix + number, &map.transform());
  } catch (...) {
    gameObject()->scene().Destroy(terrain);  // no half-built land is left behind
    throw;
  }
  buildings->transform().SetLocalPosition(qf::Vec3(0.0f));
  // The true argument keeps the world placement, whereas the buildings above are put at the map's
  // own origin.
  terrain->transform().SetParent(&map.transform(), true);

  qf::GameObject* boxes = gameObject()->scene().CreateObject(kBoxParentName, &map.transform());
  boxes->transform().SetLocalPosition(qf::Vec3(0.0f));
  // Walls and floor are what sight is cast against (GameLayers.h).
  boxes->layer = GameLayers::Ground;
  for (const MapGridData& cell : grid) {
    if (!IsWallCell(cell)) continue;
    auto* box = boxes->AddComponent<qf::BoxCollider>();
    // Each wall cell gets a cube one cell wide. Its centre is lifted by half its height so that it
    // stands on the cell: with gridLength 4 the lift is 2, and the box reaches from 0 to 4 above
    // the cell centre.
    box->size = qf::Vec3(gridLength);
    box->center = CellCentre(cell.pos, gridLength) + qf::Vec3(0.0f, gridLength * 0.5f, 0.0f);
  }
  // The floor under every cell, 3 thick, its top at ground level.
  const GridBounds bounds = GridWorldBounds(gridLength, gridCount);
  auto* floor = boxes->AddComponent<qf::BoxCollider>();
  // With gridLength 2 and gridCount 50 the floor is 100 by 3 by 100, centred midway between the
  // grid's bounds.
  floor->size = qf::Vec3(gridLength * gridCount, 3.0f, gridLength * gridCount);
  floor->center = qf::Vec3((bounds.minX + bounds.maxX) * 0.5f, -1.5f, (bounds.minZ + bounds.maxZ) * 0.5f);

  // Comes last, once terrain, buildings, wall boxes and floor are all in place for the mesh to be
  // built from.
  SurfaceOf(map).BuildNavMesh();
}

void GM::CreateMap(int land, float gridLength, float gridCount) {
  (void)gridCount;  // the grid file has every cell
  const std::vector<MapGridData> grid = LandGrid(land);
  qf::Scene& scene = gameObject()->scene();
  qf::GameObject* existing = ExistingMapRoot();
  // Empties an existing map but keeps its root, so the view of one land replaces that of another.
  if (existing) DestroyChildrenOf(existing);
  qf::GameObject& map = existing ? *existing : *scene.CreateObject(kMapRootName);

  // One unit cube is shared by all squares; each square's local scale gives it the cell size.
  const qf::MeshPtr cube = qf::meshes::Box(qf::Vec3(1.0f));
  for (const MapGridData& cell : grid) {
    if (!ShownInEditorView(cell.color)) continue;
    const int c = static_cast<int>(cell.pos.x), r = static_cast<int>(cell.pos.y);
    // Squares are named after their cell, so position (3, 7) becomes "3_7".
    qf::GameObject* square = scene.CreateObject(std::to_string(c) + "_" + std::to_string(r), &map.transform());
    square->transform().SetLocalPosition(CellCentre(cell.pos, gridLength) + qf::Vec3(0.0f, gridLength * 0.5f, 0.0f));
    square->transform().SetLocalScale(qf::Vec3(gridLength));
    if (EditorCubeHasCollider(cell.color)) square->AddComponent<qf::BoxCollider>();
    // Each square needs its own material because the colour differs per cell. The alpha of 0.5
    // shows only with the Fade mode set on the next line, as an opaque material ignores it when
    // blending.
    auto material = qf::MakeMaterial(qf::Vec4(cell.color.x, cell.color.y, cell.color.z, 0.5f));
    SetMaterialRenderingMode(*material, RenderingMode::Fade);
    square->AddComponent<qf::MeshRenderer>(cube, material);
  }
  const std::string number = std::to_string(land);
  InstantiateTerrain(PathData::TerrainPathPrefix + number, &map.transform());
  qf::GameObject* buildings = InstantiateTerrain(PathData::TerrainMapPathPrefix + number, &map.transform());
  buildings->transform().SetLocalPosition(qf::Vec3(0.0f));
  SurfaceOf(map).BuildNavMesh();
}

// Picks a full set of drawing settings for the mode, then writes them all. Every field and keyword
// is assigned, including those that are off, so nothing from the previous mode lingers.
void GM::SetMaterialRenderingMode(qf::Material& material, RenderingMode mode) {
  using qf::BlendFactor;
  struct Settings {
    BlendFactor src, dst;
    bool zWrite, alphaTest, alphaBlend, alphaPremultiply;
    int queue;
  };
  Settings s{};
  switch (mode) {
    case RenderingMode::Opaque:
      // One and Zero mean the new colour simply replaces what is behind it, with depth written.
      s = {BlendFactor::One, BlendFactor::Zero, true, false, false, false, qf::queue::kShaderDefault};
      break;
    case RenderingMode::Cutout:
      s = {BlendFactor::One, BlendFactor::Zero, true, true, false, false, qf::queue::kAlphaTest};
      break;
    case RenderingMode::Fade:
      // The colour is weighted by its alpha: 0.8 at alpha 0.5 over 0.2 gives 0.8 * 0.5 + 0.2 * 0.5
      // = 0.5. Depth is not written, so things drawn later behind it are not hidden.
      s = {BlendFactor::SrcAlpha, BlendFactor::OneMinusSrcAlpha, false, false, true, false, qf::queue::kTransparent};
      break;
    case RenderingMode::Transparent:
      // The source goes in at full weight, as for colour already multiplied by alpha: 0.8 at alpha
      // 0.5 over 0.2 gives 0.8 + 0.2 * 0.5 = 0.9.
      s = {BlendFactor::One, BlendFactor::OneMinusSrcAlpha, false, false, false, true, qf::queue::kTransparent};
      break;
    default:
      return;  // not a drawing mode: the material stays as it is
  }
  material.srcBlend = s.src;
  material.dstBlend = s.dst;
  material.depthWrite = s.zWrite;
  material.SetKeywordEnabled(qf::Material::kAlphaTestOn, s.alphaTest);
  material.SetKeywordEnabled(qf::Material::kAlphaBlendOn, s.alphaBlend);
  material.SetKeywordEnabled(qf::Material::kAlphaPremultiplyOn, s.alphaPremultiply);
  material.renderQueue = s.queue;
}

}  // namespace game
