// Movement driven by attack clips (lunge, movement bursts, hit-stop), falling and landing, and
// knocking back enemies close by.

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/Rigidbody.h"
#include "engine/tween/Tween.h"
#include "engine/tween/Tweens.h"
#include "game/combat/Character.h"
#include "game/combat/MovementBurst.h"
#include "game/core/GM.h"
#include "game/core/StaticVariable.h"

namespace game {

namespace {

qf::Routine HitStop(qf::Ref<qf::Animator> animator) {
  animator->speed = Character::kHitStopSpeed;
  co_await qf::Delay{std::chrono::milliseconds(Character::kHitStopMilliseconds)};
  if (animator) animator->speed = 1.0f;
}

}  // namespace

// ---- Hit-stop ----

void Character::FreezeAnimation() {
  if (!animator) return;
  // Not bound to the fighter's routines: the animation's speed comes back even if the fighter's
  // routines are cancelled meanwhile.
  qf::Engine::Current().StartDetached(HitStop(animator));
}

// ---- Attack lunge ----

void Character::StartAttack(float extent) {
  const qf::Vec3 worldOffset = transform().forward() * extent;
  const qf::Transform* parent = transform().parent();
  const qf::Vec3 offset = parent ? parent->InverseTransformDirection(worldOffset) : worldOffset;
  frontMoveTween = qf::tween::LocalMoveBy(transform(), offset, kLungeSeconds);
  frontMoveTween->SetId("frontMove");
  onTriggerStay.Add(TriggerHandler(this, &Character::StopAttackFrontMove));
}

void Character::StopAttackFrontMove(qf::Collider* collider) {
  // Only this fighter's lunge ends: other fighters' lunges carry the same id.
  if (collider && collider->tag() == opposizeTag && frontMoveTween && frontMoveTween->IsPlaying())
    frontMoveTween->Kill();
  onTriggerStay.Remove(TriggerHandler(this, &Character::StopAttackFrontMove));
}

// ---- Movement bursts ----

void Character::AnimationMove(const std::string& str) {
  const std::vector<std::optional<float>> parts = ParseMovementBurst(str);
  for (const auto& part : parts) {
    if (part) continue;
    const float length = animator ? animator->GetCurrentAnimatorStateInfo(0).length : 0.0f;
    qf::log::Error(fmt::format("{} 动画长度 {}", gameObject()->name, length));
  }
  const std::optional<float> speed = parts[0];
  const std::optional<float> duration = parts[1];
  if (!speed || !duration) return;
  const qf::Vec3 direction = BurstDirection(transform(), parts[2] ? DirectionCode(*parts[2]) : 0);
  if (rigidbody) rigidbody->SetVelocity(direction * *speed * kBurstSpeedFactor);
  // A burst that starts while another runs replaces it: the earlier one's end would otherwise
  // stop the new one early and leave its collision handler behind.
  const CollisionHandler stopOnBump(this, &Character::SetColliderVelocity0);
  if (!onCollisionEnter.Contains(stopOnBump)) onCollisionEnter.Add(stopOnBump);
  CancelInvoke("SetVelocity0");
  Invoke(
      *duration, [this] { SetVelocity0(); }, "SetVelocity0");
}

void Character::SetVelocity0() {
  onCollisionEnter.Remove(CollisionHandler(this, &Character::SetColliderVelocity0));
  if (rigidbody) rigidbody->SetVelocity(qf::Vec3(0.0f));
}

void Character::SetColliderVelocity0(const qf::Collision& collision) {
  if (!collision.gameObject) return;
  const std::string& tag = collision.gameObject->tag;
  if (tag != StaticVariable::PlayerTag && tag != kEnemyTag) return;
  if (rigidbody) rigidbody->SetVelocity(qf::Vec3(0.0f));
  if (collision.rigidbody) collision.rigidbody->SetVelocity(qf::Vec3(0.0f));
}

// ---- Falling and landing ----

void Character::StartStranining(const qf::Collision& collision) {
  const qf::Ref<qf::Collider> collider(collision.collider);
  const auto it = std::find(groundColliders.begin(), groundColliders.end(), collider);
  if (it == groundColliders.end()) return;
  groundColliders.erase(it);
  if (groundColliders.empty()) AnimatorSetBool("Straining", true);
}

void Character::StopStraining(const qf::Collision& collision) {
  const qf::Ref<qf::Collider> collider(collision.collider);
  if (std::find(groundColliders.begin(), groundColliders.end(), collider) != groundColliders.end()) return;
  groundColliders.push_back(collider);
  AnimatorSetBool("Jump", false);
  AnimatorSetBool("Straining", false);
}

// ---- Knock-back of enemies close by ----

void Character::HurtResistance() {
  GM* gm = GM::Existing();
  if (!gm) return;
  // A copy: a flicked enemy's reaction may change the list.
  const std::vector<qf::Ref<Character>> enemies = gm->enemyCharacterList;
  for (const auto& enemy : enemies) {
    if (!enemy) continue;
    if (DistanceXZToTransform(enemy->transform()) < kHurtResistanceRange) enemy->AnimatorSetTrigger("Flick");
  }
}

}  // namespace game
