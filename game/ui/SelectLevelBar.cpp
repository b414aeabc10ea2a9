#include "game/ui/SelectLevelBar.h"

#include <memory>

#include "engine/core/Fields.h"
#include "game/core/GM.h"
#include "game/events/GameEvent.h"
#include "game/events/GameEventRegistry.h"
#include "game/events/LevelGameEvents.h"
#include "game/ui/UIManager.h"

namespace game {

void SelectLevelBar::Fields(qf::FieldVisitor& v) {
  Component::Fields(v);
  v("descText", descText);
  v("shopType", shopType);
  v("nameText", nameText);
  v("bgButton", bgButton);
  v("icon", icon);
  v("UniformityText", UniformityText);
}

void SelectLevelBar::OnTaken() {
  GM& gm = *GM::Instance();
  gm.levelType = levelType;
  gm.mapData = mapData;
  // The shop opens before the events exist, but it sets itself up on the next frame, when they
  // are listening.
  if (inn) {
    UIManager::uIManager->OpenInnWindow();
  } else {
    UIManager::uIManager->OpenSmithyWindow();
  }
  const std::vector<std::shared_ptr<GameEvent>> events =
      CreateGameEvents(GameEventRegistry::Instance(), gameEventKindList, residueEventKindList, propAwardInfo);
  gm.SetGameEventArr(std::vector<std::shared_ptr<GameEventBase>>(events.begin(), events.end()));
}

}  // namespace game
