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
  // This step's pairs, in the order their first point was found. A pair's points come one after
  // another (one manifold each), so the pair of the previous touch is tried before the index.
  std::vector<Found>& order = found_;
  order.clear();
  foundIndex_.clear();
  std::size_t last = 0;
  for (const Touch& t : touches) {
    const bool swap = t.a->InstanceId() > t.b->InstanceId();
    Collider* a = swap ? t.b : t.a;
    Collider* b = swap ? t.a : t.b;
    const Key key{a->InstanceId(), b->InstanceId()};
    if (order.empty() || order[last].key != key) {
      auto [it, added] = foundIndex_.try_emplace(key, order.size());
      if (added)
        order.push_back(Found{key, Pair{Ref<Collider>(a), Ref<Collider>(b), a->isTrigger || b->isTrigger}, {}});
      last = it->second;
    }
    Found& f = order[last];
    if (!f.pair.trigger) f.points.push_back(swap ? Flipped(t.point) : t.point);
  }

  const auto byKey = [](const auto& x, const Key& k) { return x.key < k; };
  const auto had = [&](const Key& key) {
    const auto it = std::lower_bound(pairs_.begin(), pairs_.end(), key, byKey);
    return it != pairs_.end() && it->key == key;
  };
  std::vector<Event> events;
  events.reserve(pairs_.size() + 2 * order.size());
  // Exits first, in the order of the pairs' keys.
  for (const Keyed& k : pairs_)
    if (!foundIndex_.count(k.key)) events.push_back(Event{Phase::Exit, k.pair, {}});
  // Stay comes every step while the contact lasts, the first one included (after its enter).
  std::vector<Keyed> current;
  current.reserve(order.size());
  for (Found& f : order) {
    if (!had(f.key)) events.push_back(Event{Phase::Enter, f.pair, f.points});
    current.push_back(Keyed{f.key, f.pair});
    events.push_back(Event{Phase::Stay, std::move(f.pair), std::move(f.points)});
  }
  std::sort(current.begin(), current.end(), [](const Keyed& x, const Keyed& y) { return x.key < y.key; });
  pairs_ = std::move(current);

  for (const Event& e : events) Deliver(e);
}

void ContactTracker::EndContactsOf(Collider& collider) {
  std::vector<Event> events;
  for (auto it = pairs_.begin(); it != pairs_.end();) {
    if (it->pair.a == &collider || it->pair.b == &collider) {
      events.push_back(Event{Phase::Exit, it->pair, {}});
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
