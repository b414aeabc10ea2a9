#pragma once
// The one scene of the game: the UI root "Canvas" with "Lifebars" and the window manager's node,
// the characters' parent "Enemy", the map root "Map", the main camera with its orbit rig, the
// light, and the Launcher, which signs in and then opens the start window.

#include <optional>

#include "game/level/LevelStartup.h"

namespace qf {
class Engine;
}

namespace app {

struct GameSceneOptions {
  // Test mode: the Launcher sets up a level placed in the scene by hand instead of the start window.
  bool testMode = false;
  // A level started directly once the start window has opened (a developer's --level).
  std::optional<game::DirectLevel> directLevel;
};

void AssembleGameScene(qf::Engine& engine, const GameSceneOptions& options = {});

}  // namespace app
