#pragma once
// The text of a movement-burst animation event: "speed,duration,direction", and the direction
// codes. A code selects a vector in the fighter's own frame: 1 up, 2 down (world up and down),
// 3 forward, 4 back, 5 left, 6 right, and two-digit codes sum two of them (13 up + forward ...
// 46 back + right; the sums are not normalised). Any other code is no movement.

#include <optional>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace qf {
class Transform;
}

namespace game {

// Exactly three parts; a part that is missing or not a number is empty.
std::vector<std::optional<float>> ParseMovementBurst(std::string_view text);
// A whole number as a direction code; anything else is the code 0 (no movement).
int DirectionCode(float value);
// The vector of a code for a fighter placed at t (zero for codes not in the table).
qf::Vec3 BurstDirection(const qf::Transform& t, int code);

}  // namespace game
