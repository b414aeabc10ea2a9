/*
 * Runs small behaviour trees through composites, decorators, waits and restarts, and checks their
 * status and the order of task callbacks. Make loads the JSON onto a new object, Tick advances
 * frames of 1/60 s, and Probe tasks append their callbacks to g_trace, which the fixture clears
 * for each test. Custom task classes must be registered before a tree that names them is loaded.
 * The last tests look at loading itself: the order of its steps and what happens with unknown
 * classes.
 */
#include <gtest/gtest.h>

#include "tests/engine_bt/BtTestSupport.h"

namespace qf::test {
namespace {

using Trace = std::vector<std::string>;

TEST_F(BehaviorTreeTest, SequenceStopsAtTheFirstFailure) {
  BehaviorTree* t = Make(R"({ "root": { "task": "Sequence", "children": [
    { "task": "Probe", "fields": { "label": "a" } },
    { "task": "Probe", "fields": { "label": "b", "result": "failure" } },
    { "task": "Probe", "fields": { "label": "c" } } ] } })");
  Tick();
  EXPECT_EQ(t->ExecutionStatus(), TaskStatus::Failure);
  // The whole run fits in one tick. The complete callbacks come after the tree has finished and
  // reach c as well, though it was never started.
  EXPECT_EQ(g_trace, (Trace{"a.start", "a.update", "a.end", "b.start", "b.update", "b.end", "a.complete", "b.complete",
                            "c.complete"}));
}

TEST_F(BehaviorTreeTest, SelectorStopsAtTheFirstSuccess) {
  BehaviorTree* t = Make(R"({ "root": { "task": "Selector", "children": [
    { "task": "Probe", "fields": { "label": "a", "result": "failure" } },
    { "task": "Probe", "fields": { "label": "b" } },
    { "task": "Probe", "fields": { "label": "c" } } ] } })");
  Tick();
  EXPECT_EQ(t->ExecutionStatus(), TaskStatus::Success);
  EXPECT_EQ(std::count(g_trace.begin(), g_trace.end(), "c.start"), 0);
  EXPECT_EQ(std::count(g_trace.begin(), g_trace.end(), "b.update"), 1);
}

// A task that returns Running is resumed on the next tick, so start appears once and no end is
// written.
TEST_F(BehaviorTreeTest, RunningTaskIsUpdatedEachTickWithoutRestarting) {
  BehaviorTree* t = Make(R"({ "root": { "task": "Probe", "fields": { "label": "r", "result": "running" } } })");
  Tick(3);
  EXPECT_EQ(t->ExecutionStatus(), TaskStatus::Running);
  EXPECT_EQ(g_trace, (Trace{"r.start", "r.update", "r.update", "r.update"}));
}

// Decorators around a child with a fixed result.
struct DecoratorCase {
  const char* decorator;
  const char* childResult;
  TaskStatus expected;
  // GoogleTest finds this by argument-dependent lookup and uses it to show the case in readable
  // form when a test fails.
  friend void PrintTo(const DecoratorCase& c, std::ostream* os) { *os << c.decorator << " over " << c.childResult; }
};

// The fixture already brings in testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class DecoratorTest : public BehaviorTreeTest, public ::testing::WithParamInterface<DecoratorCase> {};

TEST_P(DecoratorTest, DecoratesTheChildResult) {
  const DecoratorCase c = GetParam();
  // Doubled braces are literal braces to fmt; the two single pairs take the decorator and the
  // child's result.
  BehaviorTree* t = Make(fmt::format(R"({{ "root": {{ "task": "{}", "children": [
    {{ "task": "Probe", "fields": {{ "label": "x", "result": "{}" }} }} ] }} }})",
                                     c.decorator, c.childResult));
  Tick();
  EXPECT_EQ(t->ExecutionStatus(), c.expected);
}

