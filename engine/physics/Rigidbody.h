#pragma once
// A simulated body on its object. The object's transform and the Bullet body stay in sync both
// ways: moving the transform teleports the body before the next step, and each step writes the
// body's placement back into the transform. The public fields take effect at the next step.

#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

class btRigidBody;
class btCompoundShape;
class btCollisionShape;

namespace qf {

class Collider;
class PhysicsWorld;

enum class CollisionDetectionMode { Discrete = 0, Continuous = 1 };

class Rigidbody : public Component {
 public:
  Rigidbody();
  ~Rigidbody() override;

  float mass = 1.0f;
  float drag = 0.0f;
  float angularDrag = 0.05f;
  bool isKinematic = false;
  bool useGravity = true;
  // Keeps the body upright: contacts never turn it (fighters).
  bool freezeRotation = false;
  CollisionDetectionMode collisionDetectionMode = CollisionDetectionMode::Discrete;

  Vec3 velocity() const;
  void SetVelocity(const Vec3& v);
  Vec3 angularVelocity() const;
  void SetAngularVelocity(const Vec3& v);
  Vec3 position() const;
  // Moves the body to the point during the next step: a kinematic body sweeps there and pushes
  // dynamic bodies on its way; a dynamic body is placed there.
  void MovePosition(const Vec3& target);
  void MoveRotation(const Quat& target);
  void AddForce(const Vec3& force);
  void AddImpulse(const Vec3& impulse);

  void OnEnable() override;
  void OnDisable() override;
  void Fields(FieldVisitor& v) override;

 private:
  friend class PhysicsWorld;
  struct Applied {
    float mass = -1.0f, drag = -1.0f, angularDrag = -1.0f;
    bool isKinematic = false, useGravity = true, freezeRotation = false;
    CollisionDetectionMode ccd = CollisionDetectionMode::Discrete;
    bool operator==(const Applied&) const = default;
  };
  Applied Wanted() const;

  PhysicsWorld* world_ = nullptr;
  std::unique_ptr<btRigidBody> body_;
  std::unique_ptr<btCompoundShape> compound_;
  std::unique_ptr<btCollisionShape> empty_;
  std::vector<Collider*> solids_;    // in compound order; registry of the world, cleared on removal
  std::vector<Collider*> triggers_;  // trigger colliders following this body
  Applied applied_;
  Vec3 pendingVelocity_{0.0f};
  Vec3 pendingAngularVelocity_{0.0f};
  std::optional<Vec3> movePosition_;
  std::optional<Quat> moveRotation_;
  Vec3 lastPosition_{0.0f};
  Quat lastRotation_ = IdentityQuat();
  // Placement of the Bullet body relative to the object: a body made of one convex collider uses
  // that shape directly (Bullet sweeps only convex shapes for continuous detection), centred on
  // the collider; a body of several colliders uses a compound shape at the object's origin.
  Vec3 offsetPosition_{0.0f};
  Quat offsetRotation_ = IdentityQuat();
  bool inBullet_ = false;
  bool warnedMass_ = false;
};

}  // namespace qf
