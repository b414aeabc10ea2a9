#pragma once
// Scene tags that several subsystems compare against.

#include <string_view>

namespace game {

struct StaticVariable {
  static constexpr std::string_view groundTag = "Ground";
  static constexpr std::string_view PlayerTag = "Player";
};

}  // namespace game
