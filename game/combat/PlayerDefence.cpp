// The player's defence: block, dodge with its energy and recovery, and the detect counter against
// an enemy's special or super-armoured attack.

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/Rigidbody.h"
#include "game/combat/PlayerC.h"
#include "game/combat/PlayerHud.h"
#include "game/combat/Weapon.h"

namespace game {

void PlayerC::Block(bool press) {
  AnimatorSetBool("IsBlock", press);
}

void PlayerC::Dodge() {
  // Only the trigger is refused here; OnDoge spends the energy and makes no check of its own. From
  // a full 3 units, three quick dodges pass and a fourth waits up to about 1.5 s, until 0.66 per
  // second has restored one unit.
  if (dodgeEvergyCurrent < kDodgeCost) return;
  AnimatorSetInteger("Direction", 0);
  AnimatorSetTrigger("Dodge");
}

void PlayerC::OnDoge() {
  // Read before the cost is taken: below full, a recovery is already under way, so only a dodge
  // from a full gauge starts one.
  const bool wasFull = dodgeEvergyCurrent >= dodgeEvergyMix;
  dodgeEvergyCurrent -= kDodgeCost;
  // One recovery at a time: it runs until the energy is full again.
  if (wasFull && !gameObject()->scene().engine().routines().IsRunning(dodgeRecoverJob_))
    dodgeRecoverJob_ = StartRoutine(DodgeEvergyRecover());
  if (PlayerHud* hud = Hud()) hud->RefreshdDdgeEvergyImg(dodgeEvergyCurrent, dodgeEvergyMix);
  if (rigidbody) rigidbody->SetVelocity(rigidbody->velocity() + transform().forward() * kDodgeImpulse);
  PlaySound("Dodge");
}

qf::Routine PlayerC::DodgeEvergyRecover() {
  while (true) {
    co_await qf::NextFixedStep{};
    dodgeEvergyCurrent += qf::Time::fixedDeltaTime() * kDodgeRecoveryPerSecond;
    // The clamp lets the next OnDoge see a full gauge and start a new recovery; the HUD still gets
    // this last fill before the routine ends.
    const bool full = dodgeEvergyCurrent >= dodgeEvergyMix;
    if (full) dodgeEvergyCurrent = dodgeEvergyMix;
    if (PlayerHud* hud = Hud())
      hud->SetDodgeEvergyFill(dodgeEvergyMix > 0.0f ? dodgeEvergyCurrent / dodgeEvergyMix : 0.0f);
    if (full) co_return;
  }
}

void PlayerC::Detect(const qf::Collision& collision) {
  if (!collision.collider || !collision.gameObject) return;
  Character* opponent = nullptr;
  const std::string& tag = collision.gameObject->tag;
  if (tag == opposizeTag) {
    opponent = collision.gameObject->GetComponent<Character>();
  } else if (tag == oWeaponTag) {
    opponent = AttackerOf(collision.collider);
  }
  if (!opponent) return;
  if (opponent->characterState != CharacterState::batiAttack &&
      opponent->characterState != CharacterState::specialAttack)
    return;
  opponent->AnimatorSetTrigger("BeDetect");
  AnimatorSetTrigger("Detect");
  DetectAttack(*opponent);
}

void PlayerC::DetectAttack(Character& opponent) {
  qf::Vec3 target = opponent.transform().position();
  // Levelling the target to the player's own height keeps the turn horizontal. At zero distance
  // there is no direction to face, so the heading stays.
  target.y = transform().position().y;
  if (glm::length(target - transform().position()) > 0.0f) transform().LookAt(target);
  // This replaces the whole velocity, so what is left of a dodge impulse is dropped.
  if (rigidbody) rigidbody->SetVelocity(transform().forward() * kDetectStepSpeed);
}

}  // namespace game
