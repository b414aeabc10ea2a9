/*
 * Runs a Bullet simulation behind the engine's bodies and colliders and answers ray and box
 * queries against it. A step copies transforms and changed settings into Bullet, simulates, copies
 * the body poses back and then hands the touching points to the contact tracker. Solid colliders
 * under a body are merged into that body's shape, while triggers and colliders without a body get
 * a collision object of their own. Each Bullet object carries a user pointer and index that lead
 * back to its component; pair filtering, contact collection and queries rely on them.
 */
#include "engine/physics/PhysicsWorld.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <functional>

#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace qf {

namespace {
// Bullet keeps manifold points up to its breaking threshold apart; a solid contact counts while
// the shapes are this close, a trigger only while they overlap.
constexpr float kTouchDistance = 0.01f;
// Rays are cut to this length, so an infinite maxDistance still gives a finite end point.
constexpr float kLongestRay = 1.0e5f;
// User index of a Bullet object that is a body (its user pointer is the Rigidbody).
constexpr int kBodyObject = 1;

// The clamp keeps the shift in range: layer -3 counts as layer 0, and one past the end as the last
// layer.
std::uint32_t LayerBit(int layer) {
  return 1u << static_cast<unsigned>(std::clamp(layer, 0, Layers::kCount - 1));
}

// Bullet asks this before it adds a pair to its overlap cache. A pair already in the cache is not
// dropped when the answer changes, so a change of rules has to re-add the objects.
struct PairFilter : btOverlapFilterCallback {
  explicit PairFilter(const PhysicsWorld& w) : world(w) {}
  bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
    return world.ShouldPair(*static_cast<const btCollisionObject*>(p0->m_clientObject),
                            *static_cast<const btCollisionObject*>(p1->m_clientObject));
  }
  const PhysicsWorld& world;
};

// Exact comparison works because the stored pose was read from the same component, so an object
// nobody moved gives equal floats.
bool SamePose(const Vec3& p0, const Quat& r0, const Vec3& p1, const Quat& r1) {
  return p0 == p1 && r0 == r1;
}
}  // namespace

// The Bullet placement of a body whose object stands at position and rotation.
btTransform PhysicsWorld::BodyPose(const Rigidbody& b, const Vec3& position, const Quat& rotation) {
  // The offset is turned with the object: at (5,0,0), rotated 90 degrees about y, an offset of
  // (1,0,0) puts the body at (5,0,-1). SyncOut and SyncIn undo this same formula, so the three
  // must change together.
  return ToBt(position + rotation * b.offsetPosition_, rotation * b.offsetRotation_);
}

// The Bullet world only borrows the dispatcher, broadphase, solver, configuration and filter, so
// they have to be built before it and outlive it.
PhysicsWorld::PhysicsWorld(Engine& engine)
    : engine_(engine),
      config_(std::make_unique<btDefaultCollisionConfiguration>()),
      dispatcher_(std::make_unique<btCollisionDispatcher>(config_.get())),
      broadphase_(std::make_unique<btDbvtBroadphase>()),
      solver_(std::make_unique<btSequentialImpulseConstraintSolver>()),
      world_(std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(),
                                                       config_.get())),
      filter_(std::make_unique<PairFilter>(*this)) {
  // All layers collide until IgnoreLayerCollision clears bits.
  matrix_.fill(kAllLayers);
  world_->setGravity(ToBt(gravity_));
  world_->getPairCache()->setOverlapFilterCallback(filter_.get());
}

PhysicsWorld::~PhysicsWorld() {
  // Components normally leave in OnDisable; whatever is left lets go of its Bullet objects here.
  for (Collider* c : std::vector<Collider*>(colliders_)) RemoveCollider(*c, false);
  // The colliders are detached by now, so RemoveBody has no members to attach again. Both loops
  // walk copies because each removal erases from the original list.
  for (Rigidbody* b : std::vector<Rigidbody*>(bodies_)) RemoveBody(*b);
}

void PhysicsWorld::OnFixedStep(float fixedDeltaTime) {
  Step(fixedDeltaTime);
}

void PhysicsWorld::Step(float dt) {
  if (dt <= 0.0f) return;
  SyncIn();
  // With 0 substeps Bullet takes a single step of exactly dt instead of dividing the time into
  // fixed steps of its own.
  world_->stepSimulation(dt, 0);
  SyncOut();
  // Comes last so that callbacks see the transforms of this step. The touches are copied out of
  // Bullet before the first callback runs, so a callback that removes a collider does not disturb
  // the walk over the manifolds.
  contacts_.Dispatch(CollectTouches());
}

