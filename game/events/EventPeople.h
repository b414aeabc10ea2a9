#pragma once
// What the fight events and the treasury raid add to the rescues' set-up (RescueSetUp.h: cells,
// event teams, portraits) while they populate a level and play it: a bandit team of a given size,
// a neutral character's record for any event, the gate guards of a settlement, the settlement's
// cells taken, and turning a character to face a point. The population arguments are those of the
// broadcast `createLevelCharacterIData` (LevelPopulationEvent.h).

#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "game/events/RescueSetUp.h"
#include "game/world/CharacterTeamData.h"
#include "game/world/GameEventKind.h"
#include "game/world/LevelCharacterIData.h"
#include "game/world/MapCityData.h"
#include "game/world/MapGridData.h"

namespace game {

class Character;

// The level population an event adds to while `createLevelCharacterIData` is broadcast.
struct EventPopulation {
  std::vector<MapGridData>* cells = nullptr;  // the cells nobody stands on yet
  std::vector<CharacterTeamData>* enemyTeams = nullptr;
  std::vector<LevelCharacterIData>* characters = nullptr;
  const MapCityData* city = nullptr;
  float gridLength = 0.0f;
};

// A team of `members` bandits on `cell`: the team record (teamID = the team list's length, led by
// a named character) and one record per member at rings 0 … members−1 of the cell, the first the
// captain (kind `character`), the others of kind `normal`. The captain is marked with the event's
// kind; the others too when `markEveryMember`.
BanditTeam AddBanditTeam(EventPopulation& population, const glm::vec2& cell, int members, GameEventKind kind,
                         bool markEveryMember);

// A neutral character's record: camp `neutrality`, the event's kind, kind `normal`, team 0.
void AddNeutralRecord(EventPopulation& population, const std::string& name, const glm::vec3& position,
                      GameEventKind kind);

// Two gate guards on every gate cell of the settlement, each its own enemy team of one led by a
// captain (not a named character), marked with the event's kind.
void AddGateGuards(EventPopulation& population, GameEventKind kind);

// Every cell of the settlement (its white, gray and gate cells) stops being a candidate.
void RemoveSettlement(std::vector<MapGridData>& cells, const MapCityData& city);

// The character turns about the vertical axis to look at the point taken at its own height.
void FacePoint(Character& character, const qf::Vec3& point);
// The character's object is shown and active, or hidden and inactive.
void SetCharacterShown(Character& character, bool shown);

}  // namespace game
