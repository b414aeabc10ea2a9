/*
 * Starts the level once, marking itself started and disabled first, so a start that throws is not
 * tried again.
 */
#include "app/LevelLaunch.h"

#include "engine/core/GameObject.h"
#include "game/core/GM.h"
#include "game/core/Launcher.h"

namespace app {

void LevelLaunch::Update() {
  if (started_) return;
  const auto* launcher = GetComponent<game::Launcher>();
  if (launcher && !launcher->started()) return;
  started_ = true;
  SetEnabled(false);
  game::StartLevelDirectly(*game::GM::Instance(), level);
}

}  // namespace app
