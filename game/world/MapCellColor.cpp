/*
 * Reads the meaning of a map cell from its colour, using two comparisons of different strictness.
 * Walls, placement cells and the editor view need a practically identical colour, while treasuries
 * and editor colliders accept a near one. A treasury's colour gives its door side, which in turn
 * gives the turn and the log text.
 */
#include "game/world/MapCellColor.h"

#include <cmath>

namespace game {

bool ExactColorMatch(const glm::vec4& a, const glm::vec4& b) {
  const glm::vec4 d = a - b;
  // Compares the squared distance, so the colours may lie about 0.00001 apart, alpha included.
  return glm::dot(d, d) < 1e-10f;
}

bool Approximate(const glm::vec4& a, const glm::vec4& b) {
  // Adds up the red, green and blue differences and ignores alpha. A red value off by 0.02 passes
  // here but fails ExactColorMatch.
  return std::abs(a.x - b.x) + std::abs(a.y - b.y) + std::abs(a.z - b.z) < 0.05f;
}

bool IsWallCell(const MapGridData& cell) {
  return ExactColorMatch(cell.color, cell_color::kWall);
}

bool IsPopulationCandidate(const MapGridData& cell) {
  return !ExactColorMatch(cell.color, cell_color::kWall) && !ExactColorMatch(cell.color, cell_color::kKeptFree) &&
         !ExactColorMatch(cell.color, cell_color::kKeptFreeOpen);
}

bool IsTreasurySite(const MapGridData& cell) {
  return TreasuryDoorFor(cell.color) != TreasuryDoor::none;
}

bool ShownInEditorView(const glm::vec4& color) {
  using namespace cell_color;
  return !ExactColorMatch(color, kOpen) && !ExactColorMatch(color, kCityInterior) &&
         !ExactColorMatch(color, kGateNorthSouth) && !ExactColorMatch(color, kGateEastWest);
}

bool EditorCubeHasCollider(const glm::vec4& color) {
  using namespace cell_color;
  // These colours are matched loosely, so a slightly shifted shade of one also goes without a
  // collider.
  for (const glm::vec4& free : {kTreasuryNorth, kTreasurySouth, kTreasuryEast, kTreasuryWest, kKeptFreeOpen}) {
    if (Approximate(color, free)) return false;
  }
  return true;
}

TreasuryDoor TreasuryDoorFor(const glm::vec4& color) {
  using namespace cell_color;
  // The first match wins, so the order would decide for a colour within tolerance of two sides.
  if (Approximate(color, kTreasuryNorth)) return TreasuryDoor::north;
  if (Approximate(color, kTreasurySouth)) return TreasuryDoor::south;
  if (Approximate(color, kTreasuryEast)) return TreasuryDoor::east;
  if (Approximate(color, kTreasuryWest)) return TreasuryDoor::west;
  return TreasuryDoor::none;
}

float TreasuryTurnDegrees(TreasuryDoor door) {
  switch (door) {
    case TreasuryDoor::south:
      return 180.0f;
    case TreasuryDoor::east:
      return 90.0f;
    case TreasuryDoor::west:
      return -90.0f;
    // North is the unturned position, so it shares 0 with none; the angle alone can't tell whether
    // a door was found.
    case TreasuryDoor::north:
    case TreasuryDoor::none:
      break;
  }
  return 0.0f;
}

std::string_view TreasuryDoorLog(TreasuryDoor door) {
  switch (door) {
    case TreasuryDoor::north:
      return "宝库门在北侧";
    case TreasuryDoor::south:
      return "宝库门在南侧";
    case TreasuryDoor::east:
      return "宝库门在东侧";
    case TreasuryDoor::west:
      return "宝库门在西侧";
    case TreasuryDoor::none:
      break;
  }
  return "宝库没有找到方向";
}

}  // namespace game
