/*
 * Rotates a scene object in three ways. AimAction turns its own transform a little per update and
 * does not finish by itself, LookAtObjXY snaps MyEntity round to the target captured at the start,
 * and LookAtDiretion adds to the Euler angles whenever it is updated.
 */
#include "game/ai/TurnTasks.h"

#include <algorithm>

#include "engine/bt/TaskFields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/ai/TaskSupport.h"

namespace game::bt {

void AimAction::Fields(qf::TaskFields& f) {
  f("target", target);
}

qf::TaskStatus AimAction::OnUpdate() {
  qf::GameObject* aimed = target.Value().get();
  if (!aimed) return qf::TaskStatus::Running;
  qf::Transform& body = transform();
  const qf::Vec3 forward = body.forward();
  qf::Vec3 toward = aimed->transform().position() - body.position();
  toward.y = 0.0f;
  const float off = qf::AngleDegrees(forward, toward);
  if (off < kToleranceDegrees) return qf::TaskStatus::Running;
  // This axis carries forward onto toward by the shorter way. Only toward is flattened, so a
  // pitched forward is also brought level.
  qf::Vec3 axis = glm::cross(forward, toward);
  // Facing straight away the cross product vanishes: turn about the vertical.
  axis = glm::length(axis) > 1e-6f ? glm::normalize(axis) : qf::kUp;
  // Capping the step at the remaining angle prevents overshoot: 1.5° off turns by 1.5°, 90° off by
  // 2°. The step is per update, not scaled by frame time. The axis is in world space, so the turn
  // multiplies from the left.
  body.SetRotation(glm::angleAxis(glm::radians(std::min(kStepDegrees, off)), axis) * body.rotation());
  return qf::TaskStatus::Running;
}

void LookAtObjXY::Fields(qf::TaskFields& f) {
  f("MyEntity", MyEntity);
  f("targetEntity", targetEntity);
}

void LookAtObjXY::OnStart() {
  // A later change of targetEntity has no effect until the next start.
  target_ = targetEntity.Value();
}

qf::TaskStatus LookAtObjXY::OnUpdate() {
  qf::GameObject* mine = MyEntity.Value().get();
  if (!mine) return qf::TaskStatus::Failure;
  qf::GameObject* target = target_.get();
  if (!target) return qf::TaskStatus::Running;
  FaceOnGround(mine->transform(), target->transform().position());
  return qf::TaskStatus::Success;
}

void LookAtDiretion::Fields(qf::TaskFields& f) {
  f("SharedEntity", SharedEntity);
  f("Direction", Direction);
}

qf::TaskStatus LookAtDiretion::OnUpdate() {
  qf::GameObject* entity = SharedEntity.Value().get();
  if (!entity || Direction.IsNone()) return qf::TaskStatus::Success;
  const qf::Vec3 d = Direction.Value();
  qf::log::Infof("({:.2f}, {:.2f}, {:.2f})", d.x, d.y, d.z);
  qf::Transform& t = entity->transform();
  t.SetEulerAngles(t.eulerAngles() + d * 90.0f);
  return qf::TaskStatus::Success;
}

}  // namespace game::bt
