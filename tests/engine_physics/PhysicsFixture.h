/*
 * Gives the physics tests short helpers that build objects, colliders and bodies in a headless
 * engine, and a component that writes down contact calls. A test creates an object, adds shapes
 * and perhaps a body to it, attaches a ContactLog where calls should be heard, and then advances
 * the world. The log keeps calls in order of arrival as plain strings, so tests can compare them
 * by text.
 */
#pragma once
// A headless engine with helpers to build bodies and colliders and to count contact calls.

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/Shapes.h"
#include "tests/support/EngineFixture.h"

namespace qf::test {

// Records every contact call its object receives, by phase and other object's name.
class ContactLog : public Component {
 public:
  // Entries have the form "TriggerEnter Zone". Objects with the same name cannot be told apart
  // here, so scenes give theirs different names.
  std::vector<std::string> calls;
  // Filled on enter only, one entry for each "CollisionEnter" in calls, for tests that look at
  // contact points and normals.
  std::vector<Collision> collisions;
  void OnTriggerEnter(Collider* o) override { calls.push_back("TriggerEnter " + o->gameObject()->name); }
  void OnTriggerStay(Collider* o) override { calls.push_back("TriggerStay " + o->gameObject()->name); }
  void OnTriggerExit(Collider* o) override { calls.push_back("TriggerExit " + o->gameObject()->name); }
  void OnCollisionEnter(const Collision& c) override {
    calls.push_back("CollisionEnter " + c.gameObject->name);
    collisions.push_back(c);
  }
  void OnCollisionStay(const Collision& c) override { calls.push_back("CollisionStay " + c.gameObject->name); }
  void OnCollisionExit(const Collision& c) override { calls.push_back("CollisionExit " + c.gameObject->name); }
  int Count(const std::string& call) const {
    int n = 0;
    // The comparison yields 0 or 1, which is added up. Only whole strings match, phase and name
    // together.
    for (auto& c : calls) n += c == call;
    return n;
  }
};

class PhysicsFixture : public EngineFixture {
 protected:
  PhysicsWorld& world() { return engine.Service<PhysicsWorld>(); }

  GameObject* Object(const std::string& name, const Vec3& position, Transform* parent = nullptr) {
    GameObject* g = scene().CreateObject(name, parent);
    // Set after parenting and in world space, so a child's position is given in the world and not
    // relative to its parent.
    g->transform().SetPosition(position);
    return g;
  }
  BoxCollider* Box(GameObject* g, const Vec3& size, bool trigger = false) {
    auto* b = g->AddComponent<BoxCollider>();
    b->size = size;
    b->isTrigger = trigger;
    return b;
  }
  SphereCollider* Sphere(GameObject* g, float radius, bool trigger = false) {
    auto* s = g->AddComponent<SphereCollider>();
    s->radius = radius;
    s->isTrigger = trigger;
    return s;
  }
  Rigidbody* Body(GameObject* g, bool kinematic = false, bool gravity = true) {
    auto* b = g->AddComponent<Rigidbody>();
    b->isKinematic = kinematic;
    b->useGravity = gravity;
    return b;
  }
  // The floor: a static box whose top is at y = 0.
  GameObject* Floor() {
    GameObject* g = Object("Floor", Vec3(0, -0.5f, 0));
    Box(g, Vec3(40, 1, 40));
    return g;
  }
  void Steps(int n) {
    // Calls the world directly and not through a frame, so n is the exact number of physics steps,
    // each of 0.02 s.
    for (int i = 0; i < n; ++i) world().Step(0.02f);
  }
};

}  // namespace qf::test
