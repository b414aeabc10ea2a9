/*
 * Small helpers that tasks call on points, a transform or a fighter. Those for the agent and the
 * body check that it exists first, so a task can call them on a fighter without one.
 */
#include "game/ai/TaskSupport.h"

#include <cmath>

#include "engine/core/Transform.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Rigidbody.h"
#include "game/combat/Character.h"

namespace game::bt {

float GroundDistance(const qf::Vec3& a, const qf::Vec3& b) {
  const float dx = a.x - b.x;
  const float dz = a.z - b.z;
  return std::sqrt(dx * dx + dz * dz);
}

void FaceOnGround(qf::Transform& transform, const qf::Vec3& point) {
  const qf::Vec3 own = transform.position();
  const qf::Vec3 level(point.x, own.y, point.z);
  // Closer than 0.0001 on the ground plane, the point gives no usable direction to look in.
  if (GroundDistance(own, level) < 1e-4f) return;
  transform.LookAt(level);
}

float BearingDegrees(const qf::Vec3& centre, const qf::Vec3& point) {
  // x goes first so that 0 lies on +z: a point straight along +x gives 90, one along -z gives 180.
  return glm::degrees(std::atan2(point.x - centre.x, point.z - centre.z));
}

void SetAgentEnabled(Character& character, bool enabled) {
  if (qf::NavMeshAgent* agent = character.navMeshAgent.get()) agent->SetEnabled(enabled);
}

void StopAgent(Character& character) {
  qf::NavMeshAgent* agent = character.navMeshAgent.get();
  if (!agent) return;
  agent->SetVelocity(qf::Vec3(0.0f));
  agent->SetEnabled(false);
}

void SetGravity(Character& character, bool on) {
  if (qf::Rigidbody* body = character.rigidbody.get()) body->useGravity = on;
}

bool SetDestination(Character& character, const qf::Vec3& point) {
  qf::NavMeshAgent* agent = character.navMeshAgent.get();
  if (!agent || !agent->enabled()) return false;
  return agent->SetDestination(point);
}

}  // namespace game::bt