// The two Until rows use the child result that ends the repetition, since the test allows a single
// tick. UntilFailure reports Success once its child has failed.
INSTANTIATE_TEST_SUITE_P(Results, DecoratorTest,
                         ::testing::Values(DecoratorCase{"Inverter", "success", TaskStatus::Failure},
                                           DecoratorCase{"Inverter", "failure", TaskStatus::Success},
                                           DecoratorCase{"ReturnSuccess", "failure", TaskStatus::Success},
                                           DecoratorCase{"ReturnFailure", "success", TaskStatus::Failure},
                                           DecoratorCase{"UntilSuccess", "success", TaskStatus::Success},
                                           DecoratorCase{"UntilFailure", "failure", TaskStatus::Success}));

TEST_F(BehaviorTreeTest, RepeaterRunsItsChildCountTimesOnePerTick) {
  BehaviorTree* t = Make(R"({ "root": { "task": "Repeater", "fields": { "count": 3 }, "children": [
    { "task": "Probe", "fields": { "label": "x" } } ] } })");
  // Two of the three runs are done, so the Repeater is still Running; the third tick completes it.
  Tick(2);
  EXPECT_EQ(t->ExecutionStatus(), TaskStatus::Running);
  Tick(1);
  EXPECT_EQ(t->ExecutionStatus(), TaskStatus::Success);
  EXPECT_EQ(std::count(g_trace.begin(), g_trace.end(), "x.update"), 3);
  Tick(3);  // completed, and no restart asked for
  EXPECT_EQ(std::count(g_trace.begin(), g_trace.end(), "x.update"), 3);
}

TEST_F(BehaviorTreeTest, RepeaterForeverWithEndOnFailureStopsOnTheFirstFailure) {
  BehaviorTree* t = Make(R"({ "variables": [ { "name": "Ok", "type": "SharedBool", "value": true } ],
    "root": { "task": "Repeater", "fields": { "repeatForever": true, "endOnFailure": true }, "children": [
      { "task": "FlagIsSet", "fields": { "flag": { "var": "Ok" } } } ] } })");
  Tick(5);
  EXPECT_EQ(t->ExecutionStatus(), TaskStatus::Running);
  // endOnFailure wins over repeatForever: the first tick that sees the flag false ends the tree
  // with Failure.
  t->SetVariableValue("Ok", false);
  Tick();
  EXPECT_EQ(t->ExecutionStatus(), TaskStatus::Failure);
}

TEST_F(BehaviorTreeTest, ParallelFailsWithItsFirstFailingChildAndEndsTheOthers) {
  BehaviorTree* t = Make(R"({ "root": { "task": "Parallel", "children": [
    { "task": "Probe", "fields": { "label": "long", "result": "running" } },
    { "task": "Wait", "fields": { "waitTime": 0.05 } },
    { "task": "Sequence", "children": [
      { "task": "Wait", "fields": { "waitTime": 0.1 } },
      { "task": "Probe", "fields": { "label": "bad", "result": "failure" } } ] } ] } })");
  // Three ticks are 0.05 s, too short for the 0.1 s wait in front of the failing probe.
  Tick(3);
  EXPECT_EQ(t->ExecutionStatus(), TaskStatus::Running);
  // Nine ticks in all are 0.15 s, so the failing probe has run. The Parallel then fails and must
  // end the probe that would otherwise run on for good.
  Tick(6);
  EXPECT_EQ(t->ExecutionStatus(), TaskStatus::Failure);
  EXPECT_EQ(std::count(g_trace.begin(), g_trace.end(), "long.end"), 1);
  EXPECT_EQ(std::count(g_trace.begin(), g_trace.end(), "bad.update"), 1);
}

TEST_F(BehaviorTreeTest, ParallelSucceedsWhenEveryChildHasSucceeded) {
  BehaviorTree* t = Make(R"({ "root": { "task": "Parallel", "children": [
    { "task": "Wait", "fields": { "waitTime": 0.05 } },
    { "task": "Probe", "fields": { "label": "quick" } } ] } })");
  // Two ticks are about 0.033 s, short of the 0.05 s wait; the three below bring it to about 0.083
  // s.
  Tick(2);
  EXPECT_EQ(t->ExecutionStatus(), TaskStatus::Running);
  Tick(3);
  EXPECT_EQ(t->ExecutionStatus(), TaskStatus::Success);
  // A child that has finished is not run again while the Parallel waits for the other.
  EXPECT_EQ(std::count(g_trace.begin(), g_trace.end(), "quick.update"), 1);
}

