#pragma once
// Tweens: a value driven from its start to an end over time by an ease, with a delay, loops,
// an id, a target it dies with, and callbacks. Created through the functions of Tweens.h, which
// start them at once; TweenSystem advances them in the late-update phase.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/tween/Ease.h"

namespace qf {

enum class LoopType { Restart, Yoyo };

class Tween : public std::enable_shared_from_this<Tween> {
 public:
  virtual ~Tween() = default;

  Tween& SetId(std::string id) { return id_ = std::move(id), *this; }
  Tween& SetEase(Ease ease) { return ease_ = ease, *this; }
  // loops: how many times it plays (-1 for ever).
  Tween& SetLoops(int loops, LoopType type = LoopType::Restart) { return loops_ = loops, loopType_ = type, *this; }
  Tween& SetDelay(float seconds) { return delay_ = seconds, *this; }
  // The end value is an offset from the start value.
  Tween& SetRelative(bool relative = true) { return relative_ = relative, *this; }
  // Driven by unscaled time (keeps running with the game paused or slowed).
  Tween& SetUpdate(bool unscaledTime) { return unscaled_ = unscaledTime, *this; }
  // The tween is killed, without completing, once its target is destroyed.
  Tween& SetTarget(Ref<Object> target) {
    return target_ = std::move(target), hasTarget_ = static_cast<bool>(target_), *this;
  }
  Tween& OnComplete(std::function<void()> fn) { return onComplete_ = std::move(fn), *this; }
  Tween& OnKill(std::function<void()> fn) { return onKill_ = std::move(fn), *this; }
  Tween& OnStepComplete(std::function<void()> fn) { return onStepComplete_ = std::move(fn), *this; }

  const std::string& id() const { return id_; }
  const Ref<Object>& target() const { return target_; }
  bool HasTarget() const { return hasTarget_; }
  Ease ease() const { return ease_; }
  // Not yet killed (nor completed and removed).
  bool IsActive() const { return !killed_; }
  // Active, not paused and not complete.
  bool IsPlaying() const { return !killed_ && !paused_ && !complete_; }
  bool IsComplete() const { return complete_; }
  bool IsNested() const { return nested_; }

  void Pause() { paused_ = true; }
  void Play() { paused_ = false; }
  // Removes it; with complete, it first jumps to its end (OnComplete runs).
  void Kill(bool complete = false);
  // Jumps to the end: OnComplete runs and the tween is removed.
  void Complete();

  float Duration() const { return BaseDuration(); }
  // Delay plus every loop (-1 for endless loops).
  float FullDuration() const;
  float Elapsed() const { return elapsed_; }

  // Advances by seconds; true once complete. (TweenSystem and sequences call it.)
  bool Advance(float seconds);

 protected:
  virtual float BaseDuration() const = 0;
  // Once, when playback first reaches the tween (start values are read here).
  virtual void Startup() {}
  // Shows the tween at a time within one loop.
  virtual void ApplyAt(float time) = 0;
  // A loop ended and the next begins.
  virtual void OnLoopWrap() {}
  bool TargetGone() const { return hasTarget_ && !target_; }
  bool killed_ = false;

 private:
  friend class Sequence;
  friend class TweenSystem;
  void GotoPlayTime(float t);  // t: seconds after the delay
  std::string id_;
  Ref<Object> target_;
  bool hasTarget_ = false;
  Ease ease_ = Ease::OutQuad;
  int loops_ = 1;
  LoopType loopType_ = LoopType::Restart;
  float delay_ = 0.0f;
  bool relative_ = false;
  bool unscaled_ = false;
  bool paused_ = false;
  bool complete_ = false;
  bool nested_ = false;
  bool started_ = false;
  int loopIndex_ = 0;
  float elapsed_ = 0.0f;
  std::function<void()> onComplete_, onKill_, onStepComplete_;

 protected:
  bool relative() const { return relative_; }
};

// Tweens one value of type T through a getter and a setter.
template <class T>
class Tweener : public Tween {
 public:
  Tweener(std::function<T()> getter, std::function<void(const T&)> setter, T end, float duration)
      : getter_(std::move(getter)), setter_(std::move(setter)), end_(end), duration_(duration) {}

  // Starts from this value instead of the current one.
  Tweener& From(T start) { return start_ = start, hasFrom_ = true, *this; }
  const T& startValue() const { return start_; }
  const T& endValue() const { return end_; }

 protected:
  float BaseDuration() const override { return duration_; }
  void Startup() override {
    if (!hasFrom_) start_ = getter_();
    if (relative()) end_ = start_ + end_;
  }
  void ApplyAt(float time) override {
    if (TargetGone()) return;  // never touch a destroyed target
    const float f = duration_ > 0.0f ? EaseValue(ease(), time / duration_) : 1.0f;
    setter_(start_ + (end_ - start_) * f);
  }

 private:
  std::function<T()> getter_;
  std::function<void(const T&)> setter_;
  T start_{};
  T end_;
  float duration_;
  bool hasFrom_ = false;
};

// Tweens and callbacks placed on one timeline. A tween added to a sequence is driven by it only.
class Sequence : public Tween {
 public:
  Sequence& Append(std::shared_ptr<Tween> tween);
  // Starts together with the last appended or joined tween.
  Sequence& Join(std::shared_ptr<Tween> tween);
  Sequence& Insert(float atTime, std::shared_ptr<Tween> tween);
  Sequence& AppendInterval(float seconds);
  Sequence& AppendCallback(std::function<void()> fn);
  Sequence& InsertCallback(float atTime, std::function<void()> fn);

 protected:
  float BaseDuration() const override { return duration_; }
  void ApplyAt(float time) override;
  void OnLoopWrap() override;

 private:
  struct Item {
    float start = 0.0f;
    std::shared_ptr<Tween> tween;  // or a callback
    std::function<void()> callback;
    int order = 0;
  };
  bool CanAdd() const;
  void Place(float at, std::shared_ptr<Tween> tween);
  std::vector<Item> items_;  // sorted by start, then by order of adding
  float duration_ = 0.0f;
  float lastAppendStart_ = 0.0f;
  float position_ = -1.0f;  // last time shown; callbacks fire when passed
  int nextOrder_ = 0;
};

}  // namespace qf
