/*
 * Enters the rigid body and the three collider shapes in the component registry, each under a
 * string equal to its class name.
 */
#include "engine/physics/PhysicsComponents.h"

#include "engine/physics/Rigidbody.h"
#include "engine/physics/Shapes.h"
#include "engine/resources/ComponentRegistry.h"

namespace qf {

void RegisterPhysicsComponents(ComponentRegistry& registry) {
  registry.Register<Rigidbody>("Rigidbody");
  registry.Register<BoxCollider>("BoxCollider");
  registry.Register<CapsuleCollider>("CapsuleCollider");
  registry.Register<SphereCollider>("SphereCollider");
}

}  // namespace qf
