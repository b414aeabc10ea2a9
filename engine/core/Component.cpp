/*
 * Tracks a component's enabled state and forwards its routines and delayed calls to the engine's
 * services. Those are reached through the game object's scene, so the component must be attached
 * before they are used.
 */
#include "engine/core/Component.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace qf {

Component::~Component() = default;

Transform& Component::transform() const { return gameObject_->transform(); }

void Component::SetEnabled(bool value) {
  if (enabled_ == value) return;
  enabled_ = value;
  // Before Awake or during destruction only the flag changes and no hook is called.
  if (!gameObject_ || !awoken_ || destroying_) return;
  Scene& scene = gameObject_->scene();
  // Testing enabledCalled_ keeps the hooks paired: a component enabled under an inactive object
  // gets no OnEnable, so disabling it again sends no OnDisable.
  if (value && gameObject_->activeInHierarchy() && !enabledCalled_) {
    scene.CallEnable(this);
  } else if (!value && enabledCalled_) {
    scene.CallDisable(this);
  }
}

bool Component::isActiveAndEnabled() const { return enabled_ && gameObject_ && gameObject_->activeInHierarchy(); }

RoutineHandle Component::StartRoutine(Routine routine) {
  // Passes this component as the owner, the key StopAllRoutines later uses.
  return gameObject_->scene().engine().routines().Start(this, std::move(routine));
}

void Component::StopRoutine(RoutineHandle handle) { gameObject_->scene().engine().routines().Stop(handle); }

void Component::StopAllRoutines() { gameObject_->scene().engine().routines().StopAll(this); }

void Component::Invoke(float seconds, std::function<void()> fn, std::string name) {
  gameObject_->scene().engine().invoker().Invoke(this, seconds, std::move(fn), std::move(name));
}

void Component::CancelInvoke(std::string_view name) { gameObject_->scene().engine().invoker().Cancel(this, name); }

void Component::CancelInvoke() { gameObject_->scene().engine().invoker().Cancel(this, {}); }

bool Component::IsInvoking(std::string_view name) const {
  return gameObject_->scene().engine().invoker().IsInvoking(this, name);
}

}  // namespace qf
