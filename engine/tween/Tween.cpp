/*
 * Plays tweens and sequences. Advance accumulates elapsed time and passes what lies beyond the
 * delay to GotoPlayTime, which runs Startup once, ends the loops passed over, shows the new
 * position through ApplyAt and fires the callbacks. A Sequence is itself a tween: its ApplyAt
 * calls GotoPlayTime on its children directly, so their own elapsed_ and Advance play no part.
 * Callbacks and setters may kill the tween, hence the repeated checks of killed_.
 */
#include "engine/tween/Tween.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"

namespace qf {

float Tween::FullDuration() const {
  if (loops_ < 0) return -1.0f;
  // The delay counts once and a loop count of 0 plays once: delay 0.5, base 2 and 3 loops give
  // 6.5.
  return delay_ + BaseDuration() * static_cast<float>(std::max(loops_, 1));
}

bool Tween::Advance(float seconds) {
  if (killed_ || complete_) return complete_;
  if (paused_) return false;
  elapsed_ += seconds;
  if (elapsed_ < delay_) return false;
  GotoPlayTime(elapsed_ - delay_);
  return complete_ && !killed_;
}

void Tween::GotoPlayTime(float t) {
  if (complete_ || killed_) return;
  if (!started_) {
    started_ = true;
    Startup();
  }
  const float d = BaseDuration();
  const int loops = loops_ == 0 ? 1 : loops_;
  int k = 0;
  bool finished = false;
  if (d <= 0.0f) {
    finished = true;  // an empty or instant tween completes at once, whatever its loops
  } else {
    // With d = 2, t = 5 is loop 2 at local time 1. If only 2 loops were set, k falls back to 1 and
    // local becomes d; under Yoyo that odd loop then shows d - d = 0, its start value.
    k = static_cast<int>(std::floor(t / d));
    if (loops > 0 && k >= loops) {
      k = loops - 1;
      finished = true;
    }
  }
  const auto yoyoBack = [this](int loop) { return loopType_ == LoopType::Yoyo && loop % 2 == 1; };
  while (loopIndex_ < k) {  // loops passed over in this step end first
    ApplyAt(yoyoBack(loopIndex_) ? 0.0f : d);
    if (killed_) return;
    if (onStepComplete_) onStepComplete_();
    if (killed_) return;
    ++loopIndex_;
    OnLoopWrap();
  }
  const float local = finished ? d : t - static_cast<float>(k) * d;
  ApplyAt(yoyoBack(k) ? d - local : local);
  if (killed_ || !finished) return;
  // Set before the callbacks, so one that calls Complete or Kill(true) returns early there instead
  // of finishing the tween twice.
  complete_ = true;
  if (onStepComplete_) onStepComplete_();
  if (!killed_ && onComplete_) onComplete_();
}

void Tween::Complete() {
  if (killed_ || complete_) return;
  const float d = BaseDuration();
  if (loops_ < 0) {
    // An endless tween completes at the end of its current loop.
    GotoPlayTime(static_cast<float>(loopIndex_) * d + d);
    // With a positive duration GotoPlayTime cannot finish an endless tween, so the flag and
    // onComplete_ are handled here.
    if (!complete_ && !killed_) {
      complete_ = true;
      if (onComplete_) onComplete_();
    }
  } else {
    // Play time excludes the delay, so a tween still waiting starts and finishes within this call.
    GotoPlayTime(d * static_cast<float>(std::max(loops_, 1)));
  }
}

void Tween::Kill(bool complete) {
  if (killed_) return;
  if (complete) Complete();
  // Completing runs callbacks that may already have killed the tween; without this check onKill_
  // would run twice.
  if (killed_) return;
  killed_ = true;
  if (onKill_) onKill_();
}

// ---- Sequence ----

bool Sequence::CanAdd() const {
  if (started_ || killed_) {
    log::Warning("a sequence that has started playing cannot be changed");
    return false;
  }
  return true;
}

void Sequence::Place(float at, std::shared_ptr<Tween> tween) {
  // Makes TweenSystem skip the tween and drop it from its list, where the functions of Tweens.h
  // have already put it.
  tween->nested_ = true;
  // An endless child adds only its start time. Otherwise a child at 1 with delay 0.5 and duration
  // 2 ends at 3.5. The length is read now, so set a child's delay and loops before adding it.
  const float end = tween->FullDuration() < 0.0f ? at : at + tween->FullDuration();
  duration_ = std::max(duration_, end);
  Item item;
  item.start = at;
  item.tween = std::move(tween);
  item.order = nextOrder_++;
  items_.push_back(std::move(item));
  std::stable_sort(items_.begin(), items_.end(), [](const Item& a, const Item& b) { return a.start < b.start; });
}

Sequence& Sequence::Append(std::shared_ptr<Tween> tween) {
  if (!tween || !CanAdd()) return *this;
  // Saved before Place extends duration_, so a later Join gets this tween's start: after appending
  // 2 s and then 1 s, Join places at 2, not 3.
  lastAppendStart_ = duration_;
  Place(duration_, std::move(tween));
  return *this;
}

Sequence& Sequence::Join(std::shared_ptr<Tween> tween) {
  if (!tween || !CanAdd()) return *this;
  Place(lastAppendStart_, std::move(tween));
  return *this;
}

Sequence& Sequence::Insert(float atTime, std::shared_ptr<Tween> tween) {
  if (!tween || !CanAdd()) return *this;
  Place(std::max(0.0f, atTime), std::move(tween));
  return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
  if (!CanAdd()) return *this;
  // A Join after an interval starts with the gap, not after it.
  lastAppendStart_ = duration_;
  duration_ += std::max(0.0f, seconds);
  return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> fn) {
  return InsertCallback(duration_, std::move(fn));
}

Sequence& Sequence::InsertCallback(float atTime, std::function<void()> fn) {
  if (!fn || !CanAdd()) return *this;
  Item item;
  item.start = std::max(0.0f, atTime);
  item.callback = std::move(fn);
  item.order = nextOrder_++;
  // Extends the timeline to the callback, as one placed past the end would otherwise not be
  // reached.
  duration_ = std::max(duration_, item.start);
  items_.push_back(std::move(item));
  std::stable_sort(items_.begin(), items_.end(), [](const Item& a, const Item& b) { return a.start < b.start; });
  return *this;
}

void Sequence::ApplyAt(float time) {
  const float from = position_;
  position_ = time;
  // Items in timeline order, so callbacks and nested tweens passed in one step run in order.
  const std::vector<Item> items = items_;  // a callback may kill the sequence
  for (const Item& item : items) {
    if (killed_) return;
    if (item.callback) {
      // The window excludes its start and includes its end: a step from 0.5 to 1 fires a callback
      // at 1 but not one at 0.5. The initial position_ of -1 lets callbacks at 0 fire.
      if (item.start > from && item.start <= time) item.callback();
      continue;
    }
    Tween& child = *item.tween;
    const float local = time - item.start - child.delay_;
    if (local < 0.0f || child.killed_) continue;
    // A child starts up only when first reached, after earlier items were applied, so it reads the
    // value they left.
    child.GotoPlayTime(local);
  }
}

void Sequence::OnLoopWrap() {
  // Rewinds backwards so that, when several children drive one value, the earliest writes its
  // start last. Children keep started_, so the next loop reuses their start values; those not yet
  // started have none to show.
  for (auto it = items_.rbegin(); it != items_.rend(); ++it) {
    if (!it->tween) continue;
    Tween& child = *it->tween;
    if (!child.started_) continue;
    child.complete_ = false;
    child.loopIndex_ = 0;
    child.ApplyAt(0.0f);
    child.OnLoopWrap();
  }
  position_ = -1.0f;  // callbacks at time 0 fire again on the next loop
}

}  // namespace qf
