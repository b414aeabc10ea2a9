#pragma once
// Where the window manager reaches subsystems built after it. Each slot is filled by the
// subsystem named in its comment; until then the manager writes
// "UIManager: <step> is not available yet" and goes on. No slot stands in for a result.

#include <functional>

namespace game {

class GM;
class Rocker;

struct UIManagerSeams {
  // Player character (game/combat): GM.playerO.rocker = rocker (both HUD opening routines).
  std::function<void(GM&, Rocker*)> giveRockerToPlayer;
};

}  // namespace game
