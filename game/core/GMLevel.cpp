// The end of a level (won or given up) and the end of a game.

#include <stdexcept>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/nav/NavMeshSurface.h"
#include "game/core/EventCenter.h"
#include "game/core/GM.h"
#include "game/core/LevelParticipant.h"
#include "game/core/LifebarManager.h"
#include "game/core/StateCheckpoints.h"

namespace game {

void GM::DestroyChildrenOf(qf::GameObject* parent) {
  if (!parent) return;
  // Works on a copy of the child list, from last to first, so destroying a child cannot disturb
  // the walk. A null parent is accepted and does nothing.
  const std::vector<qf::Transform*> children = parent->transform().children();
  for (auto it = children.rbegin(); it != children.rend(); ++it) parent->scene().Destroy((*it)->gameObject());
}

void GM::SetGameEventArr(std::vector<std::shared_ptr<GameEventBase>> events) {
  gameEventArr = std::move(events);
}

void GM::CleanSence() {
  AnnounceStateCheckpoint(*this, kLevelEndCheckpoint);
  for (const auto& gameEvent : gameEventArr) gameEvent->End();
  EndUsingProps();
  if (lifebarManager) DestroyChildrenOf(lifebarManager->gameObject());
  // The battle HUD, the minimap's markers and the player's animation-state listeners, in their
  // declared order (LevelParticipant.h). A failure in one participant does not stop the others:
  // every bus listener they hold must go.
  for (LevelParticipant* participant : providers.All<LevelParticipant>()) {
    try {
      participant->OnLevelCleanup(*this);
    } catch (const std::exception& e) {
      qf::log::Error(std::string("GM.CleanSence: a level participant failed to clean up: ") + e.what());
    }
  }
  DestroyChildrenOf(characterParent.get());
  // Uses ExistingMapRoot rather than MapRoot, so that cleaning up never creates an empty map.
  if (qf::GameObject* map = ExistingMapRoot()) {
    DestroyChildrenOf(map);
    // The map root itself stays, and its surface component with it, so the navigation data has to
    // be removed explicitly.
    if (auto* surface = map->GetComponent<qf::NavMeshSurface>()) surface->RemoveData();
  }
}

// The single gate to the running game's profile: it throws when there is none, so handlers need no
// null test. The reference is valid only while characterDataCache keeps that profile.
CharacterData& GM::Profile(const char* operation) {
  if (!characterDataCache) throw std::logic_error(std::string("GM.") + operation + ": no game is running");
  return *characterDataCache;
}

// Adjusts the standing of the land just won, by level type. A guarded land at 10 goes to 30, and a
// normal win takes it from 10 to 20, but only after independence. Both leave a land that is not in
// the dictionary out of it.
void GM::UpdateMapUniformity(CharacterData& profile) {
  if (!mapData) throw std::logic_error("GM.OnWin: no level is being played");
  const int id = mapData->id;
  if (!profile.mapUniformityDic) profile.mapUniformityDic.emplace();
  std::map<int, int>& lands = *profile.mapUniformityDic;
  switch (levelType) {
    case LevelType::guard:
      if (auto it = lands.find(id); it != lands.end()) it->second += 20;
      break;
    case LevelType::occupy:
      // Occupation is offered only for lands not held yet.
      if (!lands.emplace(id, 10).second) {
        qf::log::Warning("GM.OnWin: occupied land " + std::to_string(id) + " was held already; standing kept");
      }
      break;
    case LevelType::foundState:
      // Replaces the whole dictionary, so lands held earlier are dropped and the founding land
      // alone remains, at 10.
      lands = {{id, 10}};
      profile.isIndependent = true;
      break;
    case LevelType::normal:
      if (profile.isIndependent) {
        if (auto it = lands.find(id); it != lands.end()) it->second += 10;
      }
      break;
  }
}

// The order matters. The win is counted first, so participants see the new winCount in the manager
// while the profile still has the old one. They run before CleanSence destroys the characters and
// the map's contents, and the clearing window opens last.
void GM::OnWin() {
  EventCenter::Broadcast(EventName::win);
  ++winCount;
  CharacterData& profile = Profile("OnWin");
  for (LevelParticipant* participant : providers.All<LevelParticipant>()) participant->OnLevelWon(*this, profile);
  profile.winCount = winCount;
  UpdateMapUniformity(profile);
  CleanSence();
  Windows().OpenClearingWindow();
}

void GM::OverThisGame() {
  Windows().CloseAllWindows();
  ResetInit();
}

}  // namespace game
