#pragma once
// Registers the navigation component types for templates: NavMeshSurface, NavMeshAgent.

namespace qf {
class ComponentRegistry;
void RegisterNavComponents(ComponentRegistry& registry);
}  // namespace qf
