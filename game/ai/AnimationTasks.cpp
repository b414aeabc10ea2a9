/*
 * Leaf tasks that write a parameter of an animation state machine, or read its state, and watch
 * layer 0 until a named state is reached, nearly over or left. The parameter tasks fetch the
 * animator through TargetAnimator on each update, so they follow a targetEntity that changes while
 * they run. Hurting instead keeps the animator found in OnStart for its whole run. A null animator
 * ends each of these tasks with Failure.
 */
#include "game/ai/AnimationTasks.h"

#include "engine/anim/Animator.h"
#include "engine/bt/TaskFields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace game::bt {

namespace {

// The time test is strict: with the limit at 0.8, a time of 0.8 still waits and 0.85 passes. The
// name is tested too, so a late time in some other state does not count.
bool NearlyOver(const qf::AnimatorStateInfo& state, const std::string& name) {
  return state.IsName(name) && state.normalizedTime > AnimatorTask::kNearlyOver;
}

}  // namespace

qf::Animator* AnimatorTask::TargetAnimator() {
  qf::GameObject* object = targetEntity.Value().get();
  if (!object) object = gameObject();
  // lookedUp_ is needed beside the object: before the first call lookedUpFor_ is null, which would
  // match a null object and skip the lookup and its warning. A failed lookup is remembered as
  // well, so the warning comes once per target instead of on each update.
  if (!lookedUp_ || lookedUpFor_.get() != object) {
    lookedUp_ = true;
    lookedUpFor_ = object;
    animator_ = object ? object->GetComponent<qf::Animator>() : nullptr;
    if (!animator_)
      qf::log::Warningf("behaviour tree task {}: {} has no animation state machine", friendlyName(),
                        object ? object->name : "no object");
  }
  return animator_.get();
}

void SetBoolWait::Fields(qf::TaskFields& f) {
  f("targetEntity", targetEntity);
  f("paramaterName", paramaterName);
  f("boolValue", boolValue);
  f("targetAnimation", targetAnimation);
}

qf::TaskStatus SetBoolWait::OnUpdate() {
  qf::Animator* animator = TargetAnimator();
  if (!animator) return qf::TaskStatus::Failure;
  animator->SetBool(paramaterName.Value(), boolValue.Value());
  if (!NearlyOver(animator->GetCurrentAnimatorStateInfo(0), targetAnimation.Value())) return qf::TaskStatus::Running;
  // The bool ends as false whatever it held before the task, not at its earlier value.
  animator->SetBool(paramaterName.Value(), false);
  return qf::TaskStatus::Success;
}

void SetIntWait::Fields(qf::TaskFields& f) {
  f("targetEntity", targetEntity);
  f("paramaterName", paramaterName);
  f("intValue", intValue);
  f("targetAnimation", targetAnimation);
}

qf::TaskStatus SetIntWait::OnUpdate() {
  qf::Animator* animator = TargetAnimator();
  if (!animator) return qf::TaskStatus::Failure;
  animator->SetInteger(paramaterName.Value(), intValue.Value());
  if (!NearlyOver(animator->GetCurrentAnimatorStateInfo(0), targetAnimation.Value())) return qf::TaskStatus::Running;
  // With intValue 3, each waiting update writes 3 and the finishing one writes 3, then 0.
  animator->SetInteger(paramaterName.Value(), 0);
  return qf::TaskStatus::Success;
}

void SetTriggerWait::Fields(qf::TaskFields& f) {
  f("targetEntity", targetEntity);
  f("paramaterName", paramaterName);
  f("targetAnimation", targetAnimation);
}

qf::TaskStatus SetTriggerWait::OnUpdate() {
  qf::Animator* animator = TargetAnimator();
  if (!animator) return qf::TaskStatus::Failure;
  const qf::AnimatorStateInfo state = animator->GetCurrentAnimatorStateInfo(0);
  animator->SetTrigger(paramaterName.Value());
  if (!NearlyOver(state, targetAnimation.Value())) return qf::TaskStatus::Running;
  // Withdraws the trigger raised a moment ago in this same update, which could otherwise stay
  // pending and start another transition.
  animator->ResetTrigger(paramaterName.Value());
  return qf::TaskStatus::Success;
}

void WaitAnimationFinish::Fields(qf::TaskFields& f) {
  f("targetEntity", targetEntity);
  f("paramaterName", paramaterName);
  f("intValue", intValue);
  f("targetAnimation", targetAnimation);
}

qf::TaskStatus WaitAnimationFinish::OnUpdate() {
  qf::Animator* animator = TargetAnimator();
  if (!animator) return qf::TaskStatus::Failure;
  const qf::AnimatorStateInfo state = animator->GetCurrentAnimatorStateInfo(0);
  animator->SetInteger(paramaterName.Value(), intValue.Value());
  // Reaching the state is enough, with no time test, and the integer keeps intValue after Success.
  return state.IsName(targetAnimation.Value()) ? qf::TaskStatus::Success : qf::TaskStatus::Running;
}

void Hurting::Fields(qf::TaskFields& f) {
  f("animatorHash", animatorHash);
  f("targetEntity", targetEntity);
}

void Hurting::OnStart() {
  started_ = TargetAnimator();
}

qf::TaskStatus Hurting::OnUpdate() {
  qf::Animator* animator = started_.get();
  if (!animator) return qf::TaskStatus::Failure;
  const qf::AnimatorStateInfo state = animator->GetCurrentAnimatorStateInfo(0);
  // Written before the result is chosen, so on Success the variable holds the hash of the state
  // that followed "Hurt".
  animatorHash.SetValue(state.shortNameHash);
  return state.IsName(HurtState) ? qf::TaskStatus::Running : qf::TaskStatus::Success;
}

}  // namespace game::bt
