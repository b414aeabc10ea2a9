/*
 * Holds what is asked of a body and hands it to Bullet once a Bullet body exists. Velocities are
 * also kept as pending values, so they can be set and read back before body_ is made, while forces
 * and impulses are dropped without one. MovePosition and MoveRotation only record a target, and
 * Wanted packs the public fields into a snapshot that can be compared.
 */
#include "engine/physics/Rigidbody.h"

#include <btBulletDynamicsCommon.h>

#include "engine/core/Engine.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"

namespace qf {

Rigidbody::Rigidbody() = default;

Rigidbody::~Rigidbody() {
  if (world_) world_->RemoveBody(*this);
}

Rigidbody::Applied Rigidbody::Wanted() const {
  return Applied{mass, drag, angularDrag, isKinematic, useGravity, freezeRotation, collisionDetectionMode};
}

Vec3 Rigidbody::velocity() const {
  return body_ ? ToVec3(body_->getLinearVelocity()) : pendingVelocity_;
}

void Rigidbody::SetVelocity(const Vec3& v) {
  pendingVelocity_ = v;
  if (!body_) return;
  body_->setLinearVelocity(ToBt(v));
  // A body Bullet has put to sleep would ignore the new velocity until something woke it.
  body_->activate(true);
}

Vec3 Rigidbody::angularVelocity() const {
  return body_ ? ToVec3(body_->getAngularVelocity()) : pendingAngularVelocity_;
}

void Rigidbody::SetAngularVelocity(const Vec3& v) {
  pendingAngularVelocity_ = v;
  if (!body_) return;
  body_->setAngularVelocity(ToBt(v));
  body_->activate(true);
}

// Undoes the body's offset from its object: the offset rotation comes off first, because
// offsetPosition_ is in the object's axes. With no rotation, an offset of (0, 1, 0) and a body at
// (2, 3, 0) give (2, 2, 0).
Vec3 Rigidbody::position() const {
  if (!body_) return transform().position();
  const btTransform& t = body_->getWorldTransform();
  const Quat objectRotation = ToQuat(t.getRotation()) * glm::inverse(offsetRotation_);
  return ToVec3(t.getOrigin()) - objectRotation * offsetPosition_;
}

void Rigidbody::MovePosition(const Vec3& target) {
  movePosition_ = target;
}

void Rigidbody::MoveRotation(const Quat& target) {
  moveRotation_ = glm::normalize(target);
}

void Rigidbody::AddForce(const Vec3& force) {
  if (!body_ || isKinematic) return;
  body_->applyCentralForce(ToBt(force));
  body_->activate(true);
}

void Rigidbody::AddImpulse(const Vec3& impulse) {
  if (!body_ || isKinematic) return;
  body_->applyCentralImpulse(ToBt(impulse));
  body_->activate(true);
}

void Rigidbody::OnEnable() {
  gameObject()->scene().engine().Service<PhysicsWorld>().AddBody(*this);
}

void Rigidbody::OnDisable() {
  if (world_) world_->RemoveBody(*this);
}

void Rigidbody::Fields(FieldVisitor& v) {
  v("mass", mass);
  v("drag", drag);
  v("angularDrag", angularDrag);
  v("isKinematic", isKinematic);
  v("useGravity", useGravity);
  v("freezeRotation", freezeRotation);
  v("collisionDetectionMode", collisionDetectionMode);
}

}  // namespace qf
