/*
 * Runs two needs down in one endless routine and starts a separate routine when either gets low.
 * OnEnable resets the needs and starts the loop, and OnDisable stops it. Eat and Sleep each refill
 * their need and hold an animator bool on for a while.
 */
#include "game/combat/Villager.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace game {

void Villager::Awake() {
  animator = GetComponent<qf::Animator>();
}

void Villager::OnEnable() {
  mSatiation = kDefaultSatiation;
  mFatigue = kDefaultFatigue;
  // A loop still running is stopped first; two at once would run the needs down at double speed.
  StopRoutine(tick_);
  tick_ = StartRoutine(Tick());
}

void Villager::OnDisable() {
  StopRoutine(tick_);
  tick_ = {};
}

qf::Routine Villager::Tick() {
  while (true) {
    co_await qf::NextFrame{};
    const float dt = qf::Time::deltaTime();
    mSatiation = std::max(0.0f, mSatiation - dt);
    mFatigue = std::max(0.0f, mFatigue - dt);
    if (mSatiation <= kMinSatiation) StartRoutine(Eat());
    if (mFatigue <= kMinFatigue) StartRoutine(Sleep());
  }
}

qf::Routine Villager::Eat() {
  SetAnimatorBool("eat", true);
  // Refilled before the wait: otherwise Tick would find satiation low on each frame of the 1.5 s
  // and start another Eat every time.
  mSatiation = kDefaultSatiation;
  co_await qf::WaitForSeconds{kActionSeconds};
  SetAnimatorBool("eat", false);
}

qf::Routine Villager::Sleep() {
  SetAnimatorBool("sleep", true);
  mFatigue = kDefaultFatigue;
  co_await qf::WaitForSeconds{kActionSeconds};
  SetAnimatorBool("sleep", false);
}

void Villager::SetAnimatorBool(const char* name, bool value) {
  if (animator) animator->SetBool(name, value);
}

void Villager::Fields(qf::FieldVisitor& v) {
  Component::Fields(v);
  v("mSatiation", mSatiation);
  v("mFatigue", mFatigue);
  v("animator", animator);
}

}  // namespace game
