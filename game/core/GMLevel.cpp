// The end of a level (won or given up) and the end of a game.

#include <stdexcept>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "game/core/EventCenter.h"
#include "game/core/GM.h"

namespace game {

void GM::DestroyChildrenOf(qf::GameObject* parent) {
  if (!parent) return;
  const std::vector<qf::Transform*> children = parent->transform().children();
  for (auto it = children.rbegin(); it != children.rend(); ++it) parent->scene().Destroy((*it)->gameObject());
}

void GM::SetGameEventArr(std::vector<std::shared_ptr<GameEventSeam>> events) {
  gameEventArr = std::move(events);
}

void GM::CleanSence() {
  for (const auto& gameEvent : gameEventArr) gameEvent->End();
  EndUsingProps();
  DestroyChildrenOf(lifebarManager.get());

  if (seams.destroyFightPanel) {
    seams.destroyFightPanel();
  } else {
    SeamMissing("destroying the battle HUD (window manager)");
  }
  if (seams.removePlayerFromMiniMap) {
    seams.removePlayerFromMiniMap(*this);
  } else {
    SeamMissing("removing the player from the minimap");
  }
  if (seams.exitPlayerAnimationStates) {
    seams.exitPlayerAnimationStates(*this);
  } else {
    SeamMissing("leaving the player's animation states");
  }

  DestroyChildrenOf(characterParent.get());
  if (qf::GameObject* map = gameObject()->scene().Find("Map")) {
    DestroyChildrenOf(map);
    if (seams.removeNavigationData) {
      seams.removeNavigationData(*this);
    } else {
      SeamMissing("removing the map's navigation data");
    }
  }
}

CharacterData& GM::Profile(const char* operation) {
  if (!characterDataCache) throw std::logic_error(std::string("GM.") + operation + ": no game is running");
  return *characterDataCache;
}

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

void GM::OnWin() {
  EventCenter::Broadcast(EventName::win);
  ++winCount;
  CharacterData& profile = Profile("OnWin");
  if (seams.copyPlayerIntoProfile) {
    seams.copyPlayerIntoProfile(*this, profile);
  } else {
    SeamMissing("copying the player into the profile (player character)");
  }
  profile.winCount = winCount;
  UpdateMapUniformity(profile);
  CleanSence();
  if (seams.openClearingWindow) {
    seams.openClearingWindow();
  } else {
    SeamMissing("opening the clearing window (window manager)");
  }
}

void GM::OverThisGame() {
  qf::GameObject* windows = seams.windowManagerNode ? seams.windowManagerNode() : nullptr;
  if (windows) {
    DestroyChildrenOf(windows);
  } else {
    SeamMissing("closing every window (window manager)");
  }
  ResetInit();
}

}  // namespace game