void PhysicsWorld::SetGravity(const Vec3& g) {
  // Kept here too, because ApplyBodySettings hands it to bodies whose gravity is switched on
  // later.
  gravity_ = g;
  world_->setGravity(ToBt(g));
  for (Rigidbody* b : bodies_)
    if (b->applied_.useGravity) b->body_->setGravity(ToBt(g));
}

// ---- layers

void PhysicsWorld::IgnoreLayerCollision(int a, int b, bool ignore) {
  // Rejected rather than clamped, since LayerBit would otherwise change the first or last layer in
  // place of the bad one.
  if (a < 0 || a >= Layers::kCount || b < 0 || b >= Layers::kCount) {
    log::Warningf("IgnoreLayerCollision: layer {} or {} is outside 0..31", a, b);
    return;
  }
  // The matrix stays symmetric, so LayersCollide needs to read one row only. Ignoring layers 2 and
  // 5 clears bit 5 (0x20) in row 2 and bit 2 (0x04) in row 5.
  if (ignore) {
    matrix_[size_t(a)] &= ~LayerBit(b);
    matrix_[size_t(b)] &= ~LayerBit(a);
  } else {
    matrix_[size_t(a)] |= LayerBit(b);
    matrix_[size_t(b)] |= LayerBit(a);
  }
  // Existing pairs are filtered again: re-add everything to the broadphase.
  for (Rigidbody* body : bodies_) ReAddBody(*body);
  // A copy, because the two calls below erase from and append to standalone_. Only the collision
  // object is replaced; the shape and the link to the body stay.
  for (Collider* c : std::vector<Collider*>(standalone_)) {
    RemoveStandalone(*c);
    AddStandalone(*c);
  }
}

void PhysicsWorld::IgnoreLayerCollision(std::string_view a, std::string_view b, bool ignore) {
  const int la = Layers::NameToLayer(a), lb = Layers::NameToLayer(b);
  if (la < 0 || lb < 0) {
    log::Warningf("IgnoreLayerCollision: unknown layer \"{}\" or \"{}\"", a, b);
    return;
  }
  IgnoreLayerCollision(la, lb, ignore);
}

bool PhysicsWorld::GetIgnoreLayerCollision(int a, int b) const {
  return !LayersCollide(a, b);
}

bool PhysicsWorld::LayersCollide(int a, int b) const {
  return (matrix_[size_t(std::clamp(a, 0, Layers::kCount - 1))] & LayerBit(b)) != 0;
}

// ---- ownership of Bullet objects

PhysicsWorld::Owner PhysicsWorld::OwnerOf(const btCollisionObject& o) {
  // A body object names no collider, since its shape may hold several; ColliderAt picks one by
  // child index. A standalone object gives its collider and the body above it, if there is one,
  // which lets ShouldPair keep a trigger from meeting its own body.
  if (o.getUserIndex() == kBodyObject) return Owner{nullptr, static_cast<Rigidbody*>(o.getUserPointer())};
  auto* c = static_cast<Collider*>(o.getUserPointer());
  return Owner{c, c ? c->body_ : nullptr};
}

Collider* PhysicsWorld::ColliderAt(const Owner& owner, int childIndex) {
  if (owner.collider) return owner.collider;
  if (!owner.body) return nullptr;
  const auto& solids = owner.body->solids_;
  if (solids.empty()) return nullptr;
  // Child indices follow the order of solids_, because RebuildBody adds the shapes in that order.
  // With three solids, index 2 gives the third; -1, as for a lone convex shape, falls through to
  // the first.
  if (childIndex >= 0 && childIndex < int(solids.size())) return solids[size_t(childIndex)];
  return solids.front();
}

int PhysicsWorld::LayerOf(const Owner& owner) const {
  // For a body this is the layer of its own object, though its solids may sit on children with
  // other layers; CollectTouches checks the layer of each collider. The owner must have a collider
  // or a body.
  return owner.collider ? owner.collider->layer() : owner.body->gameObject()->layer;
}

bool PhysicsWorld::ShouldPair(const btCollisionObject& a, const btCollisionObject& b) const {
  const Owner oa = OwnerOf(a), ob = OwnerOf(b);
  // Two static colliders never meet, nor do two parts of one body.
  if (!oa.body && !ob.body) return false;
  if (oa.body == ob.body) return false;
  // A body without solid colliders only carries its triggers.
  if (!oa.collider && oa.body->solids_.empty()) return false;
  if (!ob.collider && ob.body->solids_.empty()) return false;
  if (!LayersCollide(LayerOf(oa), LayerOf(ob))) return false;
  const bool trigger = (oa.collider && oa.collider->isTrigger) || (ob.collider && ob.collider->isTrigger);
  // Returns before the test for a dynamic body, so a trigger also meets kinematic bodies, and a
  // trigger under a kinematic body meets static colliders.
  if (trigger) return true;
  // Solid contacts need at least one dynamic body.
  const bool dynamicA = !oa.collider && !oa.body->applied_.isKinematic;
  // Attach gives a solid an object of its own only when it has no body, so at this point only a
  // body object can be dynamic. Kinematic against static gives false, kinematic against dynamic
  // true.
  const bool dynamicB = !ob.collider && !ob.body->applied_.isKinematic;
  return dynamicA || dynamicB;
}

