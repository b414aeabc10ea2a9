#pragma once
// What the player shows on the battle HUD: the dodge gauge, the inner-energy text and the shake of
// the skill button. The HUD (FightPanel, game/hud) provides it (game/core/Providers.h) for as long
// as it is open; without a HUD the player simply shows nothing.

namespace game {

class PlayerHud {
 public:
  static constexpr const char* kProvidedBy = "the battle HUD (FightPanel)";
  virtual ~PlayerHud() = default;

  // After a dodge: the gauge shows current / max and hides 4 s after the last dodge.
  virtual void RefreshdDdgeEvergyImg(float dodgeEvergyCurrent, float dodgeEvergyMax) = 0;
  // While the dodge energy recovers: the gauge's fill only (0 to 1).
  virtual void SetDodgeEvergyFill(float fill) = 0;
  // "气：" with the player's inner energy and its maximum.
  virtual void RefreshZhenQiCountText() = 0;
  // The skill button shakes: not enough inner energy for the skill.
  virtual void OnZhenQiUnenough() = 0;
};

}  // namespace game
