#pragma once
// Where a land's grid lies in the world. Cell (column c, row r), both 0 to count - 1, has its
// centre at (c * L, 0, -r * L) for the cell side L: columns run east (+x), rows run south (-z), so
// row 0 is the northern edge. North is +z, east +x.

#include "engine/core/Math.h"

namespace game {

inline glm::vec3 CellCentre(const glm::vec2& cell, float gridLength) {
  return {cell.x * gridLength, 0.0f, -cell.y * gridLength};
}

// The world rectangle the cells cover, in x and z: from half a cell west of column 0 and north of
// row 0 to half a cell beyond the last column and row.
struct GridBounds {
  float minX, maxX, minZ, maxZ;
};
inline GridBounds GridWorldBounds(float gridLength, float count) {
  const float half = gridLength * 0.5f;
  return {-half, count * gridLength - half, -(count * gridLength - half), half};
}

}  // namespace game
