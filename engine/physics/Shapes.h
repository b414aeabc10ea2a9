#pragma once
// The three collider shapes. Sizes are in the object's local space and scaled by its world scale.

#include "engine/physics/Collider.h"

namespace qf {

class BoxCollider : public Collider {
 public:
  Vec3 size{1.0f};
  void Fields(FieldVisitor& v) override;
  std::unique_ptr<btCollisionShape> MakeShape() const override;
  std::size_t ShapeSignature() const override;
  // World-space corners of the box, for the navigation-mesh builder.
  void WorldCorners(Vec3 (&corners)[8]) const;
};

class SphereCollider : public Collider {
 public:
  float radius = 0.5f;
  void Fields(FieldVisitor& v) override;
  std::unique_ptr<btCollisionShape> MakeShape() const override;
  std::size_t ShapeSignature() const override;
};

// A capsule along `direction` (0 x, 1 y, 2 z). `height` is the whole length including the caps;
// a height below 2 × radius leaves a sphere of the radius (a dead fighter's capsule shrunk to 0).
class CapsuleCollider : public Collider {
 public:
  float radius = 0.5f;
  float height = 2.0f;
  int direction = 1;
  void Fields(FieldVisitor& v) override;
  std::unique_ptr<btCollisionShape> MakeShape() const override;
  std::size_t ShapeSignature() const override;
};

}  // namespace qf
