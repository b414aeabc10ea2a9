#pragma once
// Registers the animation component types with the component registry (called at start-up).

namespace qf {

class ComponentRegistry;

void RegisterAnimComponents(ComponentRegistry& registry);

}  // namespace qf
