/*
 * Draws awards by turning a weighted index into the id and count at the same position.
 */
#include "game/world/AwardDraw.h"

#include <string>

#include "game/world/WeightedDraw.h"

namespace game {

std::optional<AwardInfo> RandomAward(const AwardData& table) {
  const int i = RandomForArr(table.probabilities);
  // A negative index means nothing could be drawn and must be caught before the unsigned cast.
  if (i < 0) return std::nullopt;
  const auto index = static_cast<std::size_t>(i);
  if (table.AwardIDs.at(index) < 1) return std::nullopt;
  return AwardInfo{table.AwardIDs.at(index), table.counts.at(index)};
}

std::vector<AwardInfo> RandomDifferentAwards(const AwardData& table, int n) {
  std::vector<int> ids = table.AwardIDs;
  std::vector<double> weights = table.probabilities;
  std::vector<int> counts = table.counts;
  int drawable = 0;
  // Weights 50, 0 and 0.01 give two drawable choices, so n = 3 is refused before the loop below
  // can run out of them.
  for (int w : IntegerWeights(weights)) drawable += w > 0 ? 1 : 0;
  if (n < 0 || n > drawable) {
    throw std::invalid_argument("RandomDifferentAwards: " + std::to_string(n) + " different awards asked of table " +
                                std::to_string(table.AwardID) + ", which offers " + std::to_string(drawable));
  }
  std::vector<AwardInfo> awards;
  awards.reserve(static_cast<std::size_t>(n));
  for (int k = 0; k < n; ++k) {
    const auto i = static_cast<std::size_t>(RandomForArr(weights));
    awards.push_back(AwardInfo{ids.at(i), counts.at(i)});
    // All three copies lose the same position, which keeps them aligned and rules out drawing this
    // choice twice.
    ids.erase(ids.begin() + static_cast<std::ptrdiff_t>(i));
    weights.erase(weights.begin() + static_cast<std::ptrdiff_t>(i));
    counts.erase(counts.begin() + static_cast<std::ptrdiff_t>(i));
  }
  return awards;
}

}  // namespace game
