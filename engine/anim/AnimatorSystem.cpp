/*
 * Keeps a duplicate-free list of animators and, once per animate call, advances those that are
 * active, enabled and not being destroyed, in the order they were added.
 */
#include "engine/anim/AnimatorSystem.h"

#include <algorithm>

#include "engine/anim/Animator.h"

namespace qf {

AnimatorSystem::AnimatorSystem(Engine& engine) : engine_(engine) {}

AnimatorSystem::~AnimatorSystem() {
  engine_.RemoveSystem(this);
}

void AnimatorSystem::Add(Animator* animator) {
  Ref<Animator> ref(animator);
  // A second entry for the same animator would advance it twice per frame.
  if (std::find(animators_.begin(), animators_.end(), ref) == animators_.end()) animators_.push_back(ref);
}

void AnimatorSystem::Remove(Animator* animator) {
  const Ref<Animator> ref(animator);
  std::erase(animators_, ref);
}

void AnimatorSystem::OnAnimate(float deltaTime) {
  // Dead references are swept before the size is taken, so indices stay steady during the loop.
  std::erase_if(animators_, [](const Ref<Animator>& a) { return !a; });
  // Index loop: an animation event may create objects with animators (they start next frame).
  const size_t n = animators_.size();
  for (size_t i = 0; i < n; ++i) {
    Animator* a = animators_[i].get();
    if (a && a->isActiveAndEnabled() && !a->IsDestroying()) a->Advance(deltaTime);
  }
}

}  // namespace qf
