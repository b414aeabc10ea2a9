#pragma once
// A subsystem that takes part in a level and must hear of its end. Participants register with the
// game manager's providers (Providers.h) in the order below and are called lowest order first.
// The end of a level (GM.CleanSence) runs, in this order: every in-level event ends, every prop in
// effect ends (last to first), the participants clean up, then the level's characters and map are
// destroyed and the map's navigation data removed. A won level (GM.OnWin) first lets every
// participant write what the profile keeps of it.

namespace game {

class GM;
struct CharacterData;

class LevelParticipant {
 public:
  static constexpr const char* kProvidedBy = "a level participant";
  virtual ~LevelParticipant() = default;

  // GM.OnWin, before the level is cleaned up: copy into the profile what it keeps of this level.
  virtual void OnLevelWon(GM& gm, CharacterData& profile) {
    (void)gm;
    (void)profile;
  }
  // GM.CleanSence: remove what this participant added to the level (objects, bus listeners).
  virtual void OnLevelCleanup(GM& gm) { (void)gm; }
};

// Registration orders of the participants (lowest first).
namespace CleanupOrder {
inline constexpr int kLifebars = 300;               // floating lifebars and tips
inline constexpr int kBattleHud = 400;              // the battle HUD
inline constexpr int kMiniMap = 410;                // the minimap's moving markers
inline constexpr int kPlayerAnimationStates = 500;  // the player's animation-state listeners
}  // namespace CleanupOrder

}  // namespace game
