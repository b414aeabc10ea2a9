#pragma once
// The treasure map: an extra enemy team that carries treasure. When the level is populated it adds
// a team of one to three named characters on a free cell; each member that dies drops a treasure
// from the bosses' drop table (raised by a golden dagger in effect, then paid as drawn treasure
// is). The team's minimap marker pulses when the minimap is ready, when a team near the treasure
// team (less than 4 cells away, counting columns and rows) is first hit, and when a member of the
// team first sees the player. The player is told "发现携带宝物的敌人" when the minimap is ready
// and when the team first sees the player, and "击败藏宝敌人" at each member's death.

#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/core/LevelPopulationEvent.h"
#include "game/items/Prop.h"
#include "game/world/AwardData.h"

namespace game {

class Character;
class MiniMap;

class TreasureInformation : public Prop {
 public:
  static constexpr const char* kClassName = "TreasureInformation";
  static constexpr int kMostMembers = 3;
  static constexpr float kNearCells = 4.0f;

  glm::vec2 grid{0.0f, 0.0f};  // the treasure team's cell
  int teamid = -1;             // the treasure team's id, once the level is populated
  AwardData awardData;         // what its members drop

  TreasureInformation() : Prop(kClassName) {}

  void Init() override;
  // The level's population: the team and its members, once (arguments as createLevelCharacterIData
  // broadcasts them, LevelPopulationEvent.h).
  void IntitTreasureInformation(std::vector<MapGridData>* walkGrid, std::vector<CharacterTeamData>* enemyTeamDataList,
                                std::vector<LevelCharacterIData>* levelCharacterIList, const MapData* mapData,
                                const MapCityData* mapCityData, float gridLength);
  void OnMiniMapInitFinish(MiniMap* miniMap);
  void OnHurt(Character* character);
  void OnDiscoveredPlayer(Character* character);
  void OnKill(Character* character);

 private:
  bool IsOfTreasureTeam(const Character* character) const;
  void PulseMarker();
  qf::Ref<MiniMap> miniMap_;
};

}  // namespace game
