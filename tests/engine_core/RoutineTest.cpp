/*
 * Checks coroutines that run as part of the game loop, along with delayed calls and the random
 * ranges. A routine is started on a component, runs until its first co_await, and is resumed by a
 * later engine step once its wait is over. Each one writes marks to the shared trace, so the order
 * and the absence of marks tell what ran. Stopping, deactivating or destroying the owner must
 * leave the remaining marks unwritten.
 */
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "tests/support/EngineFixture.h"

namespace qf {
namespace {

// Needs no behavior of its own; it only serves as an owner for routines and delayed calls.
class Host : public Component {};

class RoutineTest : public test::EngineFixture {
 protected:
  // The base fixture is constructed before this initializer runs, so the scene is ready to use.
  Host* host = scene().CreateObject("host")->AddComponent<Host>();
  std::vector<std::string> trace;
};

// The mark is taken by value and so lives in the coroutine's own frame across the wait. The trace
// is held by reference and has to outlive the routine.
Routine WaitThenMark(std::vector<std::string>& trace, float seconds, std::string mark) {
  co_await WaitForSeconds{seconds};
  trace.push_back(mark);
}

TEST_F(RoutineTest, WaitsInScaledGameTime) {
  engine.time().timeScale = 0.5f;
  host->StartRoutine(WaitThenMark(trace, 1.0f, "done"));
  // 1.9 s of real frames is 0.95 s of game time.
  for (int i = 0; i < 19; ++i) engine.Step(0.1f);
  EXPECT_TRUE(trace.empty());
  // The 20th step lands on about 1.0 s of game time and the 21st on 1.05 s, so rounding at the
  // exact limit cannot upset the check.
  engine.Step(0.1f);
  engine.Step(0.1f);
  EXPECT_EQ(trace, std::vector<std::string>{"done"});
}

// The part before the first wait runs inside StartRoutine; the rest needs a step.
TEST_F(RoutineTest, RunsAtOnceUntilItsFirstWait) {
  auto routine = [](std::vector<std::string>& t) -> Routine {
    t.push_back("before");
    co_await NextFrame{};
    t.push_back("after");
  };
  host->StartRoutine(routine(trace));
  EXPECT_EQ(trace, std::vector<std::string>{"before"});
  engine.Step(0.01f);
  EXPECT_EQ(trace, (std::vector<std::string>{"before", "after"}));
}

// Stopping twice, stopping an unknown id and stopping an empty handle must all pass quietly and
// leave the second routine running.
TEST_F(RoutineTest, StoppedByHandleAndStoppingUnknownIsIgnored) {
  RoutineHandle h = host->StartRoutine(WaitThenMark(trace, 0.1f, "stopped one"));
  host->StartRoutine(WaitThenMark(trace, 0.1f, "other"));
  host->StopRoutine(h);
  host->StopRoutine(h);
  host->StopRoutine(RoutineHandle{987654});
  host->StopRoutine(RoutineHandle{});
  engine.RunFor(0.5f);
  EXPECT_EQ(trace, std::vector<std::string>{"other"});
  EXPECT_FALSE(engine.routines().IsRunning(h));
}

// Both components sit on the same object, so ownership is shown to go by component and not by
// object.
TEST_F(RoutineTest, StopAllRoutinesStopsOnlyThatComponents) {
  Host* other = host->gameObject()->AddComponent<Host>();
  host->StartRoutine(WaitThenMark(trace, 0.1f, "a"));
  other->StartRoutine(WaitThenMark(trace, 0.1f, "b"));
  host->StopAllRoutines();
  engine.RunFor(0.5f);
  EXPECT_EQ(trace, std::vector<std::string>{"b"});
}

// Both waits last 0.2 s and are cut off before that. Reactivating the second object does not bring
// its routine back, and the count of 0 shows that no stopped routine lingers.
TEST_F(RoutineTest, StoppedWhenTheObjectIsDestroyedOrDeactivated) {
  host->StartRoutine(WaitThenMark(trace, 0.2f, "destroyed"));
  GameObject* second = scene().CreateObject("second");
  Host* secondHost = second->AddComponent<Host>();
  secondHost->StartRoutine(WaitThenMark(trace, 0.2f, "deactivated"));
  scene().Destroy(host->gameObject());
  second->SetActive(false);
  engine.RunFor(0.1f);
  second->SetActive(true);
  engine.RunFor(0.5f);
  EXPECT_TRUE(trace.empty());
  EXPECT_EQ(engine.routines().Count(), 0u);
}

// Even a wait of zero seconds does not get it started: the handle comes back empty and a warning
// is logged.
TEST_F(RoutineTest, StartingOnAnInactiveObjectWarnsAndDoesNothing) {
  host->gameObject()->SetActive(false);
  RoutineHandle h = host->StartRoutine(WaitThenMark(trace, 0.0f, "x"));
  EXPECT_FALSE(h);
  EXPECT_TRUE(logs.Contains(LogLevel::Warning, "inactive"));
}

Routine Inner(std::vector<std::string>& trace) {
  trace.push_back("inner start");
  co_await WaitForSeconds{0.1f};
  trace.push_back("inner end");
}

Routine Outer(std::vector<std::string>& trace) {
  trace.push_back("outer start");
  // Awaiting another routine starts it at once and holds this one until it has finished.
  co_await Inner(trace);
  trace.push_back("outer end");
  co_await NextFixedStep{};
  trace.push_back("after fixed step");
}

TEST_F(RoutineTest, NestedRoutineResumesItsCallerWhenDone) {
  host->StartRoutine(Outer(trace));
  EXPECT_EQ(trace, (std::vector<std::string>{"outer start", "inner start"}));
  engine.RunFor(0.1f, 0.01f);
  // Stops the test if marks are missing, since the next lines index into the trace.
  ASSERT_GE(trace.size(), 4u);
  EXPECT_EQ(trace[2], "inner end");
  EXPECT_EQ(trace[3], "outer end");
  // Lasts 0.05 s, long enough to contain a fixed step.
  engine.RunFor(0.05f, 0.01f);
  EXPECT_EQ(trace.back(), "after fixed step");
}

TEST_F(RoutineTest, WaitUntilAndAsyncDelay) {
  bool flag = false;
  auto until = [](bool& f, std::vector<std::string>& t) -> Routine {
    // The condition is checked again as the engine steps, so the flag it refers to must stay alive
    // while the routine waits.
    co_await WaitUntil{[&f] { return f; }};
    t.push_back("until");
  };
  auto delay = [](std::vector<std::string>& t) -> Routine {
    co_await Delay{std::chrono::milliseconds(65)};
    t.push_back("delay");
  };
  host->StartRoutine(until(flag, trace));
  // Started on the engine, so this routine has no owning component.
  engine.StartDetached(delay(trace));
  // The delay is 65 ms: nothing is due at 50 ms, and the next run goes on to 70 ms. The other
  // routine keeps waiting for the flag.
  engine.RunFor(0.05f, 0.01f);
  EXPECT_TRUE(trace.empty());
  engine.RunFor(0.02f, 0.01f);
  EXPECT_EQ(trace, std::vector<std::string>{"delay"});
  flag = true;
  engine.Step(0.01f);
  EXPECT_EQ(trace, (std::vector<std::string>{"delay", "until"}));
}

// The exception reaches the caller of Step, and the failed routine is removed instead of being
// resumed later.
TEST_F(RoutineTest, ExceptionsPropagateOutOfTheFrame) {
  auto failing = []() -> Routine {
    co_await NextFrame{};
    throw std::runtime_error("boom");
  };
  host->StartRoutine(failing());
  EXPECT_THROW(engine.Step(0.01f), std::runtime_error);
  EXPECT_EQ(engine.routines().Count(), 0u);
}

TEST_F(RoutineTest, DelayedCallsRunOnceWhenDueAndDieWithTheirComponent) {
  int calls = 0;
  host->Invoke(0.3f, [&] { ++calls; }, "hit");
  EXPECT_TRUE(host->IsInvoking("hit"));
  // The call is due at 0.3 s: after 0.25 s it has not run, after 0.35 s it has run once, and
  // another second brings no repeat.
  engine.RunFor(0.25f, 0.05f);
  EXPECT_EQ(calls, 0);
  engine.RunFor(0.1f, 0.05f);
  EXPECT_EQ(calls, 1);
  engine.RunFor(1.0f, 0.05f);
  EXPECT_EQ(calls, 1);

  // Different amounts show which call ran: the count goes from 1 to 2 through the first alone. The
  // cancelled call would add 10, and the one whose component is destroyed would add 100.
  host->Invoke(0.1f, [&] { ++calls; });
  host->Invoke(0.1f, [&] { calls += 10; }, "cancelled");
  host->CancelInvoke("cancelled");
  Host* doomed = scene().CreateObject("doomed")->AddComponent<Host>();
  doomed->Invoke(0.1f, [&] { calls += 100; });
  scene().Destroy(doomed->gameObject());
  engine.RunFor(0.5f, 0.05f);
  EXPECT_EQ(calls, 2);
}

// For integers the upper bound is excluded, so Range(3, 7) yields 3 to 6; the float check allows
// both ends. With 2000 draws over four values, missing 3 or 6 is next to impossible, and the fixed
// seed keeps the run repeatable.
TEST(RandomTest, RangesFollowTheirBounds) {
  Random::InitState(7);
  bool sawMin = false, sawMaxMinusOne = false;
  for (int i = 0; i < 2000; ++i) {
    const int v = Random::Range(3, 7);
    ASSERT_GE(v, 3);
    ASSERT_LT(v, 7);
    sawMin |= v == 3;
    sawMaxMinusOne |= v == 6;
    const float f = Random::Range(-1.0f, 1.0f);
    ASSERT_GE(f, -1.0f);
    ASSERT_LE(f, 1.0f);
  }
  EXPECT_TRUE(sawMin && sawMaxMinusOne);
  // An empty or reversed range returns its first argument.
  EXPECT_EQ(Random::Range(5, 5), 5);
  EXPECT_EQ(Random::Range(5, 2), 5);
  Random::InitState(99);
  const int a = Random::Range(0, 1000000);
  Random::InitState(99);
  EXPECT_EQ(Random::Range(0, 1000000), a) << "the same seed repeats the sequence";
}

}  // namespace
}  // namespace qf
