#pragma once
// The physics and drawing layers the game names. Sight is cast against the layers "Ground"
// (the floor, walls and obstacle boxes) and "Player" (the player and the fighters of his side),
// so the scenery hides a fighter and enemies never block each other's view.

#include <string_view>

namespace game {

struct GameLayers {
  static constexpr int Ground = 8;
  static constexpr int Player = 9;
  static constexpr std::string_view GroundName = "Ground";
  static constexpr std::string_view PlayerName = "Player";
};

// Gives the game's layers their names; templates and masks name them from then on. Call once at
// start-up, before any template is instantiated.
void NameGameLayers();

}  // namespace game
