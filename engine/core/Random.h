#pragma once
// The one seedable random generator of the game. Integer ranges are [min, max), float ranges
// [min, max]; a range whose max is not above min returns min.

#include <cstdint>
#include <random>

#include "engine/core/Math.h"

namespace qf {

struct Random {
  // The seed of a run that names none.
  static constexpr std::uint32_t kDefaultSeed = 5489u;
  static void InitState(std::uint32_t seed);
  static int Range(int minInclusive, int maxExclusive);
  static float Range(float minInclusive, float maxInclusive);
  static float value();  // [0, 1]
  static Vec2 insideUnitCircle();
  static std::mt19937& generator();
};

}  // namespace qf
