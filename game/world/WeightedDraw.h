#pragma once
// Weighted random draws, used by drop tables, shops and the enemies' decisions. A weight w is a
// percentage with two decimals: it counts as the integer floor-towards-zero of w * 100, so a weight
// below 0.01 can never be drawn (nor can a negative or non-finite one). With integer weights
// q0 .. qk-1 and S their sum, a draw r in [0, S) chooses the first i with r < q0 + .. + qi.

#include <vector>

namespace game {

// The integer weights of a weight array (negative and non-finite weights count as 0).
std::vector<int> IntegerWeights(const std::vector<double>& weights);

// The index that the draw r chooses, or -1 when r is outside [0, S) (in particular when S is 0).
int WeightedIndexFor(const std::vector<int>& integerWeights, int r);

// A draw from the game's random generator: the chosen index, or -1 when nothing can be chosen.
int RandomForArr(const std::vector<double>& weights);

}  // namespace game
