/*
 * Each frame the agent is sent to the target's current position, so a moving target is followed;
 * without an agent or target nothing happens.
 */
#include "game/combat/EnemyNavTarget.h"

#include "engine/core/Fields.h"
#include "engine/nav/NavMeshAgent.h"

namespace game {

void EnemyNavTarget::Awake() {
  if (!agent) agent = GetComponent<qf::NavMeshAgent>();
}

void EnemyNavTarget::Update() {
  if (!agent || !target) return;
  agent->SetDestination(target->transform().position());
}

void EnemyNavTarget::Fields(qf::FieldVisitor& v) {
  Component::Fields(v);
  v("agent", agent);
  v("target", target);
}

}  // namespace game
