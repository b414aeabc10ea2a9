/*
 * Checks when the events of a clip fire and what slows, replaces or skips them. Each test plays a
 * small JSON controller in frames of 0.125 s; the events reach the EventRecorder on the same
 * object, and its calls are compared as text. The first frame both enters the state and advances
 * it, so after n frames at normal speed the clip stands at n * 0.125 s. An event fires in the step
 * that reaches its time.
 */
#include <gtest/gtest.h>

#include "tests/engine_anim/AnimTestSupport.h"

namespace qf::test {
namespace {

using Calls = std::vector<std::string>;

// One looping state whose clip marks its start and hits half-way.
constexpr const char* kLoopController = R"({
  "clips": { "Swing": { "length": 1.0, "loop": true, "events": [
    { "time": 0.5, "function": "Hit", "int": 1, "float": 0.25, "string": "sword" },
    { "time": 0.0, "function": "Mark" } ] } },
  "layers": [ { "defaultState": "Swing", "states": [ { "name": "Swing", "clip": "Swing" } ] } ]
})";

TEST_F(AnimatorTest, ClipEventsFireOncePerPassIncludingTimeZeroAndLoops) {
  Make(kLoopController);
  StepFrames(1, kFrame);  // entering plays time 0
  // Int, float and string left out of the event arrive as 0, 0 and an empty string. Mark fires
  // first although it is listed second, because time decides the order.
  EXPECT_EQ(recorder->calls, (Calls{"Mark:0:0:"}));
  StepFrames(3, kFrame);  // 0.5
  EXPECT_EQ(recorder->calls, (Calls{"Mark:0:0:", "Hit:1:0.25:sword"}));
  // The 2 s from 0.5 to 2.5 pass Mark at 1.0 and 2.0 and Hit at 1.5 and 2.5. The Hit at 0.5 is not
  // fired a second time.
  StepFrames(16, kFrame);  // 2.5: two more loops
  EXPECT_EQ(recorder->calls,
            (Calls{"Mark:0:0:", "Hit:1:0.25:sword", "Mark:0:0:", "Hit:1:0.25:sword", "Mark:0:0:", "Hit:1:0.25:sword"}));
}

TEST_F(AnimatorTest, OneLongStepOverSeveralLoopsFiresEveryPassInOrder) {
  Animator* a = Make(kLoopController);
  StepFrames(1, kFrame);
  recorder->calls.clear();
  a->Advance(2.0f);  // from 0.125 to 2.125
  // The single step crosses 0.5, 1.0, 1.5 and 2.0, so no pass may be folded into another.
  EXPECT_EQ(recorder->calls, (Calls{"Hit:1:0.25:sword", "Mark:0:0:", "Hit:1:0.25:sword", "Mark:0:0:"}));
}

TEST_F(AnimatorTest, HeldClipFiresItsEventsOnlyOnce) {
  Make(R"({
    "clips": { "Once": { "length": 0.5, "events": [ { "time": 0.25, "function": "Hit" } ] } },
    "layers": [ { "states": [ { "name": "Once", "clip": "Once" } ] } ]
  })");
  // 1.5 s is three times the length of the clip, which does not loop and stays at its end.
  StepFrames(12, kFrame);
  EXPECT_EQ(recorder->calls, (Calls{"Hit:0:0:"}));
}

TEST_F(AnimatorTest, SpeedSlowsPlaybackAndEvents) {
  Animator* a = Make(kLoopController);
  a->speed = 0.3f;         // the hit-stop
  StepFrames(12, kFrame);  // 1.5 s real, 0.45 s of clip
  EXPECT_EQ(recorder->calls, (Calls{"Mark:0:0:"}));
  // Compared with a tolerance because 0.3 is not exact in binary and the error adds up over the
  // frames.
  EXPECT_NEAR(a->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.45f, 1e-5f);
  StepFrames(2, kFrame);  // 0.525 s of clip
  EXPECT_EQ(recorder->calls, (Calls{"Mark:0:0:", "Hit:1:0.25:sword"}));
}

TEST_F(AnimatorTest, StateSpeedMultipliesAnimatorSpeed) {
  std::string json = kLoopController;
  // 15 is the length of the text "clip": "Swing" with its quotes; the state keeps its clip and
  // gains a speed.
  json.replace(json.find("\"clip\": \"Swing\""), 15, "\"clip\": \"Swing\", \"speed\": 2.0");
  Animator* a = Make(json);
  a->speed = 0.5f;
  StepFrames(3, kFrame);
  // Three frames give 0.375 s; the state's 2.0 and the animator's 0.5 cancel out.
  EXPECT_FLOAT_EQ(a->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.375f);
}

TEST_F(AnimatorTest, EventWithoutReceiverWarnsOnce) {
  Make(R"({
    "clips": { "C": { "length": 0.25, "loop": true, "events": [ { "time": 0.0, "function": "Nobody" } ] } },
    "layers": [ { "states": [ { "name": "C", "clip": "C" } ] } ]
  })");
  StepFrames(6, kFrame);
  // In 0.75 s the event comes up at 0, 0.25, 0.5 and 0.75, yet the warning is logged once.
  EXPECT_EQ(logs.Count("animation event \"Nobody\" has no receiver"), 1u);
}

// Attack plays "Slash"; a skill unlock replaces it with "HeavySlash".
constexpr const char* kOverrideController = R"({
  "clips": {
    "Slash": { "length": 0.5, "loop": true, "events": [ { "time": 0.25, "function": "Hit", "string": "slash" } ] },
    "HeavySlash": { "length": 1.0, "loop": true, "events": [ { "time": 0.25, "function": "Hit", "string": "heavy" } ] } },
  "layers": [ { "states": [ { "name": "Attack", "clip": "Slash" } ] } ]
})";

TEST_F(AnimatorTest, OverrideReplacesAClipByName) {
  Animator* a = Make(kOverrideController);
  StepFrames(2, kFrame);
  EXPECT_EQ(recorder->calls, (Calls{"Hit:0:0:slash"}));
  EXPECT_FLOAT_EQ(a->GetCurrentAnimatorStateInfo(0).length, 0.5f);

  a->SetOverrideController(AnimatorOverrideController{{{"Slash", "HeavySlash"}}});
  // The override applies to the state already playing, without a step or a new Play.
  EXPECT_FLOAT_EQ(a->GetCurrentAnimatorStateInfo(0).length, 1.0f);
  recorder->calls.clear();
  a->Play("Attack");
  // 0.5 s from the start passes the event of HeavySlash at 0.25 once. Its string tells it from
  // Slash, whose event sits at the same time.
  StepFrames(4, kFrame);
  EXPECT_EQ(recorder->calls, (Calls{"Hit:0:0:heavy"}));

  a->ClearOverrides();
  EXPECT_FLOAT_EQ(a->GetCurrentAnimatorStateInfo(0).length, 0.5f);
}

TEST_F(AnimatorTest, PlayFromTheMiddleSkipsEarlierEvents) {
  Animator* a = Make(kLoopController);
  StepFrames(1, kFrame);
  recorder->calls.clear();
  // The last argument is a normalised time: 0.25 of a 1 s clip. Mark at 0 lies behind the starting
  // point and stays silent.
  a->Play("Swing", 0, 0.25f);
  StepFrames(2, kFrame);  // 0.5
  EXPECT_EQ(recorder->calls, (Calls{"Hit:1:0.25:sword"}));
}

}  // namespace
}  // namespace qf::test
