/*
 * Moves the owner in a straight line over a fixed time to reach a set distance from its target.
 * OnStart turns the owner and fixes a signed length once; OnUpdate spreads that length over the
 * frames, so a target that moves meanwhile is not followed.
 */
#include "game/ai/BackJump.h"

#include <algorithm>

#include "engine/bt/TaskFields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/ai/TaskSupport.h"
#include "game/combat/EnemyC.h"

namespace game::bt {

void BackJump::Fields(qf::TaskFields& f) {
  f("targetEntity", targetEntity);
  f("myEnemyC", myEnemyC);
  f("maxDistance", maxDistance);
  f("time", time);
}

void BackJump::OnStart() {
  elapsed_ = 0.0f;
  length_ = 0.0f;
  EnemyC* owner = myEnemyC.Value().get();
  if (!owner) return;
  qf::Transform& body = owner->transform();
  const qf::Vec3 own = body.position();
  qf::Vec3 point = own;
  if (qf::GameObject* target = targetEntity.Value().get()) {
    const qf::Vec3 t = target->transform().position();
    point = qf::Vec3(t.x, own.y, t.z);
  }
  FaceOnGround(body, point);
  // With maxDistance 5, a target 2 away gives 3 (backwards) and one 7 away gives -2 (forwards).
  length_ = maxDistance.Value() - GroundDistance(own, point);
}

qf::TaskStatus BackJump::OnUpdate() {
  EnemyC* owner = myEnemyC.Value().get();
  if (!owner) return qf::TaskStatus::Failure;
  const float duration = time.Value();
  const float dt = qf::Time::deltaTime();
  // The last frame goes only the rest of the way, so the jump covers exactly its length.
  const float step = std::clamp(duration - elapsed_, 0.0f, dt);
  elapsed_ += dt;
  // Guards the division: a zero duration moves nothing and ends in Success on this update.
  if (duration > 0.0f && step > 0.0f) {
    qf::Transform& body = owner->transform();
    body.SetPosition(body.position() - body.forward() * (length_ / duration * step));
  }
  return elapsed_ < duration ? qf::TaskStatus::Running : qf::TaskStatus::Success;
}

}  // namespace game::bt
