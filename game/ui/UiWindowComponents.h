#pragma once
// Registers the window manager, every window and widget component of the interface, the lifebars
// and the floating numbers with the registry, for object templates (called once at start-up).

namespace qf {
class ComponentRegistry;
}

namespace game {

void RegisterUiWindowComponents(qf::ComponentRegistry& registry);

}  // namespace game
