#pragma once
// Draws from award tables (AwardData) by their weights, as the weighted draw of WeightedDraw.h.

#include <optional>
#include <stdexcept>
#include <vector>

#include "game/world/AwardData.h"

namespace game {

// One choice of the table: nothing when no weight can be drawn or when the chosen id is below 1.
std::optional<AwardInfo> RandomAward(const AwardData& table);

// n different choices, drawn one after another from what is left (ids below 1 included, as the
// table lists them). Throws std::invalid_argument when n is negative or exceeds the number of
// choices that can be drawn (a weight of at least 0.01).
std::vector<AwardInfo> RandomDifferentAwards(const AwardData& table, int n);

}  // namespace game
