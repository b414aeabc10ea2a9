#include "game/ai/FieldOfView.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/ai/TaskSupport.h"
#include "game/combat/EnemyC.h"
#include "game/core/GameLayers.h"
#include "game/core/StaticVariable.h"

namespace game::bt {

namespace {

constexpr std::string_view kFriendTag = "Friend";
constexpr float kLiftOfHeight = 0.2f;
constexpr std::uint32_t kSeenMask = 1u << GameLayers::Player;
constexpr std::uint32_t kSightMask = (1u << GameLayers::Ground) | kSeenMask;

qf::Vec3 TurnedAboutVertical(const qf::Vec3& v, float degrees) {
  return glm::angleAxis(glm::radians(degrees), qf::kUp) * v;
}

}  // namespace

qf::GameObject* ScanFieldOfView(EnemyC& owner, const FieldOfView& view) {
  if (view.viewAngleStep < 0) return nullptr;
  const qf::Transform& body = owner.transform();
  const qf::Vec3 lift(0.0f, kLiftOfHeight * owner.characterHeight, 0.0f);
  const qf::Vec3 origin = body.position() + lift;
  const qf::Vec3 leftEdge = TurnedAboutVertical(body.forward(), -view.viewAngle * 0.5f) * view.viewRadius;
  // No steps: the one ray along the left edge, without dividing by the step count.
  const float stepDegrees = view.viewAngleStep > 0 ? view.viewAngle / static_cast<float>(view.viewAngleStep) : 0.0f;
  qf::PhysicsWorld& physics = qf::Physics::World();
  // Only a ray that passes through the bounds of something on the layer "Player" can find it, and
  // every ray stays within viewRadius of the origin: the rays that pass nothing of the kind are not
  // cast (with nothing of the kind that near, none is).
  static std::vector<qf::Bounds> seeable;  // kept from scan to scan: scans run on the main thread only
  seeable.clear();
  const qf::Vec3 reach(view.viewRadius);
  physics.BoundsInBoxAsOfLastStep({origin - reach, origin + reach}, kSeenMask, qf::QueryTriggers::Ignore, seeable);
  if (seeable.empty()) return nullptr;

  std::vector<qf::GameObject*> friends;
  for (int k = 0; k <= view.viewAngleStep; ++k) {
    const qf::Vec3 direction = TurnedAboutVertical(leftEdge, static_cast<float>(k) * stepDegrees) + lift;
    const qf::Vec3 end = origin + glm::normalize(direction) * view.viewRadius;
    if (std::none_of(seeable.begin(), seeable.end(),
                     [&](const qf::Bounds& b) { return b.IntersectsSegment(origin, end); }))
      continue;
    qf::RaycastHit hit;
    if (!physics.RaycastAsOfLastStep(origin, direction, hit, view.viewRadius, kSightMask, qf::QueryTriggers::Ignore))
      continue;
    qf::Transform* seen = hit.transform();
    if (!seen) continue;
    qf::GameObject* object = seen->gameObject();
    if (object->tag == StaticVariable::PlayerTag) {
      owner.opponent = object;
      return object;
    }
    if (object->tag == kFriendTag && std::find(friends.begin(), friends.end(), object) == friends.end())
      friends.push_back(object);
  }

  qf::GameObject* farthest = nullptr;
  float farthestDistance = -1.0f;
  for (qf::GameObject* f : friends) {
    const float d = GroundDistance(f->transform().position(), body.position());
    if (d > farthestDistance) farthest = f, farthestDistance = d;
  }
  if (farthest) owner.opponent = farthest;
  return farthest;
}

}  // namespace game::bt
