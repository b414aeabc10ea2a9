#pragma once
// Turns boxes into a single-tile Detour navigation mesh with Recast. Inputs are checked here:
// Recast itself trusts them.

#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/nav/NavMeshSurface.h"

class dtNavMesh;

namespace qf {

struct NavBox {
  Vec3 corners[8];  // index x * 4 + y * 2 + z, each bit choosing the low or high side
};

using NavMeshPtr = std::unique_ptr<dtNavMesh, void (*)(dtNavMesh*)>;

struct NavMeshBuildResult {
  NavMeshPtr mesh{nullptr, nullptr};
  int polygons = 0;
};

// A mesh, or an empty result after an error in the log.
NavMeshBuildResult BuildNavMeshFromBoxes(const std::vector<NavBox>& boxes, const NavMeshBuildSettings& settings);

}  // namespace qf
