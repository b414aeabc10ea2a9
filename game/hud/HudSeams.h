#pragma once
// Where the battle HUD reaches the player character, which is built after it. Each slot is filled
// by the player (game/combat); until then the HUD writes "FightPanel: <step> is not available yet"
// and goes on. No slot stands in for a result.

#include <functional>
#include <optional>

namespace qf {
class RectTransform;
}

namespace game {

class GM;
class Lifebar;

struct PlayerZhenQi {
  int ZhenQi = 0;
  int ZhenQiMix = 0;
};

struct HudSeams {
  // The player's inner energy and its maximum.
  std::function<std::optional<PlayerZhenQi>(GM&)> playerZhenQi;
  // GM.playerO.Resurgence().
  std::function<void(GM&)> resurgence;
  // The player's health fill (anchor max x = HP / mixHP), then playerO.lifebar = lifebar and
  // playerO.hurtTextBox = hurtTextBox.
  std::function<void(GM&, Lifebar&, qf::RectTransform* hurtTextBox)> givePlayerLifebar;

  static HudSeams& Instance() {
    static HudSeams seams;
    return seams;
  }
};

}  // namespace game
