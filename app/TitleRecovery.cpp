/*
 * Supplies two callbacks that look up the game manager and its windows when called, not when
 * built: one reports whether the start window is there, the other takes the game back to it.
 */
#include "app/TitleRecovery.h"

#include <stdexcept>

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

}  // namespace

FrameRecovery GameSceneRecovery() {
  FrameRecovery recovery;
  recovery.gameIsUp = [] {
    if (!StartWindowOpen()) return false;
    game::GM* gm = game::GM::Existing();
    if (gm && !game::GMStorage::SavingEnabled()) gm->Windows().OpenMessageWindow(game::GMStorage::kNotSavingMessage);
    return true;
  };
  recovery.recover = [] {
    game::GM* gm = game::GM::Existing();
    if (!gm) throw std::runtime_error("there is no game manager to return to the title with");
    if (gm->mapData) gm->CleanSence();
    // Fetched before the running game is ended, so that a missing window manager throws before
    // that step begins.
    game::GameWindows& windows = gm->Windows();  // MissingProvider when there is no window manager
    if (gm->characterDataCache) {
      gm->OverThisGame();
    } else {
      windows.CloseAllWindows();
    }
    // CloseAllWindows would take these two down as well, so they open after it.
    windows.OpenStartWindow();
    windows.OpenMessageWindow(kReturnedToTitleMessage);
  };
  return recovery;
}

}  // namespace app