Rigidbody* PhysicsWorld::FindBodyFor(Collider& c) const {
  // Climbs from the collider's own object, so the nearest body wins. Bodies not registered in this
  // world are passed over, and the collider falls to one further up.
  for (const Transform* t = &c.transform(); t; t = t->parent())
    for (Rigidbody* b : t->gameObject()->GetComponents<Rigidbody>())
      if (b->world_ == this) return b;
  return nullptr;
}

// ---- colliders

void PhysicsWorld::AddCollider(Collider& c) {
  if (c.world_) return;
  c.world_ = this;
  colliders_.push_back(&c);
  Attach(c);
}

void PhysicsWorld::RemoveCollider(Collider& c, bool notify) {
  if (c.world_ != this) return;
  // Exits first, while the collider still knows its body, so the body's object hears them too.
  if (notify) contacts_.EndContactsOf(c);
  if (c.world_ != this) return;  // a callback removed it already
  Detach(c);
  std::erase(colliders_, &c);
  c.world_ = nullptr;
}

void PhysicsWorld::Attach(Collider& c) {
  c.body_ = FindBodyFor(c);
  c.shape_ = c.MakeShape();
  // SyncIn compares against this value to notice changed shape fields, so it has to be taken
  // together with the shape.
  c.appliedSignature_ = c.ShapeSignature();
  if (c.body_ && !c.isTrigger) {
    c.body_->solids_.push_back(&c);
    RebuildBody(*c.body_);
    return;
  }
  // A trigger is not part of the body's shape. It is listed so that RemoveBody can find it and
  // attach it elsewhere.
  if (c.body_) c.body_->triggers_.push_back(&c);
  AddStandalone(c);
}

void PhysicsWorld::Detach(Collider& c) {
  if (Rigidbody* b = c.body_) {
    std::erase(b->triggers_, &c);
    // Membership is looked up in the lists and not read from isTrigger, which may have changed
    // since Attach.
    if (std::find(b->solids_.begin(), b->solids_.end(), &c) != b->solids_.end()) {
      std::erase(b->solids_, &c);
      RebuildBody(*b);
    }
  }
  if (c.object_) RemoveStandalone(c);
  c.body_ = nullptr;
  // Freed last: until the body is rebuilt or the standalone object removed, Bullet still points at
  // this shape.
  c.shape_.reset();
}

