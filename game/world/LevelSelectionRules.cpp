/*
 * Decides what the first bar of the level selection offers, as pure functions of the level number,
 * the founding flag and the standing dictionary. The kind is worked out first, and that kind then
 * filters the lands and picks the description's suffix.
 */
#include "game/world/LevelSelectionRules.h"

#include <algorithm>

namespace game {

bool IsSpecialLevel(int level) {
  return level % 3 == 0;
}

std::vector<int> HeldLands(const std::map<int, int>& standing, int mapCount) {
  std::vector<int> held;
  for (const auto& [land, degree] : standing) {
    // Being a key is enough to count as held; the degree is not looked at, even when it is 0.
    if (land >= 0 && land < mapCount) held.push_back(land);
  }
  return held;
}

LevelType FirstBarLevelType(int level, bool isIndependent, const std::map<int, int>& standing, int mapCount) {
  if (!IsSpecialLevel(level)) return LevelType::normal;
  if (!isIndependent) return LevelType::foundState;
  return static_cast<int>(HeldLands(standing, mapCount).size()) < mapCount ? LevelType::occupy : LevelType::guard;
}

std::vector<int> FirstBarCandidates(LevelType type, const std::map<int, int>& standing, int mapCount) {
  const std::vector<int> held = HeldLands(standing, mapCount);
  std::vector<int> candidates;
  for (int land = 0; land < mapCount; ++land) {
    const bool isHeld = std::find(held.begin(), held.end(), land) != held.end();
    // With 3 lands and 0 and 2 held, occupy leaves 1 and guard leaves 0 and 2; the other kinds
    // skip nothing.
    if ((type == LevelType::occupy && isHeld) || (type == LevelType::guard && !isHeld)) continue;
    candidates.push_back(land);
  }
  return candidates;
}

std::string FirstBarDescriptionSuffix(LevelType type) {
  switch (type) {
    case LevelType::occupy:
      return "\n此地陷入混乱可统一该地区，进行占领战";
    case LevelType::guard:
      return "\n有势力攻打该地区，可在此打防守战";
    default:
      return {};
  }
}

}  // namespace game
