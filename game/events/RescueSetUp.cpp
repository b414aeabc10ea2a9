/*
 * Builds the teams and character records that the rescue events place in a level, and picks and
 * removes the cells they stand on. An event draws a cell, appends its people there and then takes
 * the cell out of the candidates. Team and character ids are list sizes read before the append, so
 * they equal list indices as long as nothing is removed or reordered.
 */
#include "game/events/RescueSetUp.h"

#include <stdexcept>

#include "engine/core/Random.h"
#include "game/core/GM.h"
#include "game/core/PathData.h"

namespace game {

MapGridData RandomCandidate(const std::vector<MapGridData>& cells) {
  if (cells.empty()) throw std::logic_error("an in-level event found no free cell for its people");
  // The upper bound is exclusive: with 5 cells the index runs from 0 to 4.
  return cells[static_cast<std::size_t>(qf::Random::Range(0, static_cast<int>(cells.size())))];
}

void TakeCell(std::vector<MapGridData>& cells, const glm::vec2& cell) {
  for (auto it = cells.begin(); it != cells.end(); ++it) {
    if (it->pos == cell) {
      cells.erase(it);
      // Erasing invalidates the iterator, so the search ends at the first match.
      return;
    }
  }
}

std::vector<MapGridData> CellsAwayFrom(const std::vector<MapGridData>& cells, const glm::vec2& from,
                                       float minDistance) {
  std::vector<MapGridData> away = cells;
  // Going down from the end keeps the indices still to be visited valid after an erase. If every
  // cell is too near, the first one in the list survives; an empty input gives an empty copy.
  for (std::size_t i = away.size(); i-- > 0;) {
    if (away.size() > 1 && glm::distance(away[i].pos, from) < minDistance)
      away.erase(away.begin() + static_cast<long>(i));
  }
  return away;
}

BanditTeam AddBanditTeam(RescuePopulation& population, const glm::vec2& cell, bool markEveryMember) {
  BanditTeam bandits;
  bandits.members = qf::Random::Range(1, 4);
  bandits.cell = cell;
  // Read before the push below, so it is the index the new team will have.
  bandits.teamID = static_cast<int>(population.enemyTeams.size());
  CharacterTeamData team;
  team.teamID = bandits.teamID;
  team.captainID = 0;
  team.enemyCount = bandits.members;
  team.grid0 = cell;
  team.captainIsCharacter = true;
  population.enemyTeams.push_back(team);
  for (int i = 0; i < bandits.members; ++i) {
    LevelCharacterIData member;
    member.id = static_cast<int>(population.characters.size());
    // The member's number is also its ring, so an extra person can stand outside the team on ring
    // `members`.
    member.position = GM::RandomLevelCharacterPosition(cell, population.gridLength, i);
    member.characterCamp = CharacterCamp::enemy;
    member.teamID = bandits.teamID;
    member.characterKind = i == 0 ? CharacterKind::character : CharacterKind::normal;
    member.name = population.gm.RandomEnemyName(member.characterKind);
    // Events that need just their captain leave the others unmarked; one that must hide or reveal
    // the whole team marks them all.
    member.gameEvent = (i == 0 || markEveryMember) ? population.kind : GameEventKind::none;
    if (i == 0) bandits.captainName = member.name;
    population.characters.push_back(std::move(member));
  }
  return bandits;
}

int AddEventTeam(GM& gm, const glm::vec2& cell) {
  CharacterTeamData team;
  team.teamID = static_cast<int>(gm.eventCharacterTeamDataList.size());
  team.captainID = 0;
  team.enemyCount = 1;
  team.grid0 = cell;
  team.captainIsCharacter = true;
  gm.eventCharacterTeamDataList.push_back(team);
  return team.teamID;
}

void AddNeutralCharacter(RescuePopulation& population, const std::string& name, const glm::vec3& position) {
  LevelCharacterIData person;
  person.id = static_cast<int>(population.characters.size());
  person.name = name;
  person.position = position;
  person.characterCamp = CharacterCamp::neutrality;
  person.characterKind = CharacterKind::normal;
  person.gameEvent = population.kind;
  person.teamID = 0;
  population.characters.push_back(std::move(person));
}

glm::vec3 CellStandingPoint(const glm::vec2& cell, float gridLength) {
  // Grid y runs against world z: cell (2, 3) with length 15 gives (30, 1, -45).
  return {cell.x * gridLength, 1.0f, -cell.y * gridLength};
}

std::string CaptainPortrait(const std::string& recordName) {
  std::string joined;
  std::size_t start = 0;
  // Joins at most two parts without the underscore: "Boss_3_x" gives "Boss3", and a name without
  // an underscore is used whole.
  for (int part = 0; part < 2 && start <= recordName.size(); ++part) {
    const std::size_t underscore = recordName.find('_', start);
    joined += recordName.substr(start, underscore == std::string::npos ? std::string::npos : underscore - start);
    if (underscore == std::string::npos) break;
    start = underscore + 1;
  }
  return PathData::CharacterHeadPortraitPath + joined + "HeadPortrait";
}

std::string NamedPortrait(const std::string& recordName) {
  return PathData::CharacterHeadPortraitPath + recordName + "HeadPortrait";
}

}  // namespace game
