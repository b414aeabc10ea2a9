/*
 * Turns collider fields and the object's world scale into Bullet shapes, whose dimensions
 * therefore have the scale baked in. Each MakeShape builds a new shape owned by the caller, and
 * the matching ShapeSignature hashes the fields that shape depends on. A new field that alters a
 * shape must go into both.
 */
#include "engine/physics/Shapes.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"

namespace qf {

namespace {
// Hashes the exact bits of the float, so 0.0 and -0.0 count as different values.
std::size_t Mix(std::size_t h, float f) {
  std::uint32_t bits;
  std::memcpy(&bits, &f, sizeof bits);
  return (h ^ bits) * 1099511628211ull;
}

// Bullet's default margin of 0.04 must stay below the smallest half extent of a convex shape.
void FitMargin(btCollisionShape& shape, float smallestHalfExtent) {
  // A half extent of 0.1 gets a margin of 0.025; from 0.16 upwards the margin stays at 0.04.
  shape.setMargin(std::min(0.04f, smallestHalfExtent * 0.25f));
}
}  // namespace

void BoxCollider::Fields(FieldVisitor& v) {
  Collider::Fields(v);
  v("size", size);
}

std::unique_ptr<btCollisionShape> BoxCollider::MakeShape() const {
  // A mirrored object has negative scale, but Bullet needs positive extents: size 1 at scale -2
  // gives a half extent of 1.
  const Vec3 s = glm::abs(size * transform().lossyScale());
  const Vec3 half(Positive(s.x, "size.x") * 0.5f, Positive(s.y, "size.y") * 0.5f, Positive(s.z, "size.z") * 0.5f);
  auto shape = std::make_unique<btBoxShape>(btVector3(half.x, half.y, half.z));
  // btBoxShape::setMargin keeps the outer size.
  FitMargin(*shape, std::min({half.x, half.y, half.z}));
  return shape;
}

std::size_t BoxCollider::ShapeSignature() const {
  return Mix(Mix(Mix(Collider::ShapeSignature(), size.x), size.y), size.z);
}

void BoxCollider::WorldCorners(Vec3 (&corners)[8]) const {
  const Vec3 h = size * 0.5f;
  int i = 0;
  // z varies fastest and x slowest, so corner 1 is (-, -, +) and corner 4 is (+, -, -).
  for (int x = -1; x <= 1; x += 2)
    for (int y = -1; y <= 1; y += 2)
      for (int z = -1; z <= 1; z += 2)
        corners[i++] = transform().TransformPoint(center + Vec3(h.x * float(x), h.y * float(y), h.z * float(z)));
}

void SphereCollider::Fields(FieldVisitor& v) {
  Collider::Fields(v);
  v("radius", radius);
}

std::unique_ptr<btCollisionShape> SphereCollider::MakeShape() const {
  const Vec3 s = glm::abs(transform().lossyScale());
  // A Bullet sphere cannot be stretched, so the largest axis decides: radius 0.5 at scale (1, 2,
  // 3) gives 1.5.
  return std::make_unique<btSphereShape>(Positive(radius * std::max({s.x, s.y, s.z}), "radius"));
}

std::size_t SphereCollider::ShapeSignature() const {
  return Mix(Collider::ShapeSignature(), radius);
}

void CapsuleCollider::Fields(FieldVisitor& v) {
  Collider::Fields(v);
  v("radius", radius);
  v("height", height);
  v("direction", direction);
}

std::unique_ptr<btCollisionShape> CapsuleCollider::MakeShape() const {
  const Vec3 s = glm::abs(transform().lossyScale());
  const int axis = std::clamp(direction, 0, 2);
  // The length follows the scale of the capsule's own axis, the radius the larger of the other
  // two. Radius 0.5 and height 2 along y at scale (1, 2, 3) give a radius of 1.5 and a cylinder of
  // 4 - 3 = 1.
  const float along = s[axis];
  const float across = std::max(s[(axis + 1) % 3], s[(axis + 2) % 3]);
  const float r = Positive(radius * across, "radius");
  // Height 0 is a legitimate setting (a shrunk corpse); only the cylinder part between the caps
  // goes to Bullet.
  const float cylinder = std::max(0.0f, height * along - 2.0f * r);
  if (axis == 0) return std::make_unique<btCapsuleShapeX>(r, cylinder);
  if (axis == 2) return std::make_unique<btCapsuleShapeZ>(r, cylinder);
  return std::make_unique<btCapsuleShape>(r, cylinder);
}

std::size_t CapsuleCollider::ShapeSignature() const {
  return Mix(Mix(Mix(Collider::ShapeSignature(), radius), height), float(direction));
}

}  // namespace qf
