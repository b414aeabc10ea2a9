/*
 * Registers a shape with the PhysicsWorld while its component is enabled and supplies the
 * placement that world needs. ShapeSignature boils the shape's inputs down to one number, so a
 * change shows by comparing it, and Positive guards the sizes of derived shapes.
 */
#include "engine/physics/Collider.h"

#include <btBulletDynamicsCommon.h>

#include <cstring>
#include <functional>

#include "engine/core/Engine.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/physics/PhysicsWorld.h"

namespace qf {

namespace {
constexpr float kMinimumExtent = 1e-3f;
}

Collider::Collider() = default;

Collider::~Collider() {
  // Normally gone in OnDisable; never call back from a destructor.
  if (world_) world_->RemoveCollider(*this, false);
}

const std::string& Collider::tag() const {
  return gameObject()->tag;
}

int Collider::layer() const {
  return gameObject()->layer;
}

Vec3 Collider::WorldCenter() const {
  return transform().TransformPoint(center);
}

Quat Collider::WorldRotation() const {
  return transform().rotation();
}

void Collider::OnEnable() {
  gameObject()->scene().engine().Service<PhysicsWorld>().AddCollider(*this);
}

void Collider::OnDisable() {
  if (world_) world_->RemoveCollider(*this);
}

void Collider::Fields(FieldVisitor& v) {
  v("isTrigger", isTrigger);
  v("center", center);
}

// Covers only centre, world scale and trigger flag; a shape with sizes of its own has to mix them
// in by overriding this.
std::size_t Collider::ShapeSignature() const {
  // Hash of the raw bits: any change of a field or of the world scale gives a new shape.
  const Vec3 scale = transform().lossyScale();
  float values[7] = {center.x, center.y, center.z, scale.x, scale.y, scale.z, isTrigger ? 1.0f : 0.0f};
  std::size_t h = 1469598103934665603ull;
  for (float f : values) {
    std::uint32_t bits;
    std::memcpy(&bits, &f, sizeof bits);
    // Multiplying after each xor makes the order count, so centres (1, 0, 0) and (0, 1, 0) differ.
    h = (h ^ bits) * 1099511628211ull;
  }
  return h;
}

float Collider::Positive(float value, const char* what) const {
  // NaN fails this test too and ends up at the minimum, as does 0, which becomes 0.001.
  if (value >= kMinimumExtent) return value;
  if (!warned_) {
    warned_ = true;
    log::Warningf("Collider on \"{}\" has a {} of {}; using {} instead", gameObject()->name, what, value,
                  kMinimumExtent);
  }
  return kMinimumExtent;
}

}  // namespace qf
