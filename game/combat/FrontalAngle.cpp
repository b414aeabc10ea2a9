/*
 * Measures the angle from x and z alone, so a height difference doesn't change it.
 */
#include "game/combat/FrontalAngle.h"

#include "engine/core/Transform.h"

namespace game {

float TwoTransformAngle(const qf::Transform& defender, const qf::Transform& attacker) {
  const qf::Vec3 forward = defender.forward();
  const qf::Vec3 toAttacker = attacker.position() - defender.position();
  const qf::Vec2 f(forward.x, forward.z);
  const qf::Vec2 t(toAttacker.x, toAttacker.z);
  constexpr float kTiny = 1e-6f;
  // Also covers a defender facing straight up or down, whose ground direction has no length to
  // measure from.
  if (glm::length(f) < kTiny || glm::length(t) < kTiny) return 0.0f;
  return qf::AngleDegrees(qf::Vec3(f.x, 0.0f, f.y), qf::Vec3(t.x, 0.0f, t.y));
}

}  // namespace game
