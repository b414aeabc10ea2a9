#include "engine/physics/ContactTracker.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace qf {

namespace {
ContactPoint Flipped(ContactPoint p) {
  p.normal = -p.normal;
  std::swap(p.thisCollider, p.otherCollider);
  return p;
}

Vec3 VelocityOf(const Collider& c) {
  return c.attachedRigidbody() ? c.attachedRigidbody()->velocity() : Vec3(0.0f);
}

// Calls the hook on every component of the collider's object and, for a collider on a child of
// its body, of the body's object. Objects on their way out hear nothing more.
template <class Fn>
void ForEachReceiver(Collider& self, Fn&& fn) {
  GameObject* objects[2] = {self.gameObject(), nullptr};
  if (Rigidbody* body = self.attachedRigidbody(); body && body->gameObject() != self.gameObject())
    objects[1] = body->gameObject();
  for (GameObject* object : objects) {
    if (!object || object->IsDestroying()) continue;
    // Copy: a hook may add components.
    std::vector<Ref<Component>> receivers;
    for (auto& c : object->components()) receivers.emplace_back(c.get());
    for (auto& c : receivers)
      if (c && !c->IsDestroying()) fn(*c);
  }
}

void DeliverSide(Collider& self, Collider& other, bool trigger, int phase, const std::vector<ContactPoint>& points) {
  if (trigger) {
    ForEachReceiver(self, [&](Component& c) {
      switch (phase) {
        case 0:
          c.OnTriggerEnter(&other);
          break;
        case 1:
          c.OnTriggerStay(&other);
          break;
        default:
          c.OnTriggerExit(&other);
          break;
      }
    });
    return;
  }
  Collision collision;
  collision.collider = &other;
  collision.rigidbody = other.attachedRigidbody();
  collision.gameObject = other.gameObject();
  collision.transform = other.attachedRigidbody() ? &other.attachedRigidbody()->transform() : &other.transform();
  collision.relativeVelocity = VelocityOf(other) - VelocityOf(self);
  collision.contacts = points;
  ForEachReceiver(self, [&](Component& c) {
    switch (phase) {
      case 0:
        c.OnCollisionEnter(collision);
        break;
      case 1:
        c.OnCollisionStay(collision);
        break;
      default:
        c.OnCollisionExit(collision);
        break;
    }
  });
}
}  // namespace

void ContactTracker::Dispatch(const std::vector<Touch>& touches) {
  // This step's pairs, in the order their first point was found.
  std::vector<Key> order;
  std::map<Key, Pair> current;
  std::map<Key, std::vector<ContactPoint>> points;
  for (const Touch& t : touches) {
    const bool swap = t.a->InstanceId() > t.b->InstanceId();
    Collider* a = swap ? t.b : t.a;
    Collider* b = swap ? t.a : t.b;
    const Key key{a->InstanceId(), b->InstanceId()};
    auto [it, added] = current.try_emplace(key);
    if (added) {
      it->second = Pair{Ref<Collider>(a), Ref<Collider>(b), a->isTrigger || b->isTrigger};
      order.push_back(key);
    }
    if (!it->second.trigger) points[key].push_back(swap ? Flipped(t.point) : t.point);
  }

  std::vector<Event> events;
  for (auto& [key, pair] : pairs_)
    if (!current.count(key)) events.push_back(Event{Phase::Exit, pair, {}});
  // Stay comes every step while the contact lasts, the first one included (after its enter).
  for (const Key& key : order) {
    if (!pairs_.count(key)) events.push_back(Event{Phase::Enter, current[key], points[key]});
    events.push_back(Event{Phase::Stay, current[key], std::move(points[key])});
  }
  pairs_ = std::move(current);

  for (const Event& e : events) Deliver(e);
}

void ContactTracker::EndContactsOf(Collider& collider) {
  std::vector<Event> events;
  for (auto it = pairs_.begin(); it != pairs_.end();) {
    if (it->second.a == &collider || it->second.b == &collider) {
      events.push_back(Event{Phase::Exit, it->second, {}});
      it = pairs_.erase(it);
    } else {
      ++it;
    }
  }
  for (const Event& e : events) Deliver(e);
}

void ContactTracker::Deliver(const Event& e) {
  Collider* a = e.pair.a.get();
  Collider* b = e.pair.b.get();
  // A collider destroyed without leaving the world (never normally) takes its pairs with it.
  if (!a || !b) return;
  // A hook earlier in this dispatch took one of them out of the world; its exit has been sent.
  if (e.phase != Phase::Exit && (!a->registered() || !b->registered())) return;
  const int phase = e.phase == Phase::Enter ? 0 : e.phase == Phase::Stay ? 1 : 2;
  std::vector<ContactPoint> flipped;
  flipped.reserve(e.points.size());
  for (const ContactPoint& p : e.points) flipped.push_back(Flipped(p));
  DeliverSide(*a, *b, e.pair.trigger, phase, e.points);
  DeliverSide(*b, *a, e.pair.trigger, phase, flipped);
}

}  // namespace qf
