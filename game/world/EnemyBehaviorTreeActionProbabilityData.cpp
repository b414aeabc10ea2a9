/*
 * Converts an enemy's decision weights to and from a JSON object, with the same four keys both
 * ways. The lists are written as arrays in their present order, which matters because a weight's
 * index says which choice it belongs to.
 */
#include "game/world/EnemyBehaviorTreeActionProbabilityData.h"

#include <nlohmann/json.hpp>

#include "game/world/JsonRecord.h"

namespace game {

void to_json(nlohmann::json& j, const EnemyBehaviorTreeActionProbabilityData& weights) {
  // The weights are doubles, which is also how the library holds floating-point numbers by
  // default, so they need no conversion.
  j = nlohmann::json{{"name", weights.name},
                     {"shortDistanceProbabilityArr", weights.shortDistanceProbabilityArr},
                     {"longDistanceProbabilityArr", weights.longDistanceProbabilityArr},
                     {"HurtProbabilityArr", weights.HurtProbabilityArr}};
}

void from_json(const nlohmann::json& j, EnemyBehaviorTreeActionProbabilityData& weights) {
  json_record::RequireObject(j, "EnemyBehaviorTreeActionProbabilityData");
  json_record::ReadMember(j, "name", weights.name);
  json_record::ReadMember(j, "shortDistanceProbabilityArr", weights.shortDistanceProbabilityArr);
  json_record::ReadMember(j, "longDistanceProbabilityArr", weights.longDistanceProbabilityArr);
  json_record::ReadMember(j, "HurtProbabilityArr", weights.HurtProbabilityArr);
}

}  // namespace game
