#pragma once
// A level-sized scene for the benchmarks: a 20 × 20 grid of 15-unit cells with 80 wall boxes and
// the floor under the whole grid, as the map builder makes them.

#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/physics/Shapes.h"

namespace qf::bench {

inline constexpr float kCell = 15.0f;
inline constexpr int kGrid = 20;

// 80 of the 400 cells are walls, spread evenly over the grid in broken diagonals.
inline bool IsWall(int column, int row) {
  return (2 * column + 3 * row) % 5 == 0;
}

inline Vec3 CellCentre(int column, int row) {
  return Vec3(float(column) * kCell, 0.0f, -float(row) * kCell);
}

inline std::vector<Vec3> OpenCells() {
  std::vector<Vec3> cells;
  for (int r = 0; r < kGrid; ++r)
    for (int c = 0; c < kGrid; ++c)
      if (!IsWall(c, r)) cells.push_back(CellCentre(c, r));
  return cells;
}

// The map root with its boxes and a navigation surface (not yet built).
inline NavMeshSurface* BuildMap(Engine& engine) {
  log::SetPrinting(false);
  GameObject* map = engine.scene().CreateObject("Map");
  GameObject* parent = engine.scene().CreateObject("BoxColliderParent", &map->transform());
  for (int r = 0; r < kGrid; ++r)
    for (int c = 0; c < kGrid; ++c) {
      if (!IsWall(c, r)) continue;
      auto* box = parent->AddComponent<BoxCollider>();
      box->size = Vec3(kCell);
      box->center = CellCentre(c, r) + Vec3(0, kCell / 2, 0);
    }
  const float side = kCell * kGrid;
  auto* floor = parent->AddComponent<BoxCollider>();
  floor->size = Vec3(side, 3, side);
  floor->center = Vec3(side / 2, -1.5f, -side / 2);
  return map->AddComponent<NavMeshSurface>();
}

}  // namespace qf::bench
