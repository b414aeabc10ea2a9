#pragma once
// Who stands where in a level: the rules the game manager's population follows, as functions of
// the land's cells and the progress (wins), drawing from the game's random generator.
//
// A level holds, each on its own cell: the player, 8 to 12 normal enemy teams of 1 to 3 members
// (a captain and normal members), 3 or 4 elite teams led by a named character, and the boss, who
// stands at least 10 cells from the player where the land allows. Enemy team 0 is the boss's.

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "game/world/CharacterKind.h"
#include "game/world/CharacterTeamData.h"
#include "game/world/LevelCharacterIData.h"
#include "game/world/MapGridData.h"

namespace game {

namespace population {
inline constexpr int kMinNormalTeams = 8;
inline constexpr int kMaxNormalTeams = 12;
inline constexpr int kMinEliteTeams = 3;
inline constexpr int kMaxEliteTeams = 4;
inline constexpr int kMinMembers = 1;
inline constexpr int kMaxMembers = 3;
// The boss's cell is drawn from the cells at least this far (in cells) from the player's...
inline constexpr float kBossDistanceFromPlayer = 10.0f;
// ...as long as the filter leaves at least this many cells to draw from.
inline constexpr std::size_t kBossFilterKeeps = 3;
}  // namespace population

// Raised when the cells run out before everyone is placed: the land's grid offers too few.
class PopulationError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The cells characters may be placed on, in grid-file order (IsPopulationCandidate).
std::vector<MapGridData> PopulationCandidates(const std::vector<MapGridData>& grid);

// Member i of a team on a cell: in the i-th band around the cell's centre (bands L / 12 wide on
// each axis, in a random quadrant), at height 1. The leader stands within L / 12 of the centre.
glm::vec3 RandomLevelCharacterPosition(const glm::vec2& cell, float gridLength, int memberIndex);

// The highest enemy template number a normal enemy may have after `wins` wins, with E templates:
// E - 3 + wins for fewer than 3 wins (a new profile meets the first three), E - 1 up to 9 wins,
// all E from 10 wins on.
int HighestEnemyTemplateNumber(int wins, int enemyTemplates);
// "Boss_" + 1..bossTemplates for a boss or a named character, otherwise "Enemy_" + 1..highest.
std::string RandomEnemyName(CharacterKind kind, int wins, int enemyTemplates, int bossTemplates);

// Walks the candidates from the start and removes every cell nearer than 10 cells to the player's
// cell while at least 3 cells are left at the moment of the test; each cell is examined once.
void RemoveCellsNearPlayer(std::vector<MapGridData>& candidates, const glm::vec2& playerCell);

struct PopulationRules {
  float gridLength = 15.0f;
  int wins = 0;
  int enemyTemplates = 6;
  int bossTemplates = 7;
};

// Places the player, the normal teams, the elite teams and the boss, in that order, appending to
// `characters` (each entry's id is its index) and to `enemyTeams` (each team's id is its index;
// index 0 must hold the placeholder of the boss's team, which the boss's team replaces). Every
// placement takes its cell out of `candidates`. Throws PopulationError when no cell is left.
void PlaceStandardPopulation(std::vector<MapGridData>& candidates, std::vector<CharacterTeamData>& enemyTeams,
                             std::vector<LevelCharacterIData>& characters, const PopulationRules& rules);

}  // namespace game
