#pragma once
// The game scene's side of the error boundary (app/FrameGuard.h): when the game is up, and the way
// back to the title after a frame failed.

#include "app/FrameGuard.h"

namespace app {

// What the player is told after a frame failed.
inline constexpr const char* kReturnedToTitleMessage = "游戏出现错误，已返回标题画面";

// The game is up once the start window has opened; then, if this run does not save (the data
// folder cannot be written), the player is told so once. The way back: a level that runs is
// cleaned up (GM.CleanSence), a running game ends (GM.OverThisGame) or else every window closes,
// the start window opens and the message window says kReturnedToTitleMessage. Nothing is saved.
FrameRecovery GameSceneRecovery();

}  // namespace app
