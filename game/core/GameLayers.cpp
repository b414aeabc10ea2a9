/*
 * Registers the names Ground and Player with the engine for layers 8 and 9.
 */
#include "game/core/GameLayers.h"

#include <string>

#include "engine/core/Layers.h"

namespace game {

void NameGameLayers() {
  qf::Layers::SetName(GameLayers::Ground, std::string(GameLayers::GroundName));
  qf::Layers::SetName(GameLayers::Player, std::string(GameLayers::PlayerName));
}

}  // namespace game
