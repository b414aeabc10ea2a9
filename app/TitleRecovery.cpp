#include "app/TitleRecovery.h"

#include <stdexcept>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "game/core/GM.h"
#include "game/core/GMStorage.h"
#include "game/ui/UIManager.h"

namespace app {

namespace {

bool StartWindowOpen() {
  const qf::Ref<game::UIManager>& manager = game::UIManager::uIManager;
  return manager && manager->startWindow;
}

void CloseEveryWindow(game::GM& gm) {
  qf::GameObject* windows = gm.seams.windowManagerNode ? gm.seams.windowManagerNode() : nullptr;
  if (!windows) return;
  const std::vector<qf::Transform*> children = windows->transform().children();
  for (qf::Transform* child : children) windows->scene().Destroy(child->gameObject());
}

}  // namespace

FrameRecovery GameSceneRecovery() {
  FrameRecovery recovery;
  recovery.gameIsUp = [] {
    if (!StartWindowOpen()) return false;
    game::GM* gm = game::GM::Existing();
    if (gm && !game::GMStorage::SavingEnabled() && gm->seams.openMessageWindow)
      gm->seams.openMessageWindow(game::GMStorage::kNotSavingMessage);
    return true;
  };
  recovery.recover = [] {
    game::GM* gm = game::GM::Existing();
    if (!gm) throw std::runtime_error("there is no game manager to return to the title with");
    if (gm->mapData) gm->CleanSence();
    if (gm->characterDataCache) {
      gm->OverThisGame();
    } else {
      CloseEveryWindow(*gm);
    }
    if (!gm->seams.openStartWindow || !gm->seams.openMessageWindow)
      throw std::runtime_error("the window manager is not there to open the start window");
    gm->seams.openStartWindow();
    gm->seams.openMessageWindow(kReturnedToTitleMessage);
  };
  return recovery;
}

}  // namespace app
