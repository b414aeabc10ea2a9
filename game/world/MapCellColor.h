#pragma once
// The colour codes of a land's grid cells and the two ways they are compared.
//
// Codes (red, green, blue, alpha 1):
//   open ground   (1, 1, 1)          any colour not listed here counts as open ground too
//   city interior (0.5, 0.5, 0.5)
//   city gates    (0.5, 0.8, 0) in a north or south wall, (0.5, 0.8, 0.5) in an east or west wall
//   treasury site (1, 1, 0.5) door north, (0.5, 0.5, 0.25) south, (1, 1, 0) east, (0.25, 0.25, 0) west
//   wall          (0, 0, 0)          an obstacle box in the level
//   kept free     (0.25, 0.75, 0.35) and (0.75, 0.75, 0.25): nobody is placed there
//
// ExactColorMatch is the test of the level's population and colliders (a cell is a wall only when
// its code is exactly black); Approximate is the tolerant test of the treasury door, the gate
// guards and the map editor, which must accept codes written with small rounding errors.

#include <string_view>

#include "engine/core/Math.h"
#include "game/world/MapGridData.h"

namespace game {

namespace cell_color {
inline constexpr glm::vec4 kOpen{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr glm::vec4 kCityInterior{0.5f, 0.5f, 0.5f, 1.0f};
inline constexpr glm::vec4 kGateNorthSouth{0.5f, 0.8f, 0.0f, 1.0f};
inline constexpr glm::vec4 kGateEastWest{0.5f, 0.8f, 0.5f, 1.0f};
inline constexpr glm::vec4 kTreasuryNorth{1.0f, 1.0f, 0.5f, 1.0f};
inline constexpr glm::vec4 kTreasurySouth{0.5f, 0.5f, 0.25f, 1.0f};
inline constexpr glm::vec4 kTreasuryEast{1.0f, 1.0f, 0.0f, 1.0f};
inline constexpr glm::vec4 kTreasuryWest{0.25f, 0.25f, 0.0f, 1.0f};
inline constexpr glm::vec4 kWall{0.0f, 0.0f, 0.0f, 1.0f};
inline constexpr glm::vec4 kKeptFree{0.25f, 0.75f, 0.35f, 1.0f};
inline constexpr glm::vec4 kKeptFreeOpen{0.75f, 0.75f, 0.25f, 1.0f};
}  // namespace cell_color

// Equal when the squares of the four component differences add up to less than 1e-10.
bool ExactColorMatch(const glm::vec4& a, const glm::vec4& b);
// Equal when |dr| + |dg| + |db| < 0.05; alpha is ignored.
bool Approximate(const glm::vec4& a, const glm::vec4& b);

// A wall cell: exactly black. The level puts an obstacle box there.
bool IsWallCell(const MapGridData& cell);
// A cell the population may place characters on: neither wall nor kept free (exact tests).
bool IsPopulationCandidate(const MapGridData& cell);
// A treasury site: approximately one of the four door colours.
bool IsTreasurySite(const MapGridData& cell);

// The map editor's view shows every cell as a cube except open ground, city interiors and gates
// (exact tests); the cubes of treasury sites and of (0.75, 0.75, 0.25) cells have no collider.
bool ShownInEditorView(const glm::vec4& color);
bool EditorCubeHasCollider(const glm::vec4& color);

// The side a treasury's door faces, from its cell's colour (Approximate, tried north, south, east,
// west), how far the building turns about the vertical axis, and the line logged when it is placed.
enum class TreasuryDoor { north, south, east, west, none };
TreasuryDoor TreasuryDoorFor(const glm::vec4& color);
float TreasuryTurnDegrees(TreasuryDoor door);
std::string_view TreasuryDoorLog(TreasuryDoor door);

}  // namespace game
