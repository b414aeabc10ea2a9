#pragma once
// Registers the physics component types for templates: Rigidbody, BoxCollider, CapsuleCollider,
// SphereCollider.

namespace qf {
class ComponentRegistry;
void RegisterPhysicsComponents(ComponentRegistry& registry);
}  // namespace qf