TEST_F(BehaviorTreeTest, RandomSelectorTriesEveryChildOnceInSomeOrder) {
  BehaviorTree* t = Make(R"({ "root": { "task": "RandomSelector", "children": [
    { "task": "Probe", "fields": { "label": "a", "result": "failure" } },
    { "task": "Probe", "fields": { "label": "b", "result": "failure" } },
    { "task": "Probe", "fields": { "label": "c", "result": "failure" } } ] } })");
  Tick();
  EXPECT_EQ(t->ExecutionStatus(), TaskStatus::Failure);
  // The order is random, so the test counts updates instead of comparing the trace. All three
  // children fail, which forces the selector to try each of them.
  for (const char* u : {"a.update", "b.update", "c.update"})
    EXPECT_EQ(std::count(g_trace.begin(), g_trace.end(), u), 1);
}

TEST_F(BehaviorTreeTest, RandomSequenceStopsAtAFailure) {
  BehaviorTree* t = Make(R"({ "root": { "task": "RandomSequence", "children": [
    { "task": "Probe", "fields": { "label": "a" } },
    { "task": "Probe", "fields": { "label": "bad", "result": "failure" } } ] } })");
  Tick();
  EXPECT_EQ(t->ExecutionStatus(), TaskStatus::Failure);
  // Nothing is checked about a, because it runs only if the shuffle puts it first. In either order
  // bad runs once and fails the sequence.
  EXPECT_EQ(std::count(g_trace.begin(), g_trace.end(), "bad.update"), 1);
}

// A composite of the game's kind: it runs exactly the child named by its field.
class RunOnly : public Composite {
 public:
  // Index among the children, counted from 0, so the value 1 in the test below picks b.
  int child = 0;
  void Fields(TaskFields& f) override { f("child", child); }
  // Without this reset a second start would find done_ still true and run no child.
  void OnStart() override { done_ = false; }
  int CurrentChildIndex() const override { return child; }
  bool CanExecute() const override { return !done_; }
  // The index and status are ignored: one finished child is enough, whatever its result. This
  // class sets no status of its own, and the test below sees the child's Failure as the tree's
  // result.
  void OnChildExecuted(int, TaskStatus) override { done_ = true; }

 private:
  bool done_ = false;
};

TEST_F(BehaviorTreeTest, CustomCompositeChoosesWhichChildRuns) {
  TaskRegistry::Instance().Register<RunOnly>("RunOnly");
  BehaviorTree* t = Make(R"({ "root": { "task": "RunOnly", "fields": { "child": 1 }, "children": [
    { "task": "Probe", "fields": { "label": "a" } },
    { "task": "Probe", "fields": { "label": "b", "result": "failure" } } ] } })");
  Tick();
  EXPECT_EQ(t->ExecutionStatus(), TaskStatus::Failure);
  EXPECT_EQ(std::count(g_trace.begin(), g_trace.end(), "a.start"), 0);
  EXPECT_EQ(std::count(g_trace.begin(), g_trace.end(), "b.update"), 1);
}

TEST_F(BehaviorTreeTest, RestartWhenCompleteRunsTheTreeAgainEachTick) {
  BehaviorTree* t = Make(R"({ "restartWhenComplete": true,
    "root": { "task": "Probe", "fields": { "label": "x" } } })");
  Tick(3);
  EXPECT_EQ(std::count(g_trace.begin(), g_trace.end(), "x.start"), 3);
  // Each tick is a full run, with its own start and complete callbacks.
  EXPECT_EQ(std::count(g_trace.begin(), g_trace.end(), "x.complete"), 3);
  // The status keeps the result of the last run between ticks, although the tree is going to start
  // again.
  EXPECT_EQ(t->ExecutionStatus(), TaskStatus::Success);
}

