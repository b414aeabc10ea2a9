/*
 * Gathers the corners of the solid boxes on an object and its children, has them turned into a
 * Detour mesh and hands that mesh to the NavigationSystem. The mesh is filed under this
 * component's InstanceId, which is how later calls tell it from one that another surface has set
 * since. The settings are read at each build, so editing them changes nothing until the next one.
 */
#include "engine/nav/NavMeshSurface.h"

#include <DetourNavMesh.h>

#include "engine/core/Engine.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/nav/NavMeshBuilder.h"
#include "engine/nav/NavigationSystem.h"
#include "engine/physics/Shapes.h"

namespace qf {

bool NavMeshSurface::BuildNavMesh() {
  std::vector<NavBox> boxes;
  for (BoxCollider* box : gameObject()->GetComponentsInChildren<BoxCollider>()) {
    // A collider being destroyed is already gone for the game, though it lives to the frame's end.
    if (!box->enabled() || box->isTrigger || box->IsDestroying()) continue;
    NavBox b;
    box->WorldCorners(b.corners);
    boxes.push_back(b);
  }
  NavigationSystem& nav = gameObject()->scene().engine().Service<NavigationSystem>();
  NavMeshBuildResult built = BuildNavMeshFromBoxes(boxes, settings);
  if (!built.mesh) {
    log::Warningf("NavMeshSurface on \"{}\": no navigation mesh was built", gameObject()->name);
    // Drops only a mesh that this surface built earlier; another surface's mesh stays in use.
    nav.ClearNavMesh(InstanceId());
    polygonCount_ = 0;
    return false;
  }
  polygonCount_ = built.polygons;
  nav.SetNavMesh(std::move(built.mesh), InstanceId());
  return true;
}

void NavMeshSurface::RemoveData() {
  polygonCount_ = 0;
  if (auto* nav = gameObject()->scene().engine().FindService<NavigationSystem>()) nav->ClearNavMesh(InstanceId());
}

bool NavMeshSurface::HasData() const {
  auto* nav = gameObject()->scene().engine().FindService<NavigationSystem>();
  // False once another surface's mesh has replaced this one, though polygonCount_ keeps its
  // number.
  return nav && nav->HasNavMesh() && nav->meshOwner() == InstanceId();
}

void NavMeshSurface::OnDestroy() {
  RemoveData();
}

void NavMeshSurface::Fields(FieldVisitor& v) {
  v("agentRadius", settings.agentRadius);
  v("agentHeight", settings.agentHeight);
  v("agentClimb", settings.agentClimb);
  v("agentMaxSlope", settings.agentMaxSlope);
  v("cellSize", settings.cellSize);
  v("cellHeight", settings.cellHeight);
}

}  // namespace qf
