#pragma once
// Registers the components of the game core with the registry (called once at start-up).

namespace qf {
class ComponentRegistry;
}

namespace game {

void RegisterCoreComponents(qf::ComponentRegistry& registry);

}  // namespace game
