/*
 * Ties four HUD component types, the minimap among them, to their class names in the registry, so
 * each can be found by name.
 */
#include "game/hud/HudComponents.h"

#include "engine/resources/ComponentRegistry.h"
#include "game/hud/ChangAn.h"
#include "game/hud/FightPanel.h"
#include "game/hud/MiniMap.h"
#include "game/hud/Rocker.h"

namespace game {

void RegisterHudComponents(qf::ComponentRegistry& registry) {
  registry.Register<ChangAn>("ChangAn");
  registry.Register<FightPanel>("FightPanel");
  registry.Register<MiniMap>("MiniMap");
  registry.Register<Rocker>("Rocker");
}

}  // namespace game
