/*
 * Draws an index in proportion to its weight: the weights become integers, a number below their
 * sum is drawn, and a running total finds the index it falls on.
 */
#include "game/world/WeightedDraw.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Random.h"

namespace game {

std::vector<int> IntegerWeights(const std::vector<double>& weights) {
  std::vector<int> result;
  result.reserve(weights.size());
  for (double w : weights) {
    // The fraction is dropped, not rounded: 12.345 counts as 1234.
    const double hundredths = std::trunc(w * 100.0);
    // A weight too large for an int is a data fault; it is capped so the sum cannot wrap either.
    constexpr double kCap = std::numeric_limits<int>::max() / 1024;
    if (!std::isfinite(hundredths) || hundredths <= 0.0) {
      result.push_back(0);
    } else {
      result.push_back(static_cast<int>(std::min(hundredths, kCap)));
    }
  }
  return result;
}

int WeightedIndexFor(const std::vector<int>& integerWeights, int r) {
  if (r < 0) return -1;
  long long running = 0;
  for (std::size_t i = 0; i < integerWeights.size(); ++i) {
    // With weights 20, 0, 30, r = 19 gives 0, r = 20 gives 2 and r = 50 gives -1; a zero weight
    // leaves the total unchanged and is passed over.
    running += integerWeights[i];
    if (r < running) return static_cast<int>(i);
  }
  return -1;
}

int RandomForArr(const std::vector<double>& weights) {
  const std::vector<int> q = IntegerWeights(weights);
  long long sum = 0;
  for (int w : q) sum += w;
  if (sum <= 0) return -1;
  // More than 1024 capped weights can add up to more than an int holds, hence the limit before the
  // cast.
  const int r = qf::Random::Range(0, static_cast<int>(std::min<long long>(sum, std::numeric_limits<int>::max())));
  return WeightedIndexFor(q, r);
}

}  // namespace game
