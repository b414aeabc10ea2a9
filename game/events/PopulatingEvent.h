#pragma once
// The base of the events that put people into the level (the fights and the treasury raid): their
// dialog lines with one voice clip each and the speakers' portraits; the population broadcast, the
// end of loading and the minimap's announcement, each heard once (the listener removes itself when
// it runs); and the lines queued on the game manager's dialog queue.

#include <set>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "game/events/EventPeople.h"
#include "game/events/GameEvent.h"
#include "game/hud/MiniMap.h"
#include "game/world/DiaLogData.h"
#include "game/world/MapData.h"

namespace game {

class PlayerC;

class PopulatingEvent : public GameEvent {
 public:
  // The kind, the voice clips and the three one-time listeners.
  void Init() override;
  // Removes every listener the event holds.
  void End() override;

  const std::vector<std::string>& DialogLines() const { return dialogDescArr; }

 protected:
  PopulatingEvent(GameEventKind kind, std::string className, std::vector<std::string> lines, size_t portraits);

  // Listens to the bus event with the handler unless it does already (each event has one handler
  // per bus event); StopListening removes it (nothing when it does not listen).
  template <class... Args>
  void Listen(EventName name, CallBack<Args...> handler) {
    if (listening_.insert(name).second) EventCenterAddListener(name, handler);
  }
  template <class... Args>
  void StopListening(EventName name, const CallBack<Args...>& handler) {
    if (listening_.erase(name) > 0) EventCenterRemoveListener(name, handler);
  }

  // Queues line `line` with the portrait `portrait` of characterHeadPortraitArr.
  void Say(size_t line, size_t portrait);
  // The dialog window closed line `line` as this event queued it with portrait `portrait`: the
  // text, the portrait and the voice are all the event's own, so a line of the same text queued by
  // another event of the level does not count.
  bool IsLine(const DiaLogData& closed, size_t line, size_t portrait) const {
    return closed == DiaLogData{dialogDescArr[line], characterHeadPortraitArr[portrait], audioClipArr[line]};
  }
  // The player's object, once the level is loaded.
  qf::GameObject* PlayerObject() const { return playerObject_.get(); }
  MiniMap* Map() const { return miniMap_.get(); }

  // What the event adds to the population.
  virtual void Populate(EventPopulation& population) = 0;
  // The level's characters exist and the player is `player`.
  virtual void OnLevelLoaded(PlayerC& /*player*/) {}
  // The minimap has built its markers.
  virtual void OnMiniMapReady(MiniMap& /*map*/) {}

  std::vector<std::string> dialogDescArr;
  std::vector<std::string> audioClipArr;
  std::vector<std::string> characterHeadPortraitArr;

 private:
  void OnCreateLevelCharacterIData(std::vector<MapGridData>* cells, std::vector<CharacterTeamData>* enemyTeams,
                                   std::vector<LevelCharacterIData>* characters, const MapData* map,
                                   const MapCityData* city, float gridLength);
  void OnLoadGameFinish(PlayerC* player);
  void OnMiniMapInitFinish(MiniMap* map);

  std::set<EventName> listening_;
  GameEventKind kind_;
  std::string className_;
  qf::Ref<qf::GameObject> playerObject_;
  qf::Ref<MiniMap> miniMap_;
};

// A character's behaviour tree variable, when it has a tree.
void SetTreeObject(Character& character, const char* variable, qf::GameObject* value);
void SetTreeBool(Character& character, const char* variable, bool value);

}  // namespace game
