#pragma once
// The interface with a game running: the window manager and its scene roots (UiFixture), a game
// begun from the shipped initial profile, and helpers to find a window's controls. The game is
// ended again when the test is over, so that no listener of the game manager outlives the test.

#include <string>

#include <gtest/gtest.h>

#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "tests/game_core/BusTestSupport.h"
#include "tests/game_ui/UiFixture.h"

namespace game::test {

class FlowFixture : public UiFixture {
 protected:
  FlowFixture() { gm().Init(); }
  ~FlowFixture() override {
    if (gm().characterDataCache) gm().ResetInit();
  }

  // A control of a window by its path inside the window.
  template <class T = qf::Button>
  T* In(const qf::Component* window, const std::string& path) {
    if (!window) return nullptr;
    qf::Transform* node = window->transform().Find(path);
    return node ? node->gameObject()->GetComponent<T>() : nullptr;
  }
  bool Shown(const qf::Component* c) const { return c && c->gameObject()->activeInHierarchy(); }
};

}  // namespace game::test
