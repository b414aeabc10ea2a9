/*
 * Keeps track of who owns a coroutine frame and turns each awaited value into a wait condition
 * stored in the promise. The awaits only record and suspend; resuming is left to whoever reads
 * wait, until, mark, condition and child.
 */
#include "engine/core/Routine.h"

#include <utility>

#include "engine/core/Time.h"

namespace qf {

Routine& Routine::operator=(Routine&& other) noexcept {
  if (this != &other) {
    if (h_) h_.destroy();
    h_ = std::exchange(other.h_, {});
  }
  return *this;
}

Routine::~Routine() {
  if (h_) h_.destroy();
}

namespace detail {

RoutinePromise::~RoutinePromise() {
  // A nested routine belongs to its parent's promise, so destroying the outermost frame frees the
  // whole chain.
  if (child) child.destroy();
}

Suspend RoutinePromise::await_transform(WaitForSeconds w) {
  wait = WaitKind::GameTime;
  until = Time::state().time + static_cast<double>(w.seconds);
  return {};
}

Suspend RoutinePromise::await_transform(WaitForSecondsRealtime w) {
  wait = WaitKind::RealTime;
  until = Time::state().unscaledTime + static_cast<double>(w.seconds);
  return {};
}

Suspend RoutinePromise::await_transform(NextFrame) {
  wait = WaitKind::Frame;
  // Remembers the current frame, so the wait ends once the counter has passed it.
  mark = Time::state().frameCount;
  return {};
}

Suspend RoutinePromise::await_transform(NextFixedStep) {
  wait = WaitKind::Fixed;
  mark = Time::state().fixedStepCount;
  return {};
}

Suspend RoutinePromise::await_transform(WaitUntil w) {
  wait = WaitKind::Until;
  condition = std::move(w.condition);
  return {};
}

Suspend RoutinePromise::await_transform(WaitWhile w) {
  wait = WaitKind::While;
  condition = std::move(w.condition);
  return {};
}

Suspend RoutinePromise::await_transform(Delay d) {
  wait = WaitKind::GameTime;
  until = Time::state().time + std::chrono::duration<double>(d.duration).count();
  return {};
}

Suspend RoutinePromise::await_transform(Routine r) {
  wait = WaitKind::Child;
  if (child) child.destroy();
  // release() empties r, so its destructor does not destroy the frame the promise now owns.
  child = r.release();
  return {};
}

}  // namespace detail
}  // namespace qf
