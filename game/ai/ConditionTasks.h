#pragma once
// Conditionals of the fight: comparing two numbers, whether a staggered enemy recovers its
// balance, and a check that always holds.

#include <nlohmann/json_fwd.hpp>

#include "engine/bt/Task.h"
#include "game/ai/SharedVariables.h"

namespace game::bt {

// Success when float1 `operation` float2 holds, else Failure. Equality is approximate (as close as
// float rounding of the larger value allows).
class FloatComparison2 : public qf::Conditional {
 public:
  enum class Operation {
    LessThan = 0,
    LessThanOrEqualTo = 1,
    EqualTo = 2,
    NotEqualTo = 3,
    GreaterThanOrEqualTo = 4,
    GreaterThan = 5,
  };

  Operation operation = Operation::LessThan;
  SharedFloat float1;
  SharedFloat float2;

  void Fields(qf::TaskFields& f) override;
  qf::TaskStatus OnUpdate() override;
  void OnReset() override { operation = Operation::LessThan; }
};

// An operation written as its name ("GreaterThan") or number; anything else is unfit.
void from_json(const nlohmann::json& j, FloatComparison2::Operation& operation);

// Whether the two floats are equal up to their rounding.
bool Approximately(float a, float b);

// Whether the enemy recovers its balance now. With b = balance / mixBalance below 0.7: Failure
// (no random number is drawn). Otherwise p = (mixHP - HP) / mixHP × 0.2 + b × 0.8 and a uniform
// draw r in [0, 1] succeeds when r > p: the more hurt and the more off balance the enemy is, the
// less often it recovers. An enemy without a balance meter or hit points fails.
class RandomRecoverComparison : public qf::Conditional {
 public:
  static constexpr float kBalanceThreshold = 0.7f;

  SharedEnemyC sharedEnemyC;

  void Fields(qf::TaskFields& f) override;
  qf::TaskStatus OnUpdate() override;
};

// Holds always (the runtime's default result).
class ValueIsTrue : public qf::Conditional {};

}  // namespace game::bt
