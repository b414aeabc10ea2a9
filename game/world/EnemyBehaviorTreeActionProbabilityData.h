#pragma once
// The weights an enemy's behaviour tree draws its choices with, one file per enemy kind and
// difficulty row ("Json/BehaviorTreeActionProbabilityData/" + kind +
// "/EnemyBehaviorTreeActionProbabilityData" + kind + "_" + row). The meaning of each index is
// fixed per kind (see BehaviorTreeActionColumns.h).

#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace game {

struct EnemyBehaviorTreeActionProbabilityData {
  std::string name;                                 // the kind: "Boss1", "Boss2", "Boss3", "Enemy1", "Enemy2"
  std::vector<double> shortDistanceProbabilityArr;  // actions when the opponent is near
  std::vector<double> longDistanceProbabilityArr;   // actions when the opponent is far
  std::vector<double> HurtProbabilityArr;           // reactions to being hurt

  bool operator==(const EnemyBehaviorTreeActionProbabilityData&) const = default;
};

void to_json(nlohmann::json& j, const EnemyBehaviorTreeActionProbabilityData& weights);
void from_json(const nlohmann::json& j, EnemyBehaviorTreeActionProbabilityData& weights);

}  // namespace game
