#pragma once
// What the rescue events share to put their people into a level while it is populated
// (createLevelCharacterIData): the bandit team led by a captain of kind `character`, the one-member
// event teams of the neutral people, their records, the cells they take from the candidates, and
// the portraits of the speakers. Each function appends to the lists the population hands over and
// takes its cells out of the candidates, so nobody else is placed there.

#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "game/world/CharacterTeamData.h"
#include "game/world/GameEventKind.h"
#include "game/world/LevelCharacterIData.h"
#include "game/world/MapCityData.h"
#include "game/world/MapGridData.h"

namespace game {

class GM;

// The lists of one population broadcast (valid during the broadcast only).
struct RescuePopulation {
  GM& gm;
  std::vector<MapGridData>& cells;  // the candidate cells still free
  std::vector<CharacterTeamData>& enemyTeams;
  std::vector<LevelCharacterIData>& characters;
  const MapCityData& city;  // the city drawn for the level
  float gridLength = 15.0f;
  GameEventKind kind = GameEventKind::none;
};

struct BanditTeam {
  int teamID = 0;
  int members = 0;          // 1 to 3, the captain first
  std::string captainName;  // "Boss_" + n
  glm::vec2 cell{0.0f};
};

// A uniformly random candidate cell (the candidates must not be empty); it stays a candidate.
MapGridData RandomCandidate(const std::vector<MapGridData>& cells);
// Removes the cell at that position from the list (nothing when it is not there).
void TakeCell(std::vector<MapGridData>& cells, const glm::vec2& cell);
// A copy of the cells without those nearer than `minDistance` cells to `from`, scanned from the
// last to the first and keeping at least one cell.
std::vector<MapGridData> CellsAwayFrom(const std::vector<MapGridData>& cells, const glm::vec2& from, float minDistance);

// Appends the bandits on `cell`: 1 to 3 members (uniform) of a new enemy team whose captain
// (member 0, ring 0) is of kind `character`, the others `normal` on the next rings. The event's
// kind goes on the captain's record only, or on every member's with `markEveryMember`.
BanditTeam AddBanditTeam(RescuePopulation& population, const glm::vec2& cell, bool markEveryMember);
// Appends a one-member event team on the cell to GM.eventCharacterTeamDataList; returns its id.
int AddEventTeam(GM& gm, const glm::vec2& cell);
// Appends a neutral character's record: its fixed name selects its template.
void AddNeutralCharacter(RescuePopulation& population, const std::string& name, const glm::vec3& position);
// The centre of a cell one unit above the ground, where a captive stands.
glm::vec3 CellStandingPoint(const glm::vec2& cell, float gridLength);

// Portraits: a captain's from the first two parts of its record name ("Boss_3" -> Boss3), a named
// character's from its record name.
std::string CaptainPortrait(const std::string& recordName);
std::string NamedPortrait(const std::string& recordName);

}  // namespace game
