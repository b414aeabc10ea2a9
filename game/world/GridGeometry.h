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

// Where a world point lies on a minimap of width `mapWidth` that shows the whole grid, measured
// from the picture's top-left corner (x to the right, y upwards, so points on the grid have y <= 0).
// The picture spans the cells' world rectangle, so the centre of cell (0, 0), the world origin,
// lies half a cell right of and half a cell below the corner.
inline glm::vec2 MiniMapPosition(float x, float z, float gridLength, int gridCount, float mapWidth) {
  const float scale = mapWidth / (static_cast<float>(gridCount) * gridLength);
  const float half = gridLength * 0.5f;
  return {(x + half) * scale, (z - half) * scale};
}

// The minimap position of a cell's centre (column, row).
inline glm::vec2 MiniMapCellPosition(const glm::vec2& cell, float gridLength, int gridCount, float mapWidth) {
  const glm::vec3 centre = CellCentre(cell, gridLength);
  return MiniMapPosition(centre.x, centre.z, gridLength, gridCount, mapWidth);
}

}  // namespace game
