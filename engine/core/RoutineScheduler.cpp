/*
 * Starts routines, resumes them when their waits are over and destroys their frames once they end
 * or are stopped. Start runs a routine up to its first wait; after that Tick goes through the
 * entries and Advance resumes those that Ready accepts. Stopping only sets a flag, and Collect
 * erases flagged entries later, because a routine may stop itself or start others while it is
 * running. The ticking_ counter tells Stop and its variants whether a routine is on the call
 * stack.
 */
#include "engine/core/RoutineScheduler.h"

#include <algorithm>
#include <utility>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace qf {

namespace {
// Times are summed from float frame steps; allow for the rounding of that sum.
constexpr double kTimeEpsilon = 1e-6;
}  // namespace

RoutineScheduler::~RoutineScheduler() { Clear(); }

void RoutineScheduler::Clear() {
  for (auto& e : entries_)
    if (e.coro) e.coro.destroy();
  entries_.clear();
}

RoutineHandle RoutineScheduler::Start(Component* owner, Routine routine) {
  if (!routine.valid()) return {};
  if (owner && !owner->gameObject()->activeInHierarchy()) {
    log::Warning("Routine couldn't be started because the game object '" + owner->gameObject()->name +
                 "' is inactive");
    return {};
  }
  Entry e{++nextId_, owner != nullptr, Ref<Component>(owner), owner ? owner->gameObject() : nullptr,
          routine.release()};
  const std::uint64_t id = e.id;
  entries_.push_back(std::move(e));
  // The handle is copied out because the routine may start another one, which can reallocate
  // entries_.
  const detail::RoutineCoro coro = entries_.back().coro;
  ++ticking_;
  bool finished = false;
  try {
    finished = Advance(coro, Phase::Start);
  } catch (...) {
    --ticking_;
    Stop(RoutineHandle{id});
    Collect();
    throw;
  }
  --ticking_;
  if (finished) Stop(RoutineHandle{id});
  if (ticking_ == 0) Collect();
  // A routine that ran to its end at once still gets a non-empty handle; IsRunning is then false
  // for it.
  return RoutineHandle{id};
}

bool RoutineScheduler::Ready(detail::RoutinePromise& p, Phase phase) const {
  using detail::WaitKind;
  switch (p.wait) {
    case WaitKind::None:
      return true;
    case WaitKind::Fixed:
      // Strictly greater, so a routine that waits in step 7 resumes in step 8 at the earliest, not
      // again in step 7.
      return phase == Phase::Fixed && time_.fixedStepCount > p.mark;
    case WaitKind::Frame:
      return phase == Phase::Update && time_.frameCount > p.mark;
    case WaitKind::GameTime:
      return phase == Phase::Update && time_.time + kTimeEpsilon >= p.until;
    case WaitKind::RealTime:
      return phase == Phase::Update && time_.unscaledTime + kTimeEpsilon >= p.until;
    case WaitKind::Until:
      return phase == Phase::Update && p.condition();
    case WaitKind::While:
      return phase == Phase::Update && !p.condition();
    case WaitKind::Child:
      return false;
  }
  return false;
}

// Resumes the innermost routine of a chain first. When a child finishes, its parent resumes in the
// same call, so returning from a nested routine costs no extra frame.
bool RoutineScheduler::Advance(detail::RoutineCoro coro, Phase phase) {
  auto& p = coro.promise();
  for (;;) {
    if (p.wait == detail::WaitKind::Child) {
      if (!p.child.done() && !Advance(p.child, phase)) return false;
      // Copied before destroy(), which frees the promise holding it; the error is then rethrown to
      // the caller of Advance, not into the parent coroutine.
      std::exception_ptr childError = p.child.promise().exception;
      p.child.destroy();
      p.child = {};
      if (childError) std::rethrow_exception(childError);
    } else if (!Ready(p, phase)) {
      return false;
    }
    // Cleared before resuming, because the coroutine writes its next wait here while it runs.
    p.wait = detail::WaitKind::None;
    p.condition = nullptr;
    coro.resume();
    if (p.exception) std::rethrow_exception(std::exchange(p.exception, nullptr));
    if (coro.done()) return true;
    // Only a nested routine can be ready at once; every other wait needs a later phase or frame.
    if (p.wait != detail::WaitKind::Child) return false;
  }
}

void RoutineScheduler::Tick(Phase phase) {
  ++ticking_;
  // Routines started during this pass lie beyond count; Start has already run them to their first
  // wait.
  const size_t count = entries_.size();
  for (size_t i = 0; i < count; ++i) {
    if (entries_[i].stopped) continue;
    Entry& e = entries_[i];
    // Inactivity ends a routine for good; it does not resume when the object is active again.
    if (e.owned && (!e.owner || !e.owner->gameObject()->activeInHierarchy())) {
      e.stopped = true;
      continue;
    }
    const std::uint64_t id = e.id;
    const detail::RoutineCoro coro = e.coro;
    bool finished = false;
    try {
      finished = Advance(coro, phase);
    } catch (...) {
      --ticking_;
      Stop(RoutineHandle{id});
      Collect();
      throw;
    }
    if (finished) Stop(RoutineHandle{id});
  }
  --ticking_;
  if (ticking_ == 0) Collect();
}

void RoutineScheduler::Stop(RoutineHandle handle) {
  if (!handle) return;
  for (auto& e : entries_)
    if (e.id == handle.id) e.stopped = true;
  // During a tick the frame may still be executing, so it is only flagged and runs on to its next
  // wait.
  if (ticking_ == 0) Collect();
}

void RoutineScheduler::StopAll(const Component* owner) {
  for (auto& e : entries_)
    if (e.owned && e.owner.id() == (owner ? owner->InstanceId() : 0)) e.stopped = true;
  if (ticking_ == 0) Collect();
}

void RoutineScheduler::StopAllOnObject(const GameObject* object) {
  // The object pointer is only compared, not dereferenced.
  for (auto& e : entries_)
    if (e.owned && e.object == object) e.stopped = true;
  if (ticking_ == 0) Collect();
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
  return std::any_of(entries_.begin(), entries_.end(),
                     [&](const Entry& e) { return e.id == handle.id && !e.stopped; });
}

size_t RoutineScheduler::Count() const {
  return static_cast<size_t>(std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) { return !e.stopped; }));
}

void RoutineScheduler::Collect() {
  std::erase_if(entries_, [](Entry& e) {
    if (!e.stopped) return false;
    if (e.coro) e.coro.destroy();
    return true;
  });
}

}  // namespace qf
