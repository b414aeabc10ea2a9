/*
 * Compares two shared floats, or rolls a weighted chance that an enemy regains its balance, and
 * answers with Success or Failure, never Running. An operation read from JSON passes through
 * from_json, which refuses unknown values before OnUpdate can switch on them. Equality tests use a
 * tolerance; the ordered comparisons are exact.
 */
#include "game/ai/ConditionTasks.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/bt/TaskFields.h"
#include "engine/core/Random.h"
#include "game/combat/EnemyC.h"

namespace game::bt {

namespace {

// Each name sits at the index equal to its enum value, because from_json casts the found position
// straight to an Operation. Reordering one list alone would change what the data means.
constexpr std::array<std::string_view, 6> kOperationNames = {"LessThan",   "LessThanOrEqualTo",    "EqualTo",
                                                             "NotEqualTo", "GreaterThanOrEqualTo", "GreaterThan"};

}  // namespace

void from_json(const nlohmann::json& j, FloatComparison2::Operation& operation) {
  int n = -1;
  if (j.is_number_integer()) n = j.get<int>();
  if (j.is_string()) {
    const auto it = std::find(kOperationNames.begin(), kOperationNames.end(), j.get<std::string>());
    if (it != kOperationNames.end()) n = static_cast<int>(it - kOperationNames.begin());
  }
  // Unknown names, fractions and other JSON types leave n at -1 and are refused here;
  // "GreaterThan" is found at index 5 and passes.
  if (n < 0 || n >= static_cast<int>(kOperationNames.size()))
    throw nlohmann::json::type_error::create(302, "not a comparison: " + j.dump(), &j);
  operation = static_cast<FloatComparison2::Operation>(n);
}

bool Approximately(float a, float b) {
  const float scale = std::max(std::abs(a), std::abs(b));
  // The tolerance follows the larger magnitude: near 1000 it is 0.001, so 1000 and 1000.0005 count
  // as equal. The tiny floor lets 0 equal 0, since a strict less-than against a zero tolerance
  // would fail.
  return std::abs(b - a) < std::max(1e-6f * scale, std::numeric_limits<float>::denorm_min() * 8.0f);
}

void FloatComparison2::Fields(qf::TaskFields& f) {
  f("operation", operation);
  f("float1", float1);
  f("float2", float2);
}

qf::TaskStatus FloatComparison2::OnUpdate() {
  const float a = float1.Value();
  const float b = float2.Value();
  bool holds = false;
  switch (operation) {
    case Operation::LessThan:
      holds = a < b;
      break;
    case Operation::LessThanOrEqualTo:
      holds = a <= b;
      break;
    case Operation::EqualTo:
      holds = Approximately(a, b);
      break;
    case Operation::NotEqualTo:
      holds = !Approximately(a, b);
      break;
    case Operation::GreaterThanOrEqualTo:
      holds = a >= b;
      break;
    case Operation::GreaterThan:
      holds = a > b;
      break;
  }
  return holds ? qf::TaskStatus::Success : qf::TaskStatus::Failure;
}

void RandomRecoverComparison::Fields(qf::TaskFields& f) {
  f("sharedEnemyC", sharedEnemyC);
}

qf::TaskStatus RandomRecoverComparison::OnUpdate() {
  const EnemyC* enemy = sharedEnemyC.Value().get();
  // Without a meter or hit points there is nothing to compare (and nothing to divide by).
  if (!enemy || !(enemy->mixBalance > 0.0f) || !(enemy->mixHP > 0.0f)) return qf::TaskStatus::Failure;
  const float b = enemy->balance() / enemy->mixBalance;
  if (b < kBalanceThreshold) return qf::TaskStatus::Failure;
  // With 50 of 100 HP and 80 of 100 balance, p = 0.5 × 0.2 + 0.8 × 0.8 = 0.74, so roughly one draw
  // in four succeeds.
  const float p = (enemy->mixHP - enemy->HP) / enemy->mixHP * 0.2f + b * 0.8f;
  return qf::Random::value() > p ? qf::TaskStatus::Success : qf::TaskStatus::Failure;
}

}  // namespace game::bt