void PhysicsWorld::AddStandalone(Collider& c) {
  auto object = std::make_unique<btCollisionObject>();
  object->setCollisionShape(c.shape_.get());
  object->setUserPointer(&c);
  object->setUserIndex(0);
  // Under a body the object is kinematic, since it moves along with the body; without one it is
  // static. The no-response flag below makes a trigger report contacts without pushing anything.
  int flags = c.body_ ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
  if (c.isTrigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
  object->setCollisionFlags(flags);
  // Bullet skips pairs in which both objects sleep, so this one is kept awake.
  object->setActivationState(DISABLE_DEACTIVATION);
  c.lastPosition_ = c.WorldCenter();
  c.lastRotation_ = c.WorldRotation();
  object->setWorldTransform(ToBt(c.lastPosition_, c.lastRotation_));
  // All group and mask bits are set so that Bullet's own group test lets rays through; layers are
  // decided in ShouldPair and OnLayers.
  world_->addCollisionObject(object.get(), btBroadphaseProxy::AllFilter, btBroadphaseProxy::AllFilter);
  c.object_ = std::move(object);
  standalone_.push_back(&c);
}

void PhysicsWorld::RemoveStandalone(Collider& c) {
  // The world holds a plain pointer to the object, so it must let go before the object is freed.
  world_->removeCollisionObject(c.object_.get());
  c.object_.reset();
  std::erase(standalone_, &c);
}

// ---- bodies

void PhysicsWorld::AddBody(Rigidbody& b) {
  if (b.world_) return;
  b.world_ = this;
  // A Bullet body needs a shape, so this one stands in while there are no solid colliders.
  b.empty_ = std::make_unique<btEmptyShape>();
  btRigidBody::btRigidBodyConstructionInfo info(0.0f, nullptr, b.empty_.get());
  b.body_ = std::make_unique<btRigidBody>(info);
  b.body_->setUserPointer(&b);
  b.body_->setUserIndex(kBodyObject);
  b.body_->setActivationState(DISABLE_DEACTIVATION);
  // Recorded so that the next SyncIn does not take the starting placement for a teleport.
  b.lastPosition_ = b.transform().position();
  b.lastRotation_ = b.transform().rotation();
  bodies_.push_back(&b);
  // Colliders already registered on this object or below now belong to the body.
  for (Collider* c : b.gameObject()->GetComponentsInChildren<Collider>())
    if (c->world_ == this && FindBodyFor(*c) == &b && c->body_ != &b) {
      // Detaching first makes a body further up drop the collider from its shape before this body
      // takes it over.
      Detach(*c);
      Attach(*c);
    }
  // Needed even without colliders, because this is what gives the body its shape, its settings and
  // its place in the world.
  RebuildBody(b);
  // RemoveBody stores the velocities in these fields, so a body that is removed and added again
  // goes on at its old speed.
  b.body_->setLinearVelocity(ToBt(b.pendingVelocity_));
  b.body_->setAngularVelocity(ToBt(b.pendingAngularVelocity_));
}

void PhysicsWorld::RemoveBody(Rigidbody& b) {
  if (b.world_ != this) return;
  b.pendingVelocity_ = ToVec3(b.body_->getLinearVelocity());
  b.pendingAngularVelocity_ = ToVec3(b.body_->getAngularVelocity());
  // A copy, because Detach edits both lists and the members are needed again at the end.
  std::vector<Collider*> members = b.solids_;
  members.insert(members.end(), b.triggers_.begin(), b.triggers_.end());
  for (Collider* c : members) Detach(*c);
  // Has to follow the Detach loop: taking out a solid rebuilds the body, which needs body_ and
  // puts it back into the world.
  if (b.inBullet_) world_->removeRigidBody(b.body_.get());
  b.inBullet_ = false;
  b.body_.reset();
  b.compound_.reset();
  b.empty_.reset();
  std::erase(bodies_, &b);
  // Cleared before the colliders are attached again, so that FindBodyFor passes this body over.
  b.world_ = nullptr;
  // The colliders stay: static, or part of a body further up.
  for (Collider* c : members)
    if (!c->gameObject()->IsDestroying()) Attach(*c);
}

void PhysicsWorld::RebuildBody(Rigidbody& b) {
  // The body is out of the world while its shape, offset and mass change. Putting it back at the
  // end has its pairs filtered anew, which matters because ShouldPair rejects a body without
  // solids.
  if (b.inBullet_) world_->removeRigidBody(b.body_.get());
  b.inBullet_ = false;
  const Vec3 origin = b.transform().position();
  const Quat rotation = b.transform().rotation();
  const Quat inverse = glm::inverse(rotation);
  b.compound_.reset();
  b.offsetPosition_ = Vec3(0.0f);
  b.offsetRotation_ = IdentityQuat();
  if (b.solids_.empty()) {
    b.body_->setCollisionShape(b.empty_.get());
  } else if (b.solids_.size() == 1 && b.solids_[0]->shape_->isConvex()) {
    // A lone convex shape is used without a compound. Bullet takes the body's origin as its centre
    // of mass, so the body sits at the collider's centre: a box centred 1 above an unrotated
    // object gives the offset (0,1,0).
    Collider& c = *b.solids_[0];
    b.offsetPosition_ = inverse * (c.WorldCenter() - origin);
    b.offsetRotation_ = inverse * c.WorldRotation();
    b.body_->setCollisionShape(c.shape_.get());
  } else {
    // Here the body keeps the object's own origin and the offset stays zero. The first argument
    // turns on a bounding-box tree over the children: off for 4 colliders, on from 5.
    b.compound_ = std::make_unique<btCompoundShape>(b.solids_.size() > 4, int(b.solids_.size()));
    for (Collider* c : b.solids_)
      b.compound_->addChildShape(ToBt(inverse * (c->WorldCenter() - origin), inverse * c->WorldRotation()),
                                 c->shape_.get());
    b.body_->setCollisionShape(b.compound_.get());
  }
  const btTransform pose = BodyPose(b, origin, rotation);
  b.body_->setWorldTransform(pose);
  // Bullet derives a kinematic body's velocity from the gap between this pose and the world
  // transform, so both are set to keep the change from counting as motion.
  b.body_->setInterpolationWorldTransform(pose);
  ApplyBodySettings(b);
  ReAddBody(b);
}

void PhysicsWorld::ApplyBodySettings(Rigidbody& b) {
  const Rigidbody::Applied wanted = b.Wanted();
  btRigidBody& body = *b.body_;
  float mass = 0.0f;
  if (!wanted.isKinematic) {
    mass = wanted.mass;
    // Written as a negation so that NaN is caught along with zero and negative masses. The warning
    // appears once per body.
    if (!(mass > 0.0f)) {
      if (!b.warnedMass_)
        log::Warningf("Rigidbody on \"{}\" has a mass of {}; using 0.001", b.gameObject()->name, wanted.mass);
      b.warnedMass_ = true;
      mass = 0.001f;
    }
  }
  btVector3 inertia(0, 0, 0);
  // Without solids the inertia stays zero, as the empty shape has no volume to compute one from;
  // Bullet then does not turn the body by torque.
  if (mass > 0.0f && !b.solids_.empty()) body.getCollisionShape()->calculateLocalInertia(mass, inertia);
  body.setMassProps(mass, inertia);
  // Comes after setMassProps, which marks a body of zero mass as static. Left in place, that mark
  // would make a kinematic body count as static too.
  int flags =
      body.getCollisionFlags() & ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT);
  if (wanted.isKinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
  body.setCollisionFlags(flags);
  body.setAngularFactor(wanted.freezeRotation ? 0.0f : 1.0f);
  body.setDamping(std::clamp(wanted.drag, 0.0f, 1.0f), std::clamp(wanted.angularDrag, 0.0f, 1.0f));
  if (wanted.useGravity) {
    body.setFlags(body.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
    body.setGravity(ToBt(gravity_));
  } else {
    // Without this flag Bullet would give the body the world's gravity again whenever it is added
    // or the world's gravity changes.
    body.setFlags(body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
    body.setGravity(btVector3(0, 0, 0));
  }
  if (wanted.ccd == CollisionDetectionMode::Continuous && !b.solids_.empty()) {
    btVector3 centre;
    btScalar radius;
    body.getCollisionShape()->getBoundingSphere(centre, radius);
    // The sweep starts once the body moves more than half its bounding radius in a step: a radius
    // of 1 gives a threshold of 0.5 and a swept sphere of 0.4. A threshold of 0, as below, turns
    // it off.
    body.setCcdMotionThreshold(radius * 0.5f);
    body.setCcdSweptSphereRadius(radius * 0.4f);
  } else {
    body.setCcdMotionThreshold(0.0f);
  }
  body.updateInertiaTensor();
  // Compared before applied_ is overwritten, and the re-add follows the assignment because
  // ShouldPair reads applied_. During RebuildBody the body is outside the world, so nothing is
  // re-added here.
  const bool kinematicChanged = wanted.isKinematic != b.applied_.isKinematic;
  b.applied_ = wanted;
  if (kinematicChanged && b.inBullet_) ReAddBody(b);
}

void PhysicsWorld::ReAddBody(Rigidbody& b) {
  // Removal drops the body's cached pairs, so the filter is asked about them again.
  if (b.inBullet_) world_->removeRigidBody(b.body_.get());
  world_->addRigidBody(b.body_.get(), btBroadphaseProxy::AllFilter, btBroadphaseProxy::AllFilter);
  b.inBullet_ = true;
}

// ---- synchronisation with the transforms

void PhysicsWorld::SyncIn() {
  // Changed shape fields or scale: new shapes (contacts are kept, they are keyed by collider).
  for (Collider* c : std::vector<Collider*>(colliders_))
    if (c->ShapeSignature() != c->appliedSignature_) {
      // Attaching again also looks up the body and reads isTrigger afresh, so the collider may
      // change body or list here.
      Detach(*c);
      Attach(*c);
    }
  for (Rigidbody* b : bodies_) {
    if (b->Wanted() != b->applied_) ApplyBodySettings(*b);
    btRigidBody& body = *b->body_;
    const Vec3 position = b->transform().position();
    const Quat rotation = b->transform().rotation();
    // A requested move wins over a transform changed directly. If only one half was requested, the
    // other comes from the transform.
    if (b->movePosition_ || b->moveRotation_) {
      const btTransform target = BodyPose(*b, b->movePosition_.value_or(position), b->moveRotation_.value_or(rotation));
      body.setWorldTransform(target);
      // A kinematic body sweeps from its previous placement, so Bullet gives it a velocity.
      if (!b->applied_.isKinematic) body.setInterpolationWorldTransform(target);
      b->movePosition_.reset();
      b->moveRotation_.reset();
    } else if (!SamePose(position, rotation, b->lastPosition_, b->lastRotation_)) {
      // The game moved the object: teleport.
      const btTransform placed = BodyPose(*b, position, rotation);
      body.setWorldTransform(placed);
      body.setInterpolationWorldTransform(placed);
    }
    // Solid colliders on children may have moved relative to the body.
    if (b->compound_ && b->compound_->getNumChildShapes() == int(b->solids_.size())) {
      const Quat inverse = glm::inverse(rotation);
      bool changed = false;
      for (size_t i = 0; i < b->solids_.size(); ++i) {
        Collider* c = b->solids_[i];
        // Colliders on the body's own object keep their place relative to it, so only those on
        // children are compared.
        if (c->gameObject() == b->gameObject()) continue;
        const btTransform local = ToBt(inverse * (c->WorldCenter() - position), inverse * c->WorldRotation());
        if (!(local == b->compound_->getChildTransform(int(i)))) {
          b->compound_->updateChildTransform(int(i), local, false);
          changed = true;
        }
      }
      // The false passed above puts off recomputing the compound's box, so it is done once for all
      // moved children.
      if (changed) b->compound_->recalculateLocalAabb();
    } else if (b->solids_.size() == 1 && b->solids_[0]->gameObject() != b->gameObject()) {
      // The one convex collider sits on a child: follow its placement relative to the body.
      const Collider& c = *b->solids_[0];
      const Quat inverse = glm::inverse(rotation);
      const Vec3 offset = inverse * (c.WorldCenter() - position);
      const Quat offsetRotation = inverse * c.WorldRotation();
      if (offset != b->offsetPosition_ || offsetRotation != b->offsetRotation_) {
        // Where the object stands by the body's current placement, then the body on the new offset.
        const btTransform& t = body.getWorldTransform();
        // Undoes BodyPose with the old offset, so the object stays where the simulation has it.
        // Without rotation, a body at y 5 with offset 1 means an object at y 4; a new offset of 2
        // then puts the body at y 6.
        const Quat objectRotation = ToQuat(t.getRotation()) * glm::inverse(b->offsetRotation_);
        const Vec3 objectPosition = ToVec3(t.getOrigin()) - objectRotation * b->offsetPosition_;
        b->offsetPosition_ = offset;
        b->offsetRotation_ = offsetRotation;
        const btTransform placed = BodyPose(*b, objectPosition, objectRotation);
        body.setWorldTransform(placed);
        body.setInterpolationWorldTransform(placed);
      }
    }
  }
  for (Collider* c : standalone_) {
    const Vec3 position = c->WorldCenter();
    const Quat rotation = c->WorldRotation();
    // This loop also carries triggers along with their bodies, since their centres come from the
    // transforms.
    if (SamePose(position, rotation, c->lastPosition_, c->lastRotation_)) continue;
    c->lastPosition_ = position;
    c->lastRotation_ = rotation;
    c->object_->setWorldTransform(ToBt(position, rotation));
  }
}

void PhysicsWorld::SyncOut() {
  for (Rigidbody* b : bodies_) {
    const btTransform& t = b->body_->getWorldTransform();
    Transform& transform = b->transform();
    // A dynamic body with frozen rotation keeps the transform's own rotation. A kinematic one
    // still takes Bullet's, because a requested rotation reaches the transform only through here.
    const bool turns = !b->applied_.freezeRotation || b->applied_.isKinematic;
    const Quat rotation = turns ? ToQuat(t.getRotation()) * glm::inverse(b->offsetRotation_) : transform.rotation();
    transform.SetPosition(ToVec3(t.getOrigin()) - rotation * b->offsetPosition_);
    if (turns) transform.SetRotation(rotation);
    // Read back from the transform instead of taken from the values just set, as conversion
    // through a parent may round them and SamePose compares exactly.
    b->lastPosition_ = transform.position();
    b->lastRotation_ = transform.rotation();
  }
}

std::vector<ContactTracker::Touch> PhysicsWorld::CollectTouches() const {
  std::vector<ContactTracker::Touch> touches;
  const int manifolds = dispatcher_->getNumManifolds();
  for (int i = 0; i < manifolds; ++i) {
    const btPersistentManifold* m = dispatcher_->getManifoldByIndexInternal(i);
    if (m->getNumContacts() == 0) continue;
    const Owner o0 = OwnerOf(*m->getBody0()), o1 = OwnerOf(*m->getBody1());
    for (int j = 0; j < m->getNumContacts(); ++j) {
      const btManifoldPoint& p = m->getContactPoint(j);
      Collider* c0 = ColliderAt(o0, p.m_index0);
      Collider* c1 = ColliderAt(o1, p.m_index1);
      if (!c0 || !c1 || c0 == c1) continue;
      const bool trigger = c0->isTrigger || c1->isTrigger;
      // Two solids 0.005 apart still touch; with a trigger on either side the distance must be 0
      // or less.
      if (p.getDistance() > (trigger ? 0.0f : kTouchDistance)) continue;
      // The pair filter judged a body by its object's layer; here the layers of the two touching
      // colliders decide.
      if (!LayersCollide(c0->layer(), c1->layer())) continue;
      if (!trigger) {
        const bool dynamic0 = c0->body_ && !c0->body_->applied_.isKinematic;
        const bool dynamic1 = c1->body_ && !c1->body_->applied_.isKinematic;
        if (!dynamic0 && !dynamic1) continue;
      }
      ContactPoint cp;
      cp.point = ToVec3(p.getPositionWorldOnB());
      cp.normal = ToVec3(p.m_normalWorldOnB);  // from body1 towards body0
      cp.separation = p.getDistance();
      cp.thisCollider = c0;
      cp.otherCollider = c1;
      // The point is seen from c0, so c0 has to go in as the first collider.
      touches.push_back({c0, c1, cp});
    }
  }
  return touches;
}

// ---- queries

bool PhysicsWorld::OnLayers(const Owner& owner, std::uint32_t layerMask, bool ignoreTriggers) {
  if (owner.collider)
    return (layerMask & LayerBit(owner.collider->layer())) && !(ignoreTriggers && owner.collider->isTrigger);
  if (!owner.body) return false;
  // A body's own object holds its solid colliders (never triggers), each on its own object's layer.
  for (const Collider* c : owner.body->solids_)
    if (layerMask & LayerBit(c->layer())) return true;
  return false;
}

namespace {
struct LayerRay : btCollisionWorld::ClosestRayResultCallback {
  LayerRay(const btVector3& from, const btVector3& to, std::uint32_t mask, bool ignoreTriggers)
      : ClosestRayResultCallback(from, to), mask(mask), ignoreTriggers(ignoreTriggers) {}

  bool Accepts(const Collider* c) const {
    return c && (mask & LayerBit(c->layer())) && !(ignoreTriggers && c->isTrigger);
  }
  // Objects with nothing on the mask's layers are passed over before any shape is tested.
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return ClosestRayResultCallback::needsCollision(proxy) &&
           mayHit(*static_cast<const btCollisionObject*>(proxy->m_clientObject));
  }
  // The object test lets a body through if one of its solids is on the mask, so the child actually
  // hit is checked again here.
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
    const btCollisionObject& o = *r.m_collisionObject;
    Collider* c = nullptr;
    if (o.getUserIndex() == kBodyObject) {
      // On a body's compound shape Bullet reports the child index as the triangle index.
      const int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
      c = resolve(o, child);
    } else {
      c = static_cast<Collider*>(o.getUserPointer());
    }
    // Returning the current fraction leaves the ray at its present length, so shapes behind a
    // rejected one are still found.
    if (!Accepts(c)) return m_closestHitFraction;
    // Bullet reports only hits no farther than the closest so far, so the last one accepted is the
    // nearest.
    hit = c;
    return ClosestRayResultCallback::addSingleResult(r, normalInWorldSpace);
  }
  std::uint32_t mask;
  bool ignoreTriggers;
  Collider* hit = nullptr;
  // Both functions must be set before the ray test, since calling an empty std::function throws.
  std::function<Collider*(const btCollisionObject&, int)> resolve;
  std::function<bool(const btCollisionObject&)> mayHit;
};

struct LayerBox : btBroadphaseAabbCallback {
  bool process(const btBroadphaseProxy* proxy) override {
    // What is stored is the broadphase box, which encloses the shape and does not trace it.
    if (mayHit(*static_cast<const btCollisionObject*>(proxy->m_clientObject)))
      found->push_back(Bounds{ToVec3(proxy->m_aabbMin), ToVec3(proxy->m_aabbMax)});
    return true;
  }
  std::function<bool(const btCollisionObject&)> mayHit;
  std::vector<Bounds>* found = nullptr;
};
}  // namespace

bool PhysicsWorld::Raycast(const Vec3& origin, const Vec3& direction, RaycastHit& hit, float maxDistance,
                           std::uint32_t layerMask, QueryTriggers triggers) {
  const float length = glm::length(direction);
  // The negated comparisons turn away NaN as well as a zero direction or distance.
  if (!(length > 1e-6f) || !(maxDistance > 0.0f)) return false;
  const float distance = std::min(maxDistance, kLongestRay);
  // The direction's length does not matter: (0,0,2) with a maxDistance of 5 ends 5 units away.
  return Linecast(origin, origin + direction / length * distance, hit, layerMask, triggers);
}

bool PhysicsWorld::Linecast(const Vec3& start, const Vec3& end, RaycastHit& hit, std::uint32_t layerMask,
                            QueryTriggers triggers) {
  if (start == end) return false;
  // Both calls are needed: SyncIn moves the objects, and updateAabbs refreshes the broadphase
  // boxes through which the ray looks for them.
  SyncIn();
  world_->updateAabbs();
  return CastRay(start, end, hit, layerMask, triggers);
}

bool PhysicsWorld::RaycastAsOfLastStep(const Vec3& origin, const Vec3& direction, RaycastHit& hit, float maxDistance,
                                       std::uint32_t layerMask, QueryTriggers triggers) {
  const float length = glm::length(direction);
  if (!(length > 1e-6f) || !(maxDistance > 0.0f)) return false;
  const float distance = std::min(maxDistance, kLongestRay);
  // Skips the sync, so transforms changed since the last one are not seen.
  return CastRay(origin, origin + direction / length * distance, hit, layerMask, triggers);
}

bool PhysicsWorld::CastRay(const Vec3& start, const Vec3& end, RaycastHit& hit, std::uint32_t layerMask,
                           QueryTriggers triggers) {
  if (start == end) return false;
  const btVector3 from = ToBt(start), to = ToBt(end);
  const bool ignoreTriggers = triggers == QueryTriggers::Ignore;
  LayerRay ray(from, to, layerMask, ignoreTriggers);
  ray.resolve = [](const btCollisionObject& o, int child) { return ColliderAt(OwnerOf(o), child); };
  ray.mayHit = [layerMask, ignoreTriggers](const btCollisionObject& o) {
    return OnLayers(OwnerOf(o), layerMask, ignoreTriggers);
  };
  world_->rayTest(from, to, ray);
  if (!ray.hasHit() || !ray.hit) return false;
  // The result is written only on a hit; after a miss the caller's hit is unchanged.
  hit.collider = ray.hit;
  hit.point = ToVec3(ray.m_hitPointWorld);
  hit.normal = glm::normalize(ToVec3(ray.m_hitNormalWorld));
  // The fraction runs along the whole segment: 0.25 of a 10 unit ray is a distance of 2.5.
  hit.distance = glm::length(end - start) * ray.m_closestHitFraction;
  return true;
}

void PhysicsWorld::BoundsInBoxAsOfLastStep(const Bounds& box, std::uint32_t layerMask, QueryTriggers triggers,
                                           std::vector<Bounds>& found) {
  const bool ignoreTriggers = triggers == QueryTriggers::Ignore;
  LayerBox test;
  test.mayHit = [layerMask, ignoreTriggers](const btCollisionObject& o) {
    return OnLayers(OwnerOf(o), layerMask, ignoreTriggers);
  };
  // Boxes are appended, so whatever the caller's vector already holds stays in it.
  test.found = &found;
  broadphase_->aabbTest(ToBt(box.min), ToBt(box.max), test);
}

bool Bounds::IntersectsSegment(const Vec3& start, const Vec3& end) const {
  // Slabs: the part of the segment inside each pair of planes, intersected.
  float enter = 0.0f, leave = 1.0f;
  const Vec3 d = end - start;
  for (int axis = 0; axis < 3; ++axis) {
    // The segment runs parallel to these planes, and dividing by so small a number could give
    // infinity or NaN. It is either between the planes all along or misses the box.
    if (std::abs(d[axis]) < 1e-12f) {
      if (start[axis] < min[axis] || start[axis] > max[axis]) return false;
      continue;
    }
    // With the box from 2 to 4 and a segment from 0 to 8 on this axis, t0 is 0.25 and t1 is 0.5. A
    // segment running the other way yields them reversed, hence the swap.
    float t0 = (min[axis] - start[axis]) / d[axis];
    float t1 = (max[axis] - start[axis]) / d[axis];
    if (t0 > t1) std::swap(t0, t1);
    enter = std::max(enter, t0);
    leave = std::min(leave, t1);
    // Equal values pass, so a segment that only touches a corner counts.
    if (enter > leave) return false;
  }
  return true;
}

Rigidbody* RaycastHit::rigidbody() const {
  return collider ? collider->attachedRigidbody() : nullptr;
}

Transform* RaycastHit::transform() const {
  if (!collider) return nullptr;
  return collider->attachedRigidbody() ? &collider->attachedRigidbody()->transform() : &collider->transform();
}

// ---- shortcuts

PhysicsWorld& Physics::World() {
  // Looked up on each call, so the shortcuts follow whichever engine is current.
  return Engine::Current().Service<PhysicsWorld>();
}

bool Physics::Raycast(const Vec3& origin, const Vec3& direction, RaycastHit& hit, float maxDistance,
                      std::uint32_t layerMask, QueryTriggers triggers) {
  // Syncs the transforms into Bullet on each call with a usable direction and distance, which adds
  // up when many rays are cast.
  return World().Raycast(origin, direction, hit, maxDistance, layerMask, triggers);
}

bool Physics::Linecast(const Vec3& start, const Vec3& end, RaycastHit& hit, std::uint32_t layerMask,
                       QueryTriggers triggers) {
  return World().Linecast(start, end, hit, layerMask, triggers);
}

void Physics::IgnoreLayerCollision(int a, int b, bool ignore) {
  // Re-adds the bodies and standalone colliders on each valid call, so the cost grows with the
  // scene.
  World().IgnoreLayerCollision(a, b, ignore);
}

}  // namespace qf
