/*
 * Puts the surface and agent component types into the caller's registry, each under a fixed name
 * string.
 */
#include "engine/nav/NavComponents.h"

#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/resources/ComponentRegistry.h"

namespace qf {

void RegisterNavComponents(ComponentRegistry& registry) {
  registry.Register<NavMeshSurface>("NavMeshSurface");
  registry.Register<NavMeshAgent>("NavMeshAgent");
}

}  // namespace qf
