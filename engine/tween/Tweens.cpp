/*
 * Builds tweens from getter and setter pairs and starts them at once. The Transform functions wrap
 * the transform's accessors in lambdas, while the others take accessors from the caller; both go
 * through To, which sets the target and registers the tween. Registering does not advance it, so
 * settings made on the returned pointer straight away apply before its first step. The start value
 * is likewise read at first playback, not here.
 */
#include "engine/tween/Tweens.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/TweenSystem.h"

namespace qf::tween {

namespace {
// Looked up on every call rather than kept, so a tween goes to the engine that is current when it
// starts.
TweenSystem& System() {
  return Engine::Current().Service<TweenSystem>();
}
}  // namespace

void Start(std::shared_ptr<Tween> tween) {
  System().Add(std::move(tween));
}

// Each step writes the whole position, so of two moves running on one transform the one advanced
// later in the frame wins.
std::shared_ptr<Tweener<Vec3>> Move(Transform& t, const Vec3& end, float duration) {
  Transform* tr = &t;  // the tween dies with the object, so the transform outlives every call
  return To<Vec3>(
      Ref<Object>(t.gameObject()), [tr] { return tr->position(); }, [tr](const Vec3& v) { tr->SetPosition(v); }, end,
      duration);
}

std::shared_ptr<Tweener<Vec3>> LocalMove(Transform& t, const Vec3& end, float duration) {
  Transform* tr = &t;
  return To<Vec3>(
      Ref<Object>(t.gameObject()), [tr] { return tr->localPosition(); },
      [tr](const Vec3& v) { tr->SetLocalPosition(v); }, end, duration);
}

std::shared_ptr<Tweener<Vec3>> LocalMoveBy(Transform& t, const Vec3& offset, float duration) {
  auto tw = LocalMove(t, offset, duration);
  // Still in time although the tween is already registered, because the flag is read at startup.
  // With x at 3 and an offset of 2, the end becomes 5.
  tw->SetRelative();
  return tw;
}

std::shared_ptr<Tweener<Vec3>> Scale(Transform& t, const Vec3& end, float duration) {
  Transform* tr = &t;
  return To<Vec3>(
      Ref<Object>(t.gameObject()), [tr] { return tr->localScale(); }, [tr](const Vec3& v) { tr->SetLocalScale(v); },
      end, duration);
}

std::shared_ptr<Tweener<Vec3>> Scale(Transform& t, float end, float duration) {
  // Uses the same factor on all three axes.
  return Scale(t, Vec3(end), duration);
}

// The target only governs the tween's lifetime; values pass through the accessors alone. With an
// empty target To sets none, so whatever the accessors capture must then outlive the tween.
std::shared_ptr<Tweener<Vec2>> AnchorPos(Ref<Object> target, std::function<Vec2()> getter,
                                         std::function<void(const Vec2&)> setter, const Vec2& end, float duration) {
  return To<Vec2>(std::move(target), std::move(getter), std::move(setter), end, duration);
}

std::shared_ptr<Tweener<float>> AnchorPosX(Ref<Object> target, std::function<Vec2()> getter,
                                           std::function<void(const Vec2&)> setter, float endX, float duration) {
  auto get = getter;
  return To<float>(
      std::move(target), [get] { return get().x; },
      [get, setter](const float& x) {
        // Reads the pair afresh at each step and replaces x alone, so a y changed meanwhile by
        // other code survives: with the position at (10, 7), writing 40 gives (40, 7).
        Vec2 p = get();
        p.x = x;
        setter(p);
      },
      endX, duration);
}

std::shared_ptr<Tweener<Vec2>> Size(Ref<Object> target, std::function<Vec2()> getter,
                                    std::function<void(const Vec2&)> setter, const Vec2& end, float duration) {
  return To<Vec2>(std::move(target), std::move(getter), std::move(setter), end, duration);
}

// Drives all four channels, alpha included, so running it together with Fade on one colour makes
// both write alpha.
std::shared_ptr<Tweener<Vec4>> Color(Ref<Object> target, std::function<Vec4()> getter,
                                     std::function<void(const Vec4&)> setter, const Vec4& end, float duration) {
  return To<Vec4>(std::move(target), std::move(getter), std::move(setter), end, duration);
}

std::shared_ptr<Tweener<float>> Fade(Ref<Object> target, std::function<Vec4()> getter,
                                     std::function<void(const Vec4&)> setter, float endAlpha, float duration) {
  auto get = getter;
  return To<float>(
      std::move(target), [get] { return get().a; },
      [get, setter](const float& a) {
        // The current colour is read again each step, which keeps red, green and blue changes made
        // during the fade.
        Vec4 c = get();
        c.a = a;
        setter(c);
      },
      endAlpha, duration);
}

// Fill the sequence before its first late update. It is registered while empty, and an empty one
// completes on its first advance, after which additions are refused with a warning.
std::shared_ptr<Sequence> NewSequence() {
  auto s = std::make_shared<Sequence>();
  Start(s);
  return s;
}

int Kill(std::string_view id, bool complete) {
  return System().Kill(id, complete);
}
int KillTarget(const Object* target, bool complete) {
  return System().KillTarget(target, complete);
}
// False for a paused tween, so this does not tell whether Kill would find one.
bool IsTweening(std::string_view id) {
  return System().IsTweening(id);
}

}  // namespace qf::tween
