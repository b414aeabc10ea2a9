#pragma once
// Builds the level's navigation mesh at run time from the solid box colliders on its object and
// below it (obstacle boxes and the floor); colliders that are being destroyed are left out. The built mesh becomes the
// one the shared crowd of NavMeshAgents walks on.

#include <cstdint>

#include "engine/core/Component.h"

namespace qf {

struct NavMeshBuildSettings {
  // Sized for fighters: radius 0.5, 2 tall, stepping up 0.4. Recast's cost grows with the cell
  // count; a 0.75 cell keeps a 300 × 300 map at 400 × 400 cells (4 × 4 tiles of 100) and builds
  // in about 40 ms. The agent radius rounds up to one cell, so agents keep 0.75 from walls.
  float agentRadius = 0.5f;
  float agentHeight = 2.0f;
  float agentClimb = 0.4f;
  float agentMaxSlope = 45.0f;
  float cellSize = 0.75f;
  float cellHeight = 0.2f;
};

class NavMeshSurface : public Component {
 public:
  NavMeshBuildSettings settings;

  // Builds the mesh now; false (with a warning in the log) when there is nothing to build on or
  // Recast or Detour refuse the input. A failed build leaves no mesh.
  bool BuildNavMesh();
  // Drops this surface's mesh; agents on it stop where they are.
  void RemoveData();
  bool HasData() const;
  // Triangles and polygons of the last build (for tests and tools).
  int polygonCount() const { return polygonCount_; }

  void OnDestroy() override;
  void Fields(FieldVisitor& v) override;

 private:
  int polygonCount_ = 0;
};

}  // namespace qf
