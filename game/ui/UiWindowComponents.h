#pragma once
// Registers the window manager and every window component with the registry, for object
// templates (called once at start-up). The battle HUD, the floating widgets and the lifebar
// container register with their own modules (RegisterHudComponents, RegisterOverlayComponents,
// RegisterCoreComponents).

namespace qf {
class ComponentRegistry;
}

namespace game {

void RegisterUiWindowComponents(qf::ComponentRegistry& registry);

}  // namespace game
