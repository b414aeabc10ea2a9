/*
 * Brings a level into being from the land and events held by the game manager. StartLevel assumes
 * that a game is running and a land is set; StartLevelDirectly first creates that state, then goes
 * through StartLevel like any other start. Its order is to check the request, end what is running,
 * begin a game, set the level up and start it.
 */
#include "game/level/LevelStartup.h"

#include <stdexcept>
#include <string>

#include "engine/core/Log.h"
#include "game/core/GM.h"
#include "game/core/PathData.h"
#include "game/events/GameEvent.h"
#include "game/events/GameEventRegistry.h"
#include "game/events/LevelGameEvents.h"
#include "game/level/LoadGame.h"

namespace game {

void StartLevel(GM& gm, const std::optional<std::vector<int>>& chosenPropIds) {
  if (!gm.characterDataCache) throw std::logic_error("a level cannot start: no game is running");
  if (!gm.mapData) throw std::logic_error("a level cannot start: no land is chosen");
  // An empty list still reaches UseProp; only a missing one skips it.
  if (chosenPropIds) gm.UseProp(*chosenPropIds);
  const MapData map = *gm.mapData;
  const std::vector<LevelCharacterIData> characters = gm.CreateLevelCharacterIData(map);
  gm.CreateMapCollider(map.id, gm.mapGridLength, static_cast<float>(gm.mapGridCount));
  LoadGame(gm, characters);
}

void StartLevelDirectly(GM& gm, const DirectLevel& level) {
  if (level.land < 0 || static_cast<std::size_t>(level.land) >= PathData::mapDatas.size()) {
    throw std::invalid_argument("there is no land " + std::to_string(level.land) + " (the lands are 0 to 9)");
  }
  if (level.wins && *level.wins < 0) throw std::invalid_argument("wins cannot be negative");
  const GameEventRegistry& registry = GameEventRegistry::Instance();
  for (const GameEventKind kind : level.events) {
    if (!registry.HasClass(kind)) {
      throw std::invalid_argument("the in-level event " + GameEventKindName(kind) +
                                  " has no class to start a level with");
    }
  }
  // Read while the old game is still untouched, so a bad argument or an unreadable map record
  // fails before anything is torn down.
  MapData map = GM::ResourcesJsonToObj<MapData>(PathData::mapDatas[static_cast<std::size_t>(level.land)]);

  if (gm.mapData) gm.CleanSence();
  if (gm.characterDataCache) {
    gm.OverThisGame();
  } else {
    gm.Windows().CloseAllWindows();
  }
  if (level.loadSavedProfile) {
    if (!gm.LoadSavedGame()) throw std::runtime_error("there is no saved profile to continue");
  } else {
    gm.Init();
  }
  if (level.wins) {
    // Written after the game has begun, since the profile must exist; LoadGame takes the enemies'
    // strength from gm.winCount.
    gm.winCount = *level.wins;
    gm.characterDataCache->winCount = *level.wins;
  }
  gm.levelType = level.levelType;
  std::vector<GameEventKind> noCarriers;
  std::vector<std::shared_ptr<GameEventBase>> events;
  for (std::shared_ptr<GameEvent>& event : CreateGameEvents(registry, level.events, noCarriers, std::nullopt)) {
    events.push_back(std::move(event));
  }
  // The events must be in place before StartLevel, because LoadGame hands them their enemies and
  // characters.
  gm.SetGameEventArr(std::move(events));
  gm.mapData = std::move(map);
  qf::log::Infof("直接开始关卡：{} {}，胜场 {}", gm.mapData->id, gm.mapData->name, gm.winCount);
  StartLevel(gm, std::nullopt);
}

}  // namespace game
