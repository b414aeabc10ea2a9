/*
 * Serves every lookup from one table of names for the whole process, where an empty entry means an
 * unnamed layer.
 */
#include "engine/core/Layers.h"

#include <array>
#include <initializer_list>

namespace qf {

namespace {
std::array<std::string, Layers::kCount>& Names() {
  // Filled on first use. Entries not set here, such as 3, stay unnamed until SetName.
  static std::array<std::string, Layers::kCount> names = [] {
    std::array<std::string, Layers::kCount> n;
    n[0] = "Default";
    n[1] = "TransparentFX";
    n[2] = "Ignore Raycast";
    n[4] = "Water";
    n[5] = "UI";
    return n;
  }();
  return names;
}
}  // namespace

int Layers::NameToLayer(std::string_view name) {
  auto& names = Names();
  // The lowest layer wins when two share a name. Skipping unnamed entries makes an empty name give
  // -1.
  for (int i = 0; i < kCount; ++i)
    if (!names[static_cast<size_t>(i)].empty() && names[static_cast<size_t>(i)] == name) return i;
  return -1;
}

std::string Layers::LayerToName(int layer) {
  if (layer < 0 || layer >= kCount) return {};
  return Names()[static_cast<size_t>(layer)];
}

void Layers::SetName(int layer, std::string name) {
  if (layer < 0 || layer >= kCount) return;
  Names()[static_cast<size_t>(layer)] = std::move(name);
}

std::uint32_t Layers::GetMask(std::initializer_list<std::string_view> names) {
  std::uint32_t mask = 0;
  for (auto n : names) {
    const int l = NameToLayer(n);
    // "Default" and "UI" together give 1 | 32 = 33.
    if (l >= 0) mask |= (1u << l);
  }
  return mask;
}

}  // namespace qf
