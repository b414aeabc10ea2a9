#pragma once
// The engine's physics service: a Bullet dynamics world stepped once per fixed step of the engine
// loop (stepSimulation(dt, 0): the engine runs the fixed-step accumulator itself), followed by the
// contact callbacks. Reached as Engine::Service<PhysicsWorld>().

#include <array>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Math.h"
#include "engine/physics/ContactTracker.h"
#include "engine/physics/PhysicsTypes.h"

class btDefaultCollisionConfiguration;
class btCollisionDispatcher;
class btBroadphaseInterface;
class btSequentialImpulseConstraintSolver;
class btDiscreteDynamicsWorld;
class btCollisionObject;
class btOverlapFilterCallback;
class btTransform;

namespace qf {

class Collider;
class Rigidbody;

class PhysicsWorld : public EngineSystem {
 public:
  explicit PhysicsWorld(Engine& engine);
  ~PhysicsWorld() override;

  void OnFixedStep(float fixedDeltaTime) override;
  // One step: read moved transforms, simulate, write bodies back, deliver contacts.
  void Step(float dt);

  Vec3 gravity() const { return gravity_; }
  void SetGravity(const Vec3& g);

  // The collision matrix over the 32 layers of Layers (all pairs collide at first).
  void IgnoreLayerCollision(int a, int b, bool ignore = true);
  void IgnoreLayerCollision(std::string_view a, std::string_view b, bool ignore = true);
  bool GetIgnoreLayerCollision(int a, int b) const;
  bool LayersCollide(int a, int b) const;

  // First hit along the ray within maxDistance on the layers of the mask. Queries first bring the
  // Bullet world up to date with moved transforms and changed collider fields.
  bool Raycast(const Vec3& origin, const Vec3& direction, RaycastHit& hit, float maxDistance = kInfinity,
               std::uint32_t layerMask = kAllLayers, QueryTriggers triggers = QueryTriggers::Collide);
  // First hit on the segment from start to end.
  bool Linecast(const Vec3& start, const Vec3& end, RaycastHit& hit, std::uint32_t layerMask = kAllLayers,
                QueryTriggers triggers = QueryTriggers::Collide);
  // The same ray cast against the world as the last physics step (or synchronising query) left it:
  // nothing is brought up to date first, so a query costs only its cast. For the many rays of sight
  // checks each frame, which may lag one step behind objects moved since.
  bool RaycastAsOfLastStep(const Vec3& origin, const Vec3& direction, RaycastHit& hit, float maxDistance,
                           std::uint32_t layerMask = kAllLayers, QueryTriggers triggers = QueryTriggers::Collide);
  // The bounds of the colliders on the layers of the mask that overlap the box, as of the last
  // physics step (appended to `found`; a body's solid colliders share one). Bounds are boxes round
  // the shapes: a ray that misses every one of them cannot hit such a collider.
  void BoundsInBoxAsOfLastStep(const Bounds& box, std::uint32_t layerMask, QueryTriggers triggers,
                               std::vector<Bounds>& found);

  std::size_t BodyCount() const { return bodies_.size(); }
  std::size_t ContactPairCount() const { return contacts_.PairCount(); }

  // Registration by the components (OnEnable/OnDisable).
  void AddCollider(Collider& c);
  // With notify the collider's contacts end with exit calls.
  void RemoveCollider(Collider& c, bool notify = true);
  void AddBody(Rigidbody& b);
  void RemoveBody(Rigidbody& b);

  // Pair filter of the broadphase.
  bool ShouldPair(const btCollisionObject& a, const btCollisionObject& b) const;

 private:
  struct Owner {
    Collider* collider = nullptr;  // null for a body's own Bullet object
    Rigidbody* body = nullptr;
  };
  static Owner OwnerOf(const btCollisionObject& o);
  static Collider* ColliderAt(const Owner& owner, int childIndex);
  // The Bullet placement of a body whose object stands at position and rotation.
  static btTransform BodyPose(const Rigidbody& b, const Vec3& position, const Quat& rotation);
  int LayerOf(const Owner& owner) const;
  // Whether a Bullet object holds a collider a query of this mask can report.
  static bool OnLayers(const Owner& owner, std::uint32_t layerMask, bool ignoreTriggers);
  bool CastRay(const Vec3& start, const Vec3& end, RaycastHit& hit, std::uint32_t layerMask, QueryTriggers triggers);

  Rigidbody* FindBodyFor(Collider& c) const;
  void Attach(Collider& c);
  void Detach(Collider& c);
  void AddStandalone(Collider& c);
  void RemoveStandalone(Collider& c);
  void RebuildBody(Rigidbody& b);
  void ApplyBodySettings(Rigidbody& b);
  void ReAddBody(Rigidbody& b);
  void SyncIn();
  void SyncOut();
  std::vector<ContactTracker::Touch> CollectTouches() const;

  Engine& engine_;
  Vec3 gravity_{0.0f, -9.81f, 0.0f};
  std::array<std::uint32_t, 32> matrix_;
  std::unique_ptr<btDefaultCollisionConfiguration> config_;
  std::unique_ptr<btCollisionDispatcher> dispatcher_;
  std::unique_ptr<btBroadphaseInterface> broadphase_;
  std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
  std::unique_ptr<btDiscreteDynamicsWorld> world_;
  std::unique_ptr<btOverlapFilterCallback> filter_;
  std::vector<Rigidbody*> bodies_;     // registry; entries removed in OnDisable
  std::vector<Collider*> standalone_;  // static colliders and body triggers
  std::vector<Collider*> colliders_;   // every registered collider
  ContactTracker contacts_;
};

// Shortcuts to the running engine's physics world.
struct Physics {
  static PhysicsWorld& World();
  static bool Raycast(const Vec3& origin, const Vec3& direction, RaycastHit& hit, float maxDistance = kInfinity,
                      std::uint32_t layerMask = kAllLayers, QueryTriggers triggers = QueryTriggers::Collide);
  static bool Linecast(const Vec3& start, const Vec3& end, RaycastHit& hit, std::uint32_t layerMask = kAllLayers,
                       QueryTriggers triggers = QueryTriggers::Collide);
  static void IgnoreLayerCollision(int a, int b, bool ignore = true);
};

}  // namespace qf
