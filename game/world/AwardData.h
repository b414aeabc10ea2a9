#pragma once
// A weighted award table (kill drops, rescue rewards, inn goods, treasure boxes) and one concrete
// award drawn from it. Choice i gives `counts[i]` of item `AwardIDs[i]` with weight
// `probabilities[i]` (percent, two decimals count); an id below 1 means "nothing". Copies own
// their arrays.

#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace game {

struct AwardData {
  int AwardID = 0;  // identifier of the table (informational)
  std::vector<int> AwardIDs;
  std::vector<double> probabilities;
  std::vector<int> counts;
  int mixKind = 0;  // upper bound of the number of goods a shop draws from the table
  int minKind = 0;  // lower bound of that number

  bool operator==(const AwardData&) const = default;
};

struct AwardInfo {
  int id = 0;  // item id
  int count = 0;

  bool operator==(const AwardInfo&) const = default;
};

// Reading fails when the three arrays differ in length: a draw indexes all three by one choice.
void to_json(nlohmann::json& j, const AwardData& table);
void from_json(const nlohmann::json& j, AwardData& table);
void to_json(nlohmann::json& j, const AwardInfo& award);
void from_json(const nlohmann::json& j, AwardInfo& award);

}  // namespace game
