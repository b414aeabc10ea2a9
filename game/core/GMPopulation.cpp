// Level population: who stands where in a level, the positions of a team's members, the enemy
// templates by progress, and the treasury building on its site.

#include <stdexcept>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/resources/Template.h"
#include "game/core/EventCenter.h"
#include "game/core/GM.h"
#include "game/core/LevelPopulationEvent.h"
#include "game/core/PathData.h"
#include "game/world/GridGeometry.h"
#include "game/world/LevelPopulation.h"
#include "game/world/MapCellColor.h"

namespace game {

// Builds the list of who stands where: free cells are gathered, listeners may claim some for
// events, and the standard population fills in from what is left. The two team lists are members
// and are reset here, so the results of an earlier level do not carry over. map.id must also have
// a row with at least one city file in mapCityDataDoubleArr.
std::vector<LevelCharacterIData> GM::CreateLevelCharacterIData(const MapData& map) {
  const float L = mapGridLength;
  const std::vector<MapGridData> grid = LandGrid(map.id);
  const std::vector<std::string>& cities = PathData::mapCityDataDoubleArr[static_cast<std::size_t>(map.id)];
  const int cityIndex = qf::Random::Range(0, static_cast<int>(cities.size()));
  const MapCityData city = ResourcesJsonToObj<MapCityData>(cities[static_cast<std::size_t>(cityIndex)]);

  std::vector<MapGridData> candidates = PopulationCandidates(grid);
  eventCharacterTeamDataList.clear();
  enemyTeamDataList.clear();
  enemyTeamDataList.emplace_back();  // the boss's team, placed last, is team 0
  std::vector<LevelCharacterIData> characters;

  // Listeners get pointers so that they can change the candidates, the enemy teams and the
  // characters in place. Several of these point to locals of this method, so a listener must not
  // keep them after the call.
  EventCenter::Broadcast<std::vector<MapGridData>*, std::vector<CharacterTeamData>*, std::vector<LevelCharacterIData>*,
                         const MapData*, const MapCityData*, float>(EventName::createLevelCharacterIData, &candidates,
                                                                    &enemyTeamDataList, &characters, &map, &city, L);

  const PopulationRules rules{L, winCount, static_cast<int>(PathData::enemyPathArr.size()),
                              static_cast<int>(PathData::bossPathArr.size())};
  // Runs after the broadcast, so it works on the lists as the listeners left them.
  PlaceStandardPopulation(candidates, enemyTeamDataList, characters, rules);
  qf::log::Info("敌人小队数：" + std::to_string(enemyTeamDataList.size()));
  return characters;
}

glm::vec3 GM::RandomLevelCharacterPosition(const glm::vec2& cell, float gridLength, int memberIndex) {
  return game::RandomLevelCharacterPosition(cell, gridLength, memberIndex);
}

// Passes the current winCount and the number of enemy and boss templates, so the choice can follow
// the player's progress and stay tied to the templates that exist.
std::string GM::RandomEnemyName(CharacterKind kind) const {
  return game::RandomEnemyName(kind, winCount, static_cast<int>(PathData::enemyPathArr.size()),
                               static_cast<int>(PathData::bossPathArr.size()));
}

// Puts the treasury under the map root, creating that root if needed. The cell's colour decides
// which side the door is on, and the door decides the turn about the vertical axis.
qf::GameObject* GM::CreateTreasury(const MapGridData& cell) {
  qf::GameObject& map = MapRoot();
  qf::GameObject* treasury = qf::Instantiate(PathData::TreasuryPath, &map.transform());
  if (!treasury) throw qf::ResourceError("the treasury template '" + PathData::TreasuryPath + "' is missing");
  const TreasuryDoor door = TreasuryDoorFor(cell.color);
  treasury->transform().SetLocalEulerAngles(qf::Vec3(0.0f, TreasuryTurnDegrees(door), 0.0f));
  qf::log::Info(std::string(TreasuryDoorLog(door)));
  // Raised by half a cell, the same lift as the wall boxes in CreateMapCollider: 2 for a cell
  // length of 4.
  treasury->transform().SetLocalPosition(CellCentre(cell.pos, mapGridLength) +
                                         qf::Vec3(0.0f, mapGridLength * 0.5f, 0.0f));
  return treasury;
}

}  // namespace game
