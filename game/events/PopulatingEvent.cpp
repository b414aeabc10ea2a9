/*
 * Carries an event through level loading in one-time steps and hands each step to a virtual method
 * of the subclass. Init registers three listeners; their handlers unregister themselves, then pass
 * on the population, the player or the minimap. The player's object and the minimap are stored
 * before the subclass is called, so it can already use PlayerObject and Map there.
 */
#include "game/events/PopulatingEvent.h"

#include "engine/bt/BehaviorTree.h"
#include "engine/core/GameObject.h"
#include "game/combat/PlayerC.h"
#include "game/core/GM.h"
#include "game/core/LevelPopulationEvent.h"

namespace game {

// The portraits start as that many empty strings; the subclass fills them in by index before it
// queues lines.
PopulatingEvent::PopulatingEvent(GameEventKind kind, std::string className, std::vector<std::string> lines,
                                 size_t portraits)
    : dialogDescArr(std::move(lines)),
      characterHeadPortraitArr(portraits),
      kind_(kind),
      className_(std::move(className)) {}

void PopulatingEvent::Init() {
  gameEventKind = kind_;
  // Cleared first so that a second Init does not append a second set of clips and shift them
  // against the lines.
  audioClipArr.clear();
  for (size_t i = 0; i < dialogDescArr.size(); ++i) audioClipArr.push_back(VoiceClipPath(className_, i));
  EventCenterAddListener(EventName::createLevelCharacterIData,
                         CreateLevelCharacterIDataListener(this, &PopulatingEvent::OnCreateLevelCharacterIData));
  EventCenterAddListener(EventName::LoadGameFinish, CallBack<PlayerC*>(this, &PopulatingEvent::OnLoadGameFinish));
  EventCenterAddListener(EventName::MiniMapInitFinish, CallBack<MiniMap*>(this, &PopulatingEvent::OnMiniMapInitFinish));
}

void PopulatingEvent::End() {
  // Emptied together with the listener table: a name left in this set would make a later Listen
  // skip its registration.
  listening_.clear();
  RemoveEveryListener();
}

// Indexes are not checked, so both must be in range. IsLine rebuilds the same value, so a portrait
// changed after queueing would no longer match.
void PopulatingEvent::Say(size_t line, size_t portrait) {
  GM::Instance()->AddDialog(DiaLogData{dialogDescArr[line], characterHeadPortraitArr[portrait], audioClipArr[line]});
}

void PopulatingEvent::OnCreateLevelCharacterIData(std::vector<MapGridData>* cells,
                                                  std::vector<CharacterTeamData>* enemyTeams,
                                                  std::vector<LevelCharacterIData>* characters, const MapData* /*map*/,
                                                  const MapCityData* city, float gridLength) {
  EventCenterRemoveListener(EventName::createLevelCharacterIData,
                            CreateLevelCharacterIDataListener(this, &PopulatingEvent::OnCreateLevelCharacterIData));
  // The population holds the broadcast's own pointers, so what Populate adds goes straight into
  // the level's lists.
  EventPopulation population{cells, enemyTeams, characters, city, gridLength};
  Populate(population);
}

void PopulatingEvent::OnLoadGameFinish(PlayerC* player) {
  EventCenterRemoveListener(EventName::LoadGameFinish, CallBack<PlayerC*>(this, &PopulatingEvent::OnLoadGameFinish));
  // The listener is gone by now even when the player is null, so OnLevelLoaded is then skipped for
  // good.
  if (!player) return;
  playerObject_ = player->gameObject();
  OnLevelLoaded(*player);
}

void PopulatingEvent::OnMiniMapInitFinish(MiniMap* map) {
  EventCenterRemoveListener(EventName::MiniMapInitFinish,
                            CallBack<MiniMap*>(this, &PopulatingEvent::OnMiniMapInitFinish));
  if (!map) return;
  miniMap_ = map;
  OnMiniMapReady(*map);
}

void SetTreeObject(Character& character, const char* variable, qf::GameObject* value) {
  if (auto* tree = character.GetComponent<qf::BehaviorTree>()) {
    tree->SetVariableValue(variable, qf::Ref<qf::GameObject>(value));
  }
}

void SetTreeBool(Character& character, const char* variable, bool value) {
  if (auto* tree = character.GetComponent<qf::BehaviorTree>()) tree->SetVariableValue(variable, value);
}

}  // namespace game
