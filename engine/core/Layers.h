#pragma once
// Named layers (up to 32) shared by physics, rendering and templates.

#include <cstdint>
#include <string>
#include <initializer_list>
#include <string_view>

namespace qf {

struct Layers {
  static constexpr int kCount = 32;
  // -1 when the name is unknown.
  static int NameToLayer(std::string_view name);
  static std::string LayerToName(int layer);
  static void SetName(int layer, std::string name);
  // Bit mask of the named layers; unknown names are ignored.
  static std::uint32_t GetMask(std::initializer_list<std::string_view> names);
};

}  // namespace qf
