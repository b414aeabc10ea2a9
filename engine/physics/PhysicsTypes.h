#pragma once
// Plain results of the physics world: contact points, collisions and ray-cast hits.

#include <cstdint>
#include <limits>
#include <vector>

#include "engine/core/Math.h"

namespace qf {

class Collider;
class Rigidbody;
class GameObject;
class Transform;

inline constexpr std::uint32_t kAllLayers = 0xffffffffu;
inline constexpr float kInfinity = std::numeric_limits<float>::infinity();

// Whether a query reports trigger colliders.
enum class QueryTriggers { Collide, Ignore };

struct ContactPoint {
  Vec3 point{0.0f};
  // Points from the other collider towards this one.
  Vec3 normal{0.0f};
  // Negative while the shapes overlap.
  float separation = 0.0f;
  Collider* thisCollider = nullptr;
  Collider* otherCollider = nullptr;
};

// What a component receives in OnCollisionEnter/Stay/Exit: the other side and the contact points
// (none on exit). Valid only during the call.
struct Collision {
  Collider* collider = nullptr;
  Rigidbody* rigidbody = nullptr;
  GameObject* gameObject = nullptr;  // the other collider's object
  Transform* transform = nullptr;    // of the other body, or of the collider without one
  // Velocity of the other side relative to this one.
  Vec3 relativeVelocity{0.0f};
  std::vector<ContactPoint> contacts;
};

// An axis-aligned box in world space.
struct Bounds {
  Vec3 min{0.0f};
  Vec3 max{0.0f};
  // Whether the segment from start to end passes through the box (touching counts).
  bool IntersectsSegment(const Vec3& start, const Vec3& end) const;
};

struct RaycastHit {
  Collider* collider = nullptr;
  Vec3 point{0.0f};
  Vec3 normal{0.0f};
  float distance = 0.0f;
  Rigidbody* rigidbody() const;
  // Of the hit collider's body, or of the collider without one.
  Transform* transform() const;
};

}  // namespace qf
