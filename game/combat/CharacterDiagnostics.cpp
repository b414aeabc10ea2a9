// Diagnostic hit tests kept for tuning attack clips; they only log and never affect the game.

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/combat/Character.h"

namespace game {

namespace {
constexpr float kFanRadius = 1.75f;
}

bool Character::FanshapedCheck(const qf::Transform& target, float halfAngle, float radius) const {
  const qf::Vec3 self = NormalizePosition(transform().position());
  const qf::Vec3 other = NormalizePosition(target.position());
  const qf::Vec3 toTarget = other - self;
  if (glm::length(toTarget) > radius) return false;
  if (glm::length(toTarget) < 1e-6f) return true;
  return qf::AngleDegrees(NormalizePosition(transform().forward()), toTarget) <= halfAngle;
}

void Character::DamageDetermine(float attackRange) {
  for (const auto& opponent : nearllyOppsizeCharacter) {
    if (opponent && FanshapedCheck(opponent->transform(), attackRange, kFanRadius)) qf::log::Info("打中");
  }
}

void Character::DamageDetermine2() {
  const std::uint32_t mask = qf::Layers::GetMask({kEnemyTag});
  for (std::size_t i = 0; i < mSwordHitablePoints.size() && i < mSwordLastPosition.size(); ++i) {
    if (!mSwordHitablePoints[i]) continue;
    const qf::Vec3 now = mSwordHitablePoints[i]->transform().position();
    qf::RaycastHit hit;
    if (mask != 0 && qf::Physics::Linecast(now, mSwordLastPosition[i], hit, mask)) qf::log::Info("打中");
    mSwordLastPosition[i] = now;
  }
}

qf::Routine Character::OnStraining(const qf::Collision& /*collision*/) {
  // Nothing starts it; a subclass that wants to trace a fall overrides it.
  co_return;
}

}  // namespace game
