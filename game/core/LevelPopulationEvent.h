#pragma once
// The bus event `createLevelCharacterIData`: broadcast once per level by
// GM.CreateLevelCharacterIData, after the cells are classified and before the standard population,
// so that the level's in-level events and props add their own people. A listener receives
//   cells      the candidate cells; take one by removing it, so nobody else is placed there;
//   enemyTeams GM.enemyTeamDataList; append a team with teamID = the list's size (index 0 is the
//              boss's, held by a placeholder until the boss is placed);
//   characters the level's character list; append entries with id = the list's size;
//   map        the level's land;
//   city       the land's city drawn for this level;
//   gridLength the side of one cell in world units;
// and removes itself from the bus in its handler. Event teams go to GM.eventCharacterTeamDataList.
// The pointers are valid during the broadcast only.

#include <vector>

#include "game/core/CallBack.h"
#include "game/world/CharacterTeamData.h"
#include "game/world/LevelCharacterIData.h"
#include "game/world/MapCityData.h"
#include "game/world/MapData.h"
#include "game/world/MapGridData.h"

namespace game {

using CreateLevelCharacterIDataListener =
    CallBack<std::vector<MapGridData>*, std::vector<CharacterTeamData>*, std::vector<LevelCharacterIData>*,
             const MapData*, const MapCityData*, float>;

}  // namespace game
