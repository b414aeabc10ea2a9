#pragma once
// Which levels the level selection offers. Every third level is special for its first bar: before
// the player has founded a state it founds one (foundState); afterwards it conquers a land not held
// yet (occupy), or, once every land is held, defends one (guard). Every other bar is an ordinary
// level (normal) on a land different from the first bar's. Lands are ids 0 .. mapCount-1; the
// standing dictionary maps a held land to its degree of unification.

#include <map>
#include <string>
#include <vector>

#include "game/world/LevelType.h"

namespace game {

// Levels 3, 6, 9, ... are special.
bool IsSpecialLevel(int level);

// The lands of the dictionary that exist (ids 0 .. mapCount-1), in id order.
std::vector<int> HeldLands(const std::map<int, int>& standing, int mapCount);

// The kind of the first bar's level.
LevelType FirstBarLevelType(int level, bool isIndependent, const std::map<int, int>& standing, int mapCount);

// The lands the first bar may take for its kind: any land for normal and foundState, the lands not
// held for occupy, the held lands for guard.
std::vector<int> FirstBarCandidates(LevelType type, const std::map<int, int>& standing, int mapCount);

// The line appended to the first bar's description by its kind (empty for the others).
std::string FirstBarDescriptionSuffix(LevelType type);

}  // namespace game
