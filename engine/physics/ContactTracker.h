#pragma once
// Turns the contacts found by one physics step into enter, stay and exit calls. A pair is keyed by
// its two colliders; stay comes every step of the contact, the first included (after the enter);
// the callbacks go to every component of both objects, and of the body's
// object when the collider sits on a child of its body.

#include <cstdint>
#include <functional>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/physics/PhysicsTypes.h"

namespace qf {

class ContactTracker {
 public:
  // One touching point between two colliders found in this step.
  struct Touch {
    Collider* a;
    Collider* b;
    ContactPoint point;  // as seen from a
  };

  // Compares this step's touches with the previous step's pairs and delivers the calls.
  void Dispatch(const std::vector<Touch>& touches);
  // Ends every pair of the collider with an exit (disabled or destroyed collider).
  void EndContactsOf(Collider& collider);
  void Clear() { pairs_.clear(); }
  std::size_t PairCount() const { return pairs_.size(); }

 private:
  using Key = std::pair<std::uint64_t, std::uint64_t>;
  struct Pair {
    Ref<Collider> a, b;
    bool trigger = false;
  };
  enum class Phase { Enter, Stay, Exit };
  struct Event {
    Phase phase;
    Pair pair;
    std::vector<ContactPoint> points;  // as seen from pair.a
  };

  struct Keyed {
    Key key;
    Pair pair;
  };
  struct Found {
    Key key;
    Pair pair;
    std::vector<ContactPoint> points;  // as seen from pair.a
  };
  struct KeyHash {
    std::size_t operator()(const Key& k) const {
      return std::hash<std::uint64_t>()(k.first * 0x9e3779b97f4a7c15ull ^ k.second);
    }
  };

  static void Deliver(const Event& e);
  // The pairs in contact after the last step, in the order of their keys.
  std::vector<Keyed> pairs_;
  // A step's pairs as they are found, and where each stands (for looking up only; nothing is
  // delivered in the order of this table). Kept between steps for their capacity.
  std::vector<Found> found_;
  std::unordered_map<Key, std::size_t, KeyHash> foundIndex_;
};

}  // namespace qf
