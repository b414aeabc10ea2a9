#pragma once
// The frontal test of a block: where an attacker stands relative to the way a defender faces.

namespace qf {
class Transform;
}

namespace game {

// A block holds against attackers within this angle of the defender's forward direction.
inline constexpr float kBlockHoldAngle = 80.0f;

// The angle in degrees (0 to 180) on the ground plane between the defender's forward direction and
// the direction from the defender to the attacker. An attacker standing on the defender's position
// counts as in front (0).
float TwoTransformAngle(const qf::Transform& defender, const qf::Transform& attacker);

}  // namespace game
