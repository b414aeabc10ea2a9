#pragma once
// Shared by the bus-related suites: every test must leave the static bus as it found it (empty),
// or later tests of the same binary would meet its listeners.

#include <gtest/gtest.h>

#include "game/core/EventCenter.h"

namespace game::test {

inline void ExpectBusEmpty() {
  for (std::size_t i = 0; i < kEventNameCount; ++i) {
    const auto name = static_cast<EventName>(i);
    EXPECT_FALSE(EventCenter::HasEntry(name)) << "listeners left on " << EventNameText(name);
  }
}

}  // namespace game::test
