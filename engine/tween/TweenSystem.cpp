/*
 * Keeps a shared list of tweens and advances the top-level ones once per late update. Killing a
 * tween only marks it; the marked and nested ones leave the list at the end of OnLateUpdate. Loops
 * that can run callbacks work on a copy of the list, which keeps the tweens alive and the
 * iteration valid if a callback adds more.
 */
#include "engine/tween/TweenSystem.h"

#include <algorithm>

namespace qf {

TweenSystem::TweenSystem(Engine& engine) : engine_(engine) {}

TweenSystem::~TweenSystem() {
  engine_.RemoveSystem(this);
}

void TweenSystem::Add(std::shared_ptr<Tween> tween) {
  if (tween) tweens_.push_back(std::move(tween));
}

void TweenSystem::OnLateUpdate(float deltaTime) {
  const float unscaled = engine_.time().unscaledDeltaTime;
  // A snapshot: callbacks may start or kill tweens; new ones first advance next frame.
  const std::vector<std::shared_ptr<Tween>> running = tweens_;
  for (const auto& t : running) {
    // Checked for each tween in turn, since a callback earlier in this pass may have killed it or
    // put it in a sequence.
    if (!t->IsActive() || t->IsNested()) continue;
    if (t->TargetGone()) {
      t->Kill();
      continue;
    }
    // A finished tween is killed so that the erase below removes it; its onKill_ therefore runs
    // after onComplete_.
    if (t->Advance(t->unscaled_ ? unscaled : deltaTime)) t->Kill();
  }
  std::erase_if(tweens_, [](const std::shared_ptr<Tween>& t) { return !t->IsActive() || t->IsNested(); });
}

int TweenSystem::Kill(std::string_view id, bool complete) {
  int n = 0;
  for (const auto& t : std::vector<std::shared_ptr<Tween>>(tweens_)) {
    if (t->IsActive() && !t->IsNested() && t->id() == id) {
      t->Kill(complete);
      ++n;
    }
  }
  return n;
}

int TweenSystem::KillTarget(const Object* target, bool complete) {
  if (!target) return 0;
  int n = 0;
  for (const auto& t : std::vector<std::shared_ptr<Tween>>(tweens_)) {
    if (t->IsActive() && !t->IsNested() && t->HasTarget() && t->target().id() == target->InstanceId()) {
      t->Kill(complete);
      ++n;
    }
  }
  return n;
}

void TweenSystem::KillAll() {
  // Nothing completes here: onKill_ runs but onComplete_ does not. Nested tweens still in the list
  // are killed too, unlike in the kills by id or target.
  for (const auto& t : std::vector<std::shared_ptr<Tween>>(tweens_)) t->Kill();
  tweens_.clear();
}

bool TweenSystem::IsTweening(std::string_view id) const {
  // A paused tween does not count as playing, though Kill still finds it by id.
  return std::any_of(tweens_.begin(), tweens_.end(),
                     [&](const auto& t) { return t->IsPlaying() && !t->IsNested() && t->id() == id; });
}

bool TweenSystem::IsTweening(const Object* target) const {
  return target && std::any_of(tweens_.begin(), tweens_.end(), [&](const auto& t) {
           return t->IsPlaying() && !t->IsNested() && t->HasTarget() && t->target().id() == target->InstanceId();
         });
}

size_t TweenSystem::ActiveCount() const {
  // Counted rather than taken from the list's size, since killed and nested tweens can stay listed
  // until the next late update.
  return static_cast<size_t>(
      std::count_if(tweens_.begin(), tweens_.end(), [](const auto& t) { return t->IsActive() && !t->IsNested(); }));
}

}  // namespace qf
