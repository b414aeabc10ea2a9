/*
 * Subscribes a callback to EventCenter on construction and removes the same callback on
 * destruction; each announcement in between appends its Character to a public list, in order of
 * arrival.
 */
#pragma once
// Records who announced a discovery (discoveredPlayer) while it exists.

#include <vector>

#include "engine/core/Ref.h"
#include "game/combat/Character.h"
#include "game/core/EventCenter.h"

namespace game::test {

class DiscoveryRecorder {
 public:
  DiscoveryRecorder() : listener_([this](Character* c) { discoverers.emplace_back(c); }) {
    EventCenter::AddListener(EventName::discoveredPlayer, listener_);
  }
  ~DiscoveryRecorder() { EventCenter::RemoveListener(EventName::discoveredPlayer, listener_); }
  // The callback captures this, so a copied one would go on appending to the list of the original.
  DiscoveryRecorder(const DiscoveryRecorder&) = delete;
  DiscoveryRecorder& operator=(const DiscoveryRecorder&) = delete;

  std::vector<qf::Ref<Character>> discoverers;

 private:
  CallBack<Character*> listener_;
};

}  // namespace game::test
