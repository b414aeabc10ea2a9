#include "engine/physics/ContactTracker.h"

#include <algorithm>
#include <deque>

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
// its body, of the body's object. Objects on their way out hear nothing more. The components are
// taken before the first call (a hook may add components); the lists are kept between calls, one
// per depth of nested delivery, so that a step's thousands of contacts allocate nothing.
template <class Fn>
void ForEachReceiver(Collider& self, Component::ContactHook hook, Fn&& fn) {
  static thread_local std::deque<std::vector<Ref<Component>>> lists;
  static thread_local std::size_t depth = 0;
  if (lists.size() <= depth) lists.emplace_back();
  std::vector<Ref<Component>>& receivers = lists[depth];
  struct Nested {
    std::size_t& depth;
    explicit Nested(std::size_t& d) : depth(d) { ++depth; }
    ~Nested() { --depth; }
  } nested(depth);
  GameObject* objects[2] = {self.gameObject(), nullptr};
  if (Rigidbody* body = self.attachedRigidbody(); body && body->gameObject() != self.gameObject())
    objects[1] = body->gameObject();
  for (GameObject* object : objects) {
    if (!object || object->IsDestroying()) continue;
    receivers.clear();
    for (auto& c : object->components())
      if (c->HandlesContactHook(hook)) receivers.emplace_back(c.get());
    for (auto& c : receivers)
      if (c && !c->IsDestroying()) fn(*c);
  }
  receivers.clear();
}

void DeliverSide(Collider& self, Collider& other, bool trigger, int phase, std::vector<ContactPoint> points) {
  static constexpr Component::ContactHook kTriggerHooks[] = {Component::kTriggerEnter, Component::kTriggerStay,
                                                             Component::kTriggerExit};
  static constexpr Component::ContactHook kCollisionHooks[] = {Component::kCollisionEnter, Component::kCollisionStay,
                                                               Component::kCollisionExit};
  if (trigger) {
    ForEachReceiver(self, kTriggerHooks[phase], [&](Component& c) {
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
  collision.contacts = std::move(points);
  ForEachReceiver(self, kCollisionHooks[phase], [&](Component& c) {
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
  struct Found {
    Key key;
    std::vector<ContactPoint> points;  // as seen from the pair's a
  };
  std::vector<Found> order;
  // The pair, and where it stands in `order`.
  std::map<Key, std::pair<Pair, std::size_t>> found;
  for (const Touch& t : touches) {
    const bool swap = t.a->InstanceId() > t.b->InstanceId();
    Collider* a = swap ? t.b : t.a;
    Collider* b = swap ? t.a : t.b;
    const Key key{a->InstanceId(), b->InstanceId()};
    auto [it, added] = found.try_emplace(key);
    if (added) {
      it->second = {Pair{Ref<Collider>(a), Ref<Collider>(b), a->isTrigger || b->isTrigger}, order.size()};
      order.push_back(Found{key, {}});
    }
    if (!it->second.first.trigger) order[it->second.second].points.push_back(swap ? Flipped(t.point) : t.point);
  }

  std::vector<Event> events;
  events.reserve(pairs_.size() + 2 * order.size());
  for (auto& [key, pair] : pairs_)
    if (!found.count(key)) events.push_back(Event{Phase::Exit, pair, {}});
  // Stay comes every step while the contact lasts, the first one included (after its enter).
  std::map<Key, Pair> current;
  for (Found& f : order) {
    const Pair& pair = found.at(f.key).first;
    if (!pairs_.count(f.key)) events.push_back(Event{Phase::Enter, pair, f.points});
    events.push_back(Event{Phase::Stay, pair, std::move(f.points)});
  }
  for (auto& [key, entry] : found) current.emplace_hint(current.end(), key, std::move(entry.first));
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
  if (e.pair.trigger) {
    DeliverSide(*a, *b, true, phase, {});
    DeliverSide(*b, *a, true, phase, {});
    return;
  }
  std::vector<ContactPoint> flipped;
  flipped.reserve(e.points.size());
  for (const ContactPoint& p : e.points) flipped.push_back(Flipped(p));
  DeliverSide(*a, *b, false, phase, e.points);
  DeliverSide(*b, *a, false, phase, std::move(flipped));
}

}  // namespace qf
