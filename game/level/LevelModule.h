#pragma once
// What the level module provides to the game manager (Providers.h): the awards and drops
// (LevelAwards: the bookkeeping of a death and the prop catalogue's actions) and the level start
// (LevelStart). Installed once, when the game's scene is assembled, before a game begins: the
// catalogue's actions are bound when a game begins.

namespace game {

class Providers;

void InstallLevelModule(Providers& providers);

}  // namespace game
