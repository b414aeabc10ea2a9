#pragma once
// Registers the renderer's component types by name (for templates and inspection).

namespace qf {
class ComponentRegistry;
void RegisterRenderComponents(ComponentRegistry& registry);
}  // namespace qf
