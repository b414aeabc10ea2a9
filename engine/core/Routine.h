#pragma once
// Timed routines as C++20 coroutines. A routine is a function returning Routine that awaits
// WaitForSeconds, NextFrame, NextFixedStep, WaitUntil, Delay or another Routine (which then runs
// nested, and the caller resumes when it finishes). Routines run on the frame loop only.

#include <chrono>
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>

namespace qf {

struct WaitForSeconds {
  float seconds;
};
struct WaitForSecondsRealtime {
  float seconds;
};
struct NextFrame {};
struct NextFixedStep {};
struct WaitUntil {
  std::function<bool()> condition;
};
struct WaitWhile {
  std::function<bool()> condition;
};
// An asynchronous delay in game time, resumed on the frame loop.
struct Delay {
  std::chrono::milliseconds duration;
};

namespace detail {

enum class WaitKind { None, Frame, Fixed, GameTime, RealTime, Until, While, Child };

struct RoutinePromise;
using RoutineCoro = std::coroutine_handle<RoutinePromise>;

struct Suspend {
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<>) const noexcept {}
  void await_resume() const noexcept {}
};

}  // namespace detail

class Routine {
 public:
  using promise_type = detail::RoutinePromise;

  Routine() = default;
  explicit Routine(detail::RoutineCoro h) : h_(h) {}
  Routine(Routine&& other) noexcept : h_(other.h_) { other.h_ = {}; }
  Routine& operator=(Routine&& other) noexcept;
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine();

  bool valid() const { return static_cast<bool>(h_); }
  detail::RoutineCoro release() {
    auto h = h_;
    h_ = {};
    return h;
  }

 private:
  detail::RoutineCoro h_;
};

namespace detail {

struct RoutinePromise {
  WaitKind wait = WaitKind::None;
  double until = 0.0;
  std::int64_t mark = 0;
  std::function<bool()> condition;
  RoutineCoro child;
  std::exception_ptr exception;

  RoutinePromise() = default;
  ~RoutinePromise();

  Routine get_return_object() { return Routine(RoutineCoro::from_promise(*this)); }
  std::suspend_always initial_suspend() noexcept { return {}; }
  std::suspend_always final_suspend() noexcept { return {}; }
  void return_void() {}
  void unhandled_exception() { exception = std::current_exception(); }

  Suspend await_transform(WaitForSeconds w);
  Suspend await_transform(WaitForSecondsRealtime w);
  Suspend await_transform(NextFrame);
  Suspend await_transform(NextFixedStep);
  Suspend await_transform(WaitUntil w);
  Suspend await_transform(WaitWhile w);
  Suspend await_transform(Delay d);
  Suspend await_transform(Routine r);
};

}  // namespace detail

// Identifies a started routine; an empty handle (id 0) names nothing.
struct RoutineHandle {
  std::uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
  bool operator==(const RoutineHandle&) const = default;
};

}  // namespace qf