TEST_F(BehaviorTreeTest, DisablingEndsTheRunningTaskAndEnablingStartsAgain) {
  BehaviorTree* t = Make(R"({ "root": { "task": "Probe", "fields": { "label": "r", "result": "running" } } })");
  Tick(2);
  t->SetEnabled(false);
  Tick(2);
  // Disabling ends the running task at once or in the ticks that follow, without a complete
  // callback, and the disabled tree adds no updates.
  EXPECT_EQ(g_trace, (Trace{"r.start", "r.update", "r.update", "r.end"}));
  t->SetEnabled(true);
  Tick();
  EXPECT_EQ(g_trace.back(), "r.update");
  // Enabling begins a fresh run instead of resuming the old one, hence the second start.
  EXPECT_EQ(std::count(g_trace.begin(), g_trace.end(), "r.start"), 2);
}

TEST_F(BehaviorTreeTest, WaitLastsItsTimeInGameTime) {
  BehaviorTree* t = Make(R"({ "root": { "task": "Wait", "fields": { "waitTime": 0.5 } } })");
  // 0.4 s, then 0.6 s after the next two frames. The checks stay clear of 0.5 s itself, where
  // rounding in the summed frame times could decide the result.
  StepFrames(4, 0.1f);
  EXPECT_EQ(t->ExecutionStatus(), TaskStatus::Running);
  StepFrames(2, 0.1f);
  EXPECT_EQ(t->ExecutionStatus(), TaskStatus::Success);
}

TEST_F(BehaviorTreeTest, RestartTaskStartsTheTreeAgainAfterTheTick) {
  BehaviorTree* t = Make(R"({ "root": { "task": "Sequence", "children": [
    { "task": "Probe", "fields": { "label": "x" } },
    { "task": "RestartBehaviorTree" },
    { "task": "Probe", "fields": { "label": "never", "result": "running" } } ] } })");
  Tick(2);
  EXPECT_EQ(std::count(g_trace.begin(), g_trace.end(), "x.start"), 2);
  // The restart is left pending at the end of the tick, so the tree is Inactive here. Had the
  // Sequence gone on to its last probe, the status would be Running.
  EXPECT_EQ(t->ExecutionStatus(), TaskStatus::Inactive);
}

// Records the load-time steps: defaults first, then the fields of the tree, then awake.
class LoadSteps : public Action {
 public:
  int value = 0;
  std::vector<std::string> steps;
  void OnReset() override {
    // A value that differs from both the initializer and the JSON, so the recorded steps show
    // which one was in force.
    value = -1;
    steps.push_back("reset");
  }
  void Fields(TaskFields& f) override {
    f("value", value);
    // Recorded after the binding above, so it shows the loaded value; placed before it, the step
    // would read "fields:-1".
    steps.push_back("fields:" + std::to_string(value));
  }
  void OnAwake() override { steps.push_back("awake:" + std::to_string(value)); }
};

TEST_F(BehaviorTreeTest, LoadingResetsBindsAndWakesEachTask) {
  TaskRegistry::Instance().Register<LoadSteps>("LoadSteps");
  BehaviorTree* t = Make(R"({ "root": { "task": "LoadSteps", "fields": { "value": 4 } } })");
  // No tick has run, so all three steps belong to loading.
  EXPECT_EQ(t->FindTask<LoadSteps>()->steps, (Trace{"reset", "fields:4", "awake:4"}));
}

TEST_F(BehaviorTreeTest, DataCheckListsUnregisteredTaskClassesOnce) {
  const auto tree = nlohmann::json::parse(R"({ "root": { "task": "Selector", "children": [
    { "task": "Chase" }, { "task": "Sequence", "children": [ { "task": "Chase" }, { "task": "Wait" } ] } ] } })");
  // Chase is used at two depths but listed once, and the registered classes are left out.
  EXPECT_EQ(BehaviorTree::MissingTaskClasses(tree), (Trace{"Chase"}));
}

TEST_F(BehaviorTreeTest, UnknownTaskClassIsAPackagingFault) {
  GameObject* g = scene().CreateObject("e");
  // Built by hand instead of with Make, so that the load is the one call expected to throw.
  auto* tree = g->AddComponent<BehaviorTree>();
  EXPECT_THROW(tree->LoadFromJson(nlohmann::json::parse(R"({ "root": { "task": "NoSuchTask" } })")),
               std::runtime_error);
}

}  // namespace
}  // namespace qf::test
