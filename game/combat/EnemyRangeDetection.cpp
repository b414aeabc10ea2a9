/*
 * Keeps one flag, isOnTriggerStay, from the trigger callbacks of colliders with the player's tag;
 * other colliders are ignored.
 */
#include "game/combat/EnemyRangeDetection.h"

#include "engine/core/Fields.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "game/core/StaticVariable.h"

namespace game {

namespace {

bool IsPlayer(const qf::Collider* other) {
  return other && other->tag() == StaticVariable::PlayerTag;
}

}  // namespace

void EnemyRangeDetection::OnTriggerEnter(qf::Collider* other) {
  if (!IsPlayer(other)) return;
  isOnTriggerStay = true;
  qf::log::Info("主角进入攻击范围内");
}

void EnemyRangeDetection::OnTriggerStay(qf::Collider* other) {
  // Sets the flag again each time, so if one player collider leaves while another is still inside,
  // the next stay contact restores it.
  if (IsPlayer(other)) isOnTriggerStay = true;
}

void EnemyRangeDetection::OnTriggerExit(qf::Collider* other) {
  if (!IsPlayer(other)) return;
  isOnTriggerStay = false;
  qf::log::Info("主角退出攻击范围");
}

void EnemyRangeDetection::Fields(qf::FieldVisitor& v) {
  Component::Fields(v);
  v("isOnTriggerStay", isOnTriggerStay);
}

}  // namespace game
