#pragma once
// The prop classes the game creates by the name of a catalogue picture: the prop class registry
// as the game fills it at start-up, so that the data tests check the catalogue against the code.

#include <string>
#include <string_view>
#include <vector>

#include "game/core/PropClassRegistry.h"
#include "game/items/PropRegistration.h"

namespace game::data_test {

inline const PropClassRegistry& GamePropClasses() {
  static const PropClassRegistry registry = [] {
    PropClassRegistry r;
    RegisterPropClasses(r);
    return r;
  }();
  return registry;
}

inline const std::vector<std::string>& PropClassNames() {
  static const std::vector<std::string> names = GamePropClasses().Names();
  return names;
}

inline bool IsPropClass(std::string_view name) {
  return GamePropClasses().Contains(name);
}

}  // namespace game::data_test
