#pragma once
// Base of the collision shapes. A collider belongs to the nearest enabled Rigidbody on its object
// or above it; without one it is static. Solid colliders of a body form the body's shape; trigger
// colliders of a body follow it as separate overlap volumes. Field changes (centre, size, radius,
// height, isTrigger) take effect at the next physics step.

#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

class btCollisionShape;
class btCollisionObject;

namespace qf {

class PhysicsWorld;
class Rigidbody;

class Collider : public Component {
 public:
  Collider();
  ~Collider() override;

  bool isTrigger = false;
  Vec3 center{0.0f};

  // The body this collider is part of, or null for a static collider.
  Rigidbody* attachedRigidbody() const { return body_; }
  // In the physics world (enabled on an active object).
  bool registered() const { return world_ != nullptr; }
  const std::string& tag() const;
  int layer() const;
  // World placement of the shape: the object's rotation and its transformed centre.
  Vec3 WorldCenter() const;
  Quat WorldRotation() const;

  void OnEnable() override;
  void OnDisable() override;
  void Fields(FieldVisitor& v) override;

  // Used by the physics world.
  // A Bullet shape for the current fields and object scale; a degenerate size is clamped with a
  // warning so that Bullet never sees a zero or negative extent.
  virtual std::unique_ptr<btCollisionShape> MakeShape() const = 0;
  // A value that changes whenever the shape fields or the trigger flag change.
  virtual std::size_t ShapeSignature() const;

 protected:
  // Clamps a size to a small positive minimum, warning once per collider.
  float Positive(float value, const char* what) const;

 private:
  friend class PhysicsWorld;
  friend class Rigidbody;
  PhysicsWorld* world_ = nullptr;  // set while registered
  Rigidbody* body_ = nullptr;      // the body it is part of, while registered
  std::unique_ptr<btCollisionShape> shape_;
  std::unique_ptr<btCollisionObject> object_;  // own Bullet object when static or a body's trigger
  std::size_t appliedSignature_ = 0;
  Vec3 lastPosition_{0.0f};
  Quat lastRotation_ = IdentityQuat();
  mutable bool warned_ = false;
};

}  // namespace qf
