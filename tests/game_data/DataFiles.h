#pragma once
// Reading the shipped data the way the game does: JSON records through the game manager's
// resource reader (GMStorage::ResourcesJsonToObj), the catalogues through their hand parsers.

#include <stdexcept>
#include <string>
#include <string_view>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/resources/ResourceStore.h"
#include "game/core/GMStorage.h"
#include "game/world/PropCatalogue.h"
#include "game/world/SkillCatalogue.h"

namespace game::data_test {

template <class Record>
Record LoadRecord(std::string_view path) {
  return GMStorage::ResourcesJsonToObj<Record>(path);
}

inline std::string LoadTextResource(std::string_view path) {
  auto text = qf::ResourceStore::Instance().LoadText(path);
  if (!text) throw std::runtime_error("missing resource " + std::string(path));
  return *text;
}

inline const PropCatalogue& ShippedProps() {
  static const PropCatalogue catalogue = ParsePropCatalogue(LoadTextResource("Json/PropConfig"));
  return catalogue;
}

inline const std::vector<SkillData>& ShippedSkills() {
  static const std::vector<SkillData> skills = ParseSkillCatalogue(LoadTextResource("Json/SkillConfig"));
  return skills;
}

// Sum of a weight array in the integer hundredths the weighted draw uses.
inline long long Hundredths(const std::vector<double>& weights) {
  long long sum = 0;
  for (double w : weights) sum += static_cast<long long>(w * 100.0);
  return sum;
}

}  // namespace game::data_test
