/*
 * Builds the team and character records that events add to a level's population, and offers small
 * helpers for acting on the characters later. The Add functions write through the pointers in
 * EventPopulation without testing them, so the caller must have set those they use. Record ids and
 * team ids are list positions at the time of appending, so they match their entries only while
 * nothing is removed or reordered.
 */
#include "game/events/EventPeople.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "game/combat/Character.h"
#include "game/core/GM.h"
#include "game/core/PathData.h"

namespace game {

namespace {

// The colour of a gate whose two guards stand north and south of its centre.
const glm::vec4 kNorthSouthGateColor{0.5f, 0.8f, 0.5f, 1.0f};

LevelCharacterIData& AppendRecord(EventPopulation& population) {
  // The reference points into the vector and is valid only until the next record is appended, so
  // callers finish one record before asking for another.
  LevelCharacterIData& record = population.characters->emplace_back();
  record.id = static_cast<int>(population.characters->size()) - 1;
  return record;
}

int AppendEnemyTeam(EventPopulation& population, const glm::vec2& cell, int members, bool captainIsCharacter) {
  CharacterTeamData team;
  // Read before push_back: with three teams already in the list the new one gets 3, its own index.
  team.teamID = static_cast<int>(population.enemyTeams->size());
  team.captainID = 0;
  team.enemyCount = members;
  team.grid0 = cell;
  team.captainIsCharacter = captainIsCharacter;
  population.enemyTeams->push_back(team);
  return team.teamID;
}

}  // namespace

BanditTeam AddBanditTeam(EventPopulation& population, const glm::vec2& cell, int members, GameEventKind kind,
                         bool markEveryMember) {
  GM& gm = *GM::Instance();
  BanditTeam team;
  team.members = members;
  team.cell = cell;
  team.teamID = AppendEnemyTeam(population, cell, members, true);
  for (int i = 0; i < members; ++i) {
    LevelCharacterIData& record = AppendRecord(population);
    record.position = GM::RandomLevelCharacterPosition(cell, population.gridLength, i);
    record.characterCamp = CharacterCamp::enemy;
    record.teamID = team.teamID;
    // The kind has to be set before the name, which is drawn according to it.
    record.characterKind = i == 0 ? CharacterKind::character : CharacterKind::normal;
    record.name = gm.RandomEnemyName(record.characterKind);
    record.gameEvent = (i == 0 || markEveryMember) ? kind : GameEventKind::none;
    if (i == 0) team.captainName = record.name;
  }
  return team;
}

void AddNeutralRecord(EventPopulation& population, const std::string& name, const glm::vec3& position,
                      GameEventKind kind) {
  LevelCharacterIData& record = AppendRecord(population);
  record.name = name;
  record.position = position;
  record.characterCamp = CharacterCamp::neutrality;
  record.characterKind = CharacterKind::normal;
  record.gameEvent = kind;
  record.teamID = 0;
}

void AddGateGuards(EventPopulation& population, GameEventKind kind) {
  GM& gm = *GM::Instance();
  const float L = population.gridLength;
  const float h = L / 4.0f;
  for (const MapGridData& gate : population.city->gateGrid) {
    const float x = gate.pos.x * L;
    const float y = gate.pos.y * L;
    const bool northSouth = GM::Approximate(gate.color, kNorthSouthGateColor);
    // Grid y maps to negative world z. With L = 40, h is 10 and a gate at (2, 3) has its centre at
    // x = 80, z = -120: a north-south gate gets guards at z = -110 and -130, any other gate at x =
    // 70 and 90.
    const glm::vec3 places[2] = {northSouth ? glm::vec3(x, 1.0f, -(y - h)) : glm::vec3(x - h, 1.0f, -y),
                                 northSouth ? glm::vec3(x, 1.0f, -(y + h)) : glm::vec3(x + h, 1.0f, -y)};
    for (const glm::vec3& place : places) {
      const int teamID = AppendEnemyTeam(population, gate.pos, 1, false);
      LevelCharacterIData& record = AppendRecord(population);
      record.position = place;
      record.characterCamp = CharacterCamp::enemy;
      record.characterKind = CharacterKind::captain;
      record.teamID = teamID;
      record.name = gm.RandomEnemyName(CharacterKind::captain);
      record.gameEvent = kind;
    }
  }
}

void RemoveSettlement(std::vector<MapGridData>& cells, const MapCityData& city) {
  for (const glm::vec2& cell : city.whiteGrid) TakeCell(cells, cell);
  for (const glm::vec2& cell : city.grayGrid) TakeCell(cells, cell);
  for (const MapGridData& gate : city.gateGrid) TakeCell(cells, gate.pos);
}

void FacePoint(Character& character, const qf::Vec3& point) {
  qf::Transform& own = character.transform();
  const qf::Vec3 from = own.position();
  // Taking the character's own height keeps the turn level, so a higher or lower point does not
  // tilt him.
  const qf::Vec3 level(point.x, from.y, point.z);
  // A point straight above, below or at the character gives no direction to look in, so the
  // rotation stays as it is.
  if (glm::length(level - from) < 1e-4f) return;
  own.LookAt(level);
}

void SetCharacterShown(Character& character, bool shown) {
  character.gameObject()->SetActive(shown);
}

}  // namespace game
