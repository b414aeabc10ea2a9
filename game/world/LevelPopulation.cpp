/*
 * Fills a level by drawing cells at random from one shrinking candidate list: first the player,
 * then normal teams, elite teams and finally the boss. Each placement draws an index, copies the
 * cell's position, adds the characters and only then removes the cell, so no two placements share
 * a list entry. Ids come from the sizes of the output lists, which ties them to the order of
 * appending. All randomness comes from the shared generator, so changing the order of draws
 * changes the level a given random sequence produces.
 */
#include "game/world/LevelPopulation.h"

#include "engine/core/Random.h"
#include "game/world/MapCellColor.h"

namespace game {

namespace {

// A uniformly drawn candidate; the caller removes it once the placement is made.
std::size_t DrawCell(const std::vector<MapGridData>& candidates, const char* forWhom) {
  // Checked before the draw because an empty list has no valid index to return.
  if (candidates.empty()) {
    throw PopulationError(std::string("level population: no free cell is left for ") + forWhom +
                          "; the land's grid offers too few");
  }
  return static_cast<std::size_t>(qf::Random::Range(0, static_cast<int>(candidates.size())));
}

// Erasing shifts the later cells down by one, so an index drawn earlier must not be used after
// this.
void Take(std::vector<MapGridData>& candidates, std::size_t index) {
  candidates.erase(candidates.begin() + static_cast<std::ptrdiff_t>(index));
}

// The size before the push is the new entry's index, which keeps id and position in the list
// equal.
void AddCharacter(std::vector<LevelCharacterIData>& characters, LevelCharacterIData entry) {
  entry.id = static_cast<int>(characters.size());
  characters.push_back(std::move(entry));
}

// Teams of step "normal" and "elite": the leader's kind differs, so does captainIsCharacter.
void PlaceTeams(int count, CharacterKind leaderKind, bool captainIsCharacter, std::vector<MapGridData>& candidates,
                std::vector<CharacterTeamData>& enemyTeams, std::vector<LevelCharacterIData>& characters,
                const PopulationRules& rules, const char* forWhom) {
  for (int t = 0; t < count; ++t) {
    const int members = qf::Random::Range(population::kMinMembers, population::kMaxMembers + 1);
    const std::size_t index = DrawCell(candidates, forWhom);
    CharacterTeamData team;
    team.enemyCount = members;
    // With only the boss's placeholder in the list, the first team gets 1; elite teams carry on
    // from the last normal team's number.
    team.teamID = static_cast<int>(enemyTeams.size());
    team.grid0 = candidates[index].pos;
    team.captainID = 0;
    team.captainIsCharacter = captainIsCharacter;
    enemyTeams.push_back(team);
    for (int i = 0; i < members; ++i) {
      LevelCharacterIData member;
      member.characterCamp = CharacterCamp::enemy;
      member.teamID = team.teamID;
      member.gameEvent = GameEventKind::none;
      // Member 0 is the leader and also gets the innermost band below, so the others stand further
      // out.
      member.characterKind = i == 0 ? leaderKind : CharacterKind::normal;
      member.name = RandomEnemyName(member.characterKind, rules.wins, rules.enemyTemplates, rules.bossTemplates);
      member.position = RandomLevelCharacterPosition(team.grid0, rules.gridLength, i);
      AddCharacter(characters, std::move(member));
    }
    Take(candidates, index);
  }
}

}  // namespace

std::vector<MapGridData> PopulationCandidates(const std::vector<MapGridData>& grid) {
  std::vector<MapGridData> candidates;
  for (const MapGridData& cell : grid) {
    if (IsPopulationCandidate(cell)) candidates.push_back(cell);
  }
  return candidates;
}

// With gridLength 15 a band is 1.25 wide: member 0 is offset by 0 to 1.25 on both axes, member 2
// by 2.5 to 3.75. Members of one team therefore can't overlap in range, whichever quadrants they
// draw.
glm::vec3 RandomLevelCharacterPosition(const glm::vec2& cell, float gridLength, int memberIndex) {
  const float X = cell.x * gridLength;
  const float Y = cell.y * gridLength;
  const float a = static_cast<float>(memberIndex) * gridLength / 12.0f;
  const float b = static_cast<float>(memberIndex + 1) * gridLength / 12.0f;
  const int quadrant = qf::Random::Range(0, 4);
  const bool east = quadrant == 0 || quadrant == 3;
  const bool up = quadrant == 0 || quadrant == 1;
  // On the negative side the bounds swap to X - b and X - a, so the smaller one still comes first.
  const float x = east ? qf::Random::Range(X + a, X + b) : qf::Random::Range(X - b, X - a);
  const float y = up ? qf::Random::Range(Y + a, Y + b) : qf::Random::Range(Y - b, Y - a);
  // The grid's y axis runs against world z, hence the sign change.
  return {x, 1.0f, -y};
}

int HighestEnemyTemplateNumber(int wins, int enemyTemplates) {
  // m is one past the highest number. With 6 templates, 0 wins gives m = 4 and so 3, 2 wins gives
  // 5, 3 to 9 wins stay at 5, and 10 wins give 6.
  int m = enemyTemplates + 1;
  if (wins < 3) {
    m = wins + enemyTemplates - 2;
  } else if (wins < 10) {
    m = enemyTemplates;
  }
  return m - 1;
}

std::string RandomEnemyName(CharacterKind kind, int wins, int enemyTemplates, int bossTemplates) {
  if (kind == CharacterKind::boss || kind == CharacterKind::character) {
    return "Boss_" + std::to_string(qf::Random::Range(1, bossTemplates + 1));
  }
  return "Enemy_" + std::to_string(qf::Random::Range(1, HighestEnemyTemplateNumber(wins, enemyTemplates) + 1));
}

void RemoveCellsNearPlayer(std::vector<MapGridData>& candidates, const glm::vec2& playerCell) {
  std::size_t i = 0;
  while (i < candidates.size()) {
    // The size is tested again before each removal: with 3 cells left a near one still goes,
    // leaving 2, and from then on near cells stay. A list that starts with a cell therefore never
    // ends up empty.
    if (candidates.size() >= population::kBossFilterKeeps &&
        glm::distance(candidates[i].pos, playerCell) < population::kBossDistanceFromPlayer) {
      Take(candidates, i);
    } else {
      // Advances only when nothing was removed, since after a removal the next cell has moved into
      // slot i.
      ++i;
    }
  }
}

void PlaceStandardPopulation(std::vector<MapGridData>& candidates, std::vector<CharacterTeamData>& enemyTeams,
                             std::vector<LevelCharacterIData>& characters, const PopulationRules& rules) {
  // The player.
  const std::size_t playerIndex = DrawCell(candidates, "the player");
  // Copied because the entry is erased below, while the boss's distance filter still needs the
  // position.
  const glm::vec2 playerCell = candidates[playerIndex].pos;
  LevelCharacterIData player;
  player.name = "Player";
  player.characterCamp = CharacterCamp::myself;
  player.characterKind = CharacterKind::normal;
  player.teamID = 0;
  player.gameEvent = GameEventKind::none;
  player.position = RandomLevelCharacterPosition(playerCell, rules.gridLength, 0);
  AddCharacter(characters, std::move(player));
  Take(candidates, playerIndex);

  const int normalTeams = qf::Random::Range(population::kMinNormalTeams, population::kMaxNormalTeams + 1);
  PlaceTeams(normalTeams, CharacterKind::captain, false, candidates, enemyTeams, characters, rules, "a normal team");
  const int eliteTeams = qf::Random::Range(population::kMinEliteTeams, population::kMaxEliteTeams + 1);
  PlaceTeams(eliteTeams, CharacterKind::character, true, candidates, enemyTeams, characters, rules, "an elite team");

  // The boss, far from the player where the land allows.
  RemoveCellsNearPlayer(candidates, playerCell);
  const std::size_t bossIndex = DrawCell(candidates, "the boss");
  const glm::vec2 bossCell = candidates[bossIndex].pos;
  LevelCharacterIData boss;
  boss.name = RandomEnemyName(CharacterKind::boss, rules.wins, rules.enemyTemplates, rules.bossTemplates);
  boss.characterKind = CharacterKind::boss;
  boss.characterCamp = CharacterCamp::enemy;
  boss.teamID = 0;
  boss.gameEvent = GameEventKind::none;
  boss.position = RandomLevelCharacterPosition(bossCell, rules.gridLength, 0);
  AddCharacter(characters, std::move(boss));
  CharacterTeamData bossTeam;
  bossTeam.teamID = 0;
  bossTeam.enemyCount = 1;
  bossTeam.grid0 = bossCell;
  bossTeam.captainID = 0;
  bossTeam.captainIsCharacter = true;
  if (enemyTeams.empty()) {
    enemyTeams.push_back(bossTeam);
  } else {
    // Relies on the caller's placeholder: without it the first normal team would sit at index 0
    // and be overwritten here, while its members still carried teamID 0.
    enemyTeams[0] = bossTeam;
  }
  Take(candidates, bossIndex);
}

}  // namespace game
