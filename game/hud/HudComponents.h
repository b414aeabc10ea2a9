#pragma once

namespace qf {
class ComponentRegistry;
}

namespace game {

// The battle HUD: FightPanel, Rocker, ChangAn.
void RegisterHudComponents(qf::ComponentRegistry& registry);

}  // namespace game
