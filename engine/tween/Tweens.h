#pragma once
// Starting tweens. Each function creates a tween, starts it on the running engine's TweenSystem
// and returns it for further settings (id, ease, loops, callbacks). Transform tweens target the
// transform's game object; the generic ones take the target object and a getter and setter, so
// interface code (anchored position, size, colour, fade) needs nothing from this module.

#include <functional>
#include <memory>
#include <string_view>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"

namespace qf {

class Transform;

namespace tween {

// Any value with + and * float: float, Vec2, Vec3, Vec4.
template <class T>
std::shared_ptr<Tweener<T>> To(Ref<Object> target, std::function<T()> getter, std::function<void(const T&)> setter,
                               T end, float duration);

std::shared_ptr<Tweener<Vec3>> Move(Transform& t, const Vec3& end, float duration);
std::shared_ptr<Tweener<Vec3>> LocalMove(Transform& t, const Vec3& end, float duration);
// Relative local move: by `offset` from wherever the tween starts.
std::shared_ptr<Tweener<Vec3>> LocalMoveBy(Transform& t, const Vec3& offset, float duration);
std::shared_ptr<Tweener<Vec3>> Scale(Transform& t, const Vec3& end, float duration);
std::shared_ptr<Tweener<Vec3>> Scale(Transform& t, float end, float duration);

std::shared_ptr<Tweener<Vec2>> AnchorPos(Ref<Object> target, std::function<Vec2()> getter,
                                         std::function<void(const Vec2&)> setter, const Vec2& end, float duration);
// Only the x of the anchored position moves.
std::shared_ptr<Tweener<float>> AnchorPosX(Ref<Object> target, std::function<Vec2()> getter,
                                           std::function<void(const Vec2&)> setter, float endX, float duration);
std::shared_ptr<Tweener<Vec2>> Size(Ref<Object> target, std::function<Vec2()> getter,
                                    std::function<void(const Vec2&)> setter, const Vec2& end, float duration);
// Colours are RGBA in [0, 1].
std::shared_ptr<Tweener<Vec4>> Color(Ref<Object> target, std::function<Vec4()> getter,
                                     std::function<void(const Vec4&)> setter, const Vec4& end, float duration);
// Only the alpha of the colour changes.
std::shared_ptr<Tweener<float>> Fade(Ref<Object> target, std::function<Vec4()> getter,
                                     std::function<void(const Vec4&)> setter, float endAlpha, float duration);

std::shared_ptr<Sequence> NewSequence();

// On the running engine's TweenSystem.
int Kill(std::string_view id, bool complete = false);
int KillTarget(const Object* target, bool complete = false);
bool IsTweening(std::string_view id);

// Starts a tween made by hand (the functions above do this themselves).
void Start(std::shared_ptr<Tween> tween);

template <class T>
std::shared_ptr<Tweener<T>> To(Ref<Object> target, std::function<T()> getter, std::function<void(const T&)> setter,
                               T end, float duration) {
  auto t = std::make_shared<Tweener<T>>(std::move(getter), std::move(setter), end, duration);
  if (target) t->SetTarget(std::move(target));
  Start(t);
  return t;
}

}  // namespace tween
}  // namespace qf
