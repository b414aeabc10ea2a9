/*
 * Checks when a condition may interrupt a branch that is already running. Trees written in JSON
 * are loaded by Make and advanced by Tick, and their Probe tasks write to the shared g_trace. The
 * usual pattern is to tick until a branch is running, clear the trace, change a variable or send
 * an event, then tick again and compare what was ended and started.
 */
#include <gtest/gtest.h>

#include "tests/engine_bt/BtTestSupport.h"

namespace qf::test {
namespace {

using Trace = std::vector<std::string>;

// The guarded branch (a conditional on "Alert") has priority over the patrol that runs below it.
constexpr const char* kLowerPriorityTree = R"({
  "variables": [ { "name": "Alert", "type": "SharedBool", "value": false } ],
  "root": { "task": "Selector", "children": [
    { "task": "Sequence", "abortType": "lowerPriority", "children": [
      { "task": "FlagIsSet", "fields": { "flag": { "var": "Alert" } } },
      { "task": "Probe", "fields": { "label": "attack", "result": "running" } } ] },
    { "task": "Probe", "fields": { "label": "patrol", "result": "running" } } ] }
})";

TEST_F(BehaviorTreeTest, LowerPriorityAbortInterruptsTheRunningBranch) {
  BehaviorTree* t = Make(kLowerPriorityTree);
  Tick(3);
  // The guard fails, so the Selector falls through to patrol, which starts once and is then
  // updated on each tick.
  EXPECT_EQ(g_trace, (Trace{"patrol.start", "patrol.update", "patrol.update", "patrol.update"}));
  g_trace.clear();

  // Setting the variable runs no task by itself; the switch happens within the next tick, where
  // patrol ends before attack starts.
  t->SetVariableValue("Alert", true);
  Tick();
  EXPECT_EQ(g_trace, (Trace{"patrol.end", "attack.start", "attack.update"}));
  EXPECT_EQ(t->ExecutionStatus(), TaskStatus::Running);
}

TEST_F(BehaviorTreeTest, WithoutAbortTheRunningBranchKeepsRunning) {
  std::string json = kLowerPriorityTree;
  // 13 is the length of "lowerPriority"; the rest of the tree stays the same, so the abort type
  // alone makes the difference.
  json.replace(json.find("lowerPriority"), 13, "none");
  BehaviorTree* t = Make(json);
  Tick(2);
  t->SetVariableValue("Alert", true);
  g_trace.clear();
  Tick(2);
  EXPECT_EQ(g_trace, (Trace{"patrol.update", "patrol.update"}));
}

// The guard starts out true, so attack is running when the flag drops. One tick then ends attack,
// fails the Sequence and lets the Selector go on to patrol.
TEST_F(BehaviorTreeTest, SelfAbortStopsItsOwnBranchWhenTheConditionTurns) {
  BehaviorTree* t = Make(R"({
    "variables": [ { "name": "Alert", "type": "SharedBool", "value": true } ],
    "root": { "task": "Selector", "children": [
      { "task": "Sequence", "abortType": "self", "children": [
        { "task": "FlagIsSet", "fields": { "flag": { "var": "Alert" } } },
        { "task": "Probe", "fields": { "label": "attack", "result": "running" } } ] },
      { "task": "Probe", "fields": { "label": "patrol", "result": "running" } } ] }
  })");
  Tick(2);
  g_trace.clear();
  t->SetVariableValue("Alert", false);
  Tick();
  EXPECT_EQ(g_trace, (Trace{"attack.end", "patrol.start", "patrol.update"}));
}

TEST_F(BehaviorTreeTest, LowerPriorityAbortDoesNotReachBranchesOfHigherPriority) {
  // Here the guarded sequence comes after the running branch, so it must not interrupt it.
  BehaviorTree* t = Make(R"({
    "variables": [ { "name": "Alert", "type": "SharedBool", "value": false } ],
    "root": { "task": "Selector", "children": [
      { "task": "Probe", "fields": { "label": "first", "result": "running" } },
      { "task": "Sequence", "abortType": "lowerPriority", "children": [
        { "task": "FlagIsSet", "fields": { "flag": { "var": "Alert" } } },
        { "task": "Probe", "fields": { "label": "attack" } } ] } ] }
  })");
  Tick();
  t->SetVariableValue("Alert", true);
  Tick(2);
  EXPECT_EQ(std::count(g_trace.begin(), g_trace.end(), "attack.start"), 0);
  // One update before the flag changes and two after it: the first child ran on without a break.
  EXPECT_EQ(std::count(g_trace.begin(), g_trace.end(), "first.update"), 3);
}

TEST_F(BehaviorTreeTest, ReceivedEventAbortsTheLowerPriorityBranchAndRunsTheReaction) {
  // The endless Repeater starts the Selector again after a reaction, which is what brings the
  // patrol back.
  BehaviorTree* t = Make(R"({
    "variables": [ { "name": "Damage", "type": "SharedFloat" } ],
    "root": { "task": "Repeater", "fields": { "repeatForever": true }, "children": [
      { "task": "Selector", "children": [
        { "task": "Sequence", "abortType": "lowerPriority", "children": [
          { "task": "HasReceivedEvent", "fields": { "eventName": "Hurt", "storedValue1": { "var": "Damage" } } },
          { "task": "Probe", "fields": { "label": "react" } } ] },
        { "task": "Probe", "fields": { "label": "patrol", "result": "running" } } ] } ] }
  })");
  Tick(2);
  g_trace.clear();
  t->SendEvent("Hurt", 9.0f);
  Tick();
  // The reaction finishes within this tick, but patrol is not restarted until a later one.
  EXPECT_EQ(g_trace, (Trace{"patrol.end", "react.start", "react.update", "react.end"}));
  // The value sent with the event was stored in the variable bound to storedValue1.
  EXPECT_FLOAT_EQ(*t->GetVariableValue<float>("Damage"), 9.0f);
  g_trace.clear();
  Tick(3);  // one reaction per arrival: back to the patrol
  EXPECT_EQ(std::count(g_trace.begin(), g_trace.end(), "react.start"), 0);
  EXPECT_EQ(std::count(g_trace.begin(), g_trace.end(), "patrol.start"), 1);
}

}  // namespace
}  // namespace qf::test
