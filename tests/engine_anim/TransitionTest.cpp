/*
 * Checks when an animator changes state: on triggers and conditions, at exit times, from any
 * state, by Play and over a blend, and which faulty controllers are refused. The tests set
 * parameters between frames and then step; a step advances the current state first and decides on
 * transitions afterwards. A transition without a duration switches within that step and leaves the
 * new state at time 0. The frames are 0.125 s, so exit times such as 0.75 are met exactly and the
 * tests can count frames.
 */
#include <gtest/gtest.h>

#include "tests/engine_anim/AnimTestSupport.h"

namespace qf::test {
namespace {

// Idle loops; the "Attack" trigger leads to Attack, which returns to Idle at its end.
constexpr const char* kAttackController = R"({
  "parameters": [ { "name": "Attack", "type": "trigger" }, { "name": "Speed", "type": "float", "default": 0.5 } ],
  "clips": { "Idle": { "length": 1.0, "loop": true }, "Attack": { "length": 0.5 } },
  "layers": [ { "name": "Base", "defaultState": "Idle", "states": [
    { "name": "Idle", "clip": "Idle", "transitions": [
      { "to": "Attack", "conditions": [ { "parameter": "Attack", "mode": "if" } ] } ] },
    { "name": "Attack", "clip": "Attack", "transitions": [
      { "to": "Idle", "hasExitTime": true, "exitTime": 1.0 } ] } ] } ]
})";

TEST_F(AnimatorTest, TriggerStartsTransitionAndIsConsumedByIt) {
  Animator* a = Make(kAttackController);
  StepFrames(1, kFrame);
  EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("Idle"));

  a->SetTrigger("Attack");
  // The transition has no duration, so Attack is current after this one step and stands at time 0.
  StepFrames(1, kFrame);
  EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("Attack"));

  // Attack lasts 0.5 s; once back in Idle the used trigger must not send it round again.
  StepFrames(4, kFrame);
  // Four frames make 0.5 s, the full length of Attack and thus its exit time of 1.0.
  EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
  // Gives a trigger that is still set the frames it would need to start Attack again.
  StepFrames(4, kFrame);
  EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
}

TEST_F(AnimatorTest, ResetTriggerClearsAPendingTrigger) {
  Animator* a = Make(kAttackController);
  StepFrames(1, kFrame);
  a->SetTrigger("Attack");
  // Both calls fall between two frames, so no step sees the trigger set.
  a->ResetTrigger("Attack");
  StepFrames(2, kFrame);
  EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
}

TEST_F(AnimatorTest, ExitTimeTransitionWaitsForItsNormalisedTime) {
  Animator* a = Make(R"({
    "clips": { "Swing": { "length": 1.0 }, "Rest": { "length": 1.0, "loop": true } },
    "layers": [ { "defaultState": "Swing", "states": [
      { "name": "Swing", "clip": "Swing", "transitions": [ { "to": "Rest", "hasExitTime": true, "exitTime": 0.75 } ] },
      { "name": "Rest", "clip": "Rest" } ] } ]
  })");
  StepFrames(5, kFrame);  // 0.625 s
  EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("Swing"));
  EXPECT_FLOAT_EQ(a->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.625f);
  StepFrames(1, kFrame);  // 0.75 s
  // Reaching the exit time exactly is enough; it need not be passed.
  EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("Rest"));
}

TEST_F(AnimatorTest, LoopingStateLeavesAtExitTimeOfALaterLoopWhenTheConditionComesLate) {
  Animator* a = Make(R"({
    "parameters": [ { "name": "Go", "type": "bool" } ],
    "clips": { "Loop": { "length": 1.0, "loop": true }, "Next": { "length": 1.0 } },
    "layers": [ { "defaultState": "Loop", "states": [
      { "name": "Loop", "clip": "Loop", "transitions": [
        { "to": "Next", "hasExitTime": true, "exitTime": 0.5, "conditions": [ { "parameter": "Go", "mode": "if" } ] } ] },
      { "name": "Next", "clip": "Next" } ] } ]
  })");
  StepFrames(6, kFrame);  // 0.75: past this loop's exit time
  // The exit time of 0.5 repeats in every loop, at 0.5, 1.5 and so on. At 0.75 the first chance is
  // gone, so the condition alone must not let the state leave before 1.5.
  a->SetBool("Go", true);
  StepFrames(5, kFrame);  // 1.375
  EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("Loop"));
  StepFrames(1, kFrame);  // 1.5: the next loop's exit time
  EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("Next"));
}

// One row for the test below: a condition on V with its mode and threshold, the value V is given,
// and whether the transition should then happen. PrintTo makes gtest name a failing row in
// readable form.
struct ConditionCase {
  const char* mode;
  float threshold;
  float value;
  bool passes;
  float initial;  // a value for which the condition does not hold
  friend void PrintTo(const ConditionCase& c, std::ostream* os) {
    *os << c.mode << " " << c.threshold << " " << c.value;
  }
};

// Takes the animator fixture and adds the parameter on top, since TestWithParam would bring a
// second test base class.
class ConditionModeTest : public AnimatorTest, public ::testing::WithParamInterface<ConditionCase> {};

TEST_P(ConditionModeTest, FloatConditionDecidesTheTransition) {
  const ConditionCase c = GetParam();
  // The doubled braces come out as single ones in the JSON. The three single pairs take the
  // initial value, the mode and the threshold, in that order.
  Animator* a = Make(fmt::format(R"({{
    "parameters": [ {{ "name": "V", "type": "float", "default": {} }} ],
    "layers": [ {{ "defaultState": "A", "states": [
      {{ "name": "A", "transitions": [ {{ "to": "B", "conditions": [
         {{ "parameter": "V", "mode": "{}", "threshold": {} }} ] }} ] }},
      {{ "name": "B" }} ] }} ]
  }})",
                                 c.initial, c.mode, c.threshold));
  StepFrames(1, kFrame);
  // Stops a row whose initial value already meets the condition; otherwise a move to B could not
  // be put down to SetFloat.
  ASSERT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("A"));
  a->SetFloat("V", c.value);
  StepFrames(1, kFrame);
  EXPECT_EQ(a->GetCurrentAnimatorStateInfo(0).IsName("B"), c.passes) << c.mode << " " << c.value;
}

// Each mode has one value that passes and one that does not. "greater" and "less" get the
// threshold itself as the failing value, because both are strict. The equality rows use whole
// numbers, which a float holds exactly.
INSTANTIATE_TEST_SUITE_P(Modes, ConditionModeTest,
                         ::testing::Values(ConditionCase{"greater", 0.5f, 0.6f, true, 0.0f},
                                           ConditionCase{"greater", 0.5f, 0.5f, false, 0.0f},
                                           ConditionCase{"less", 0.5f, 0.4f, true, 1.0f},
                                           ConditionCase{"less", 0.5f, 0.5f, false, 1.0f},
                                           ConditionCase{"equals", 2.0f, 2.0f, true, 0.0f},
                                           ConditionCase{"equals", 2.0f, 1.0f, false, 0.0f},
                                           ConditionCase{"notEqual", 2.0f, 1.0f, true, 2.0f},
                                           ConditionCase{"notEqual", 2.0f, 2.0f, false, 2.0f}));

TEST_F(AnimatorTest, IntAndBoolConditions) {
  Animator* a = Make(R"({
    "parameters": [ { "name": "State", "type": "int" }, { "name": "Block", "type": "bool", "default": true } ],
    "layers": [ { "defaultState": "A", "states": [
      { "name": "A", "transitions": [ { "to": "B", "conditions": [
         { "parameter": "State", "mode": "equals", "threshold": 1 }, { "parameter": "Block", "mode": "ifNot" } ] } ] },
      { "name": "B" } ] } ]
  })");
  // The default from the JSON can be read before the first step.
  EXPECT_TRUE(a->GetBool("Block"));
  a->SetInteger("State", 1);
  // State meets its condition but Block does not; a transition needs all of its conditions.
  StepFrames(1, kFrame);
  EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("A"));  // Block is still set
  a->SetBool("Block", false);
  StepFrames(1, kFrame);
  EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("B"));
  // Unlike a trigger, an int keeps its value after the transition that tested it.
  EXPECT_EQ(a->GetInteger("State"), 1);
}

// Hurt is reachable from anywhere, also from inside a sub-machine.
constexpr const char* kAnyStateController = R"({
  "parameters": [ { "name": "Hurt", "type": "trigger" }, { "name": "Run", "type": "bool" } ],
  "layers": [ { "name": "Base", "defaultState": "Idle",
    "anyStateTransitions": [ { "to": "Hurt", "conditions": [ { "parameter": "Hurt", "mode": "if" } ] } ],
    "states": [
      { "name": "Idle", "transitions": [ { "to": "Move", "conditions": [ { "parameter": "Run", "mode": "if" } ] } ] },
      { "name": "Hurt", "clip": "HurtClip", "transitions": [ { "to": "Idle", "hasExitTime": true, "exitTime": 1 } ] } ],
    "stateMachines": [ { "name": "Move", "defaultState": "Run", "states": [ { "name": "Run" } ] } ] } ],
  "clips": { "HurtClip": { "length": 0.5 } }
})";

TEST_F(AnimatorTest, AnyStateTransitionLeavesASubMachineState) {
  Animator* a = Make(kAnyStateController);
  a->SetBool("Run", true);
  StepFrames(2, kFrame);
  // Moving to the machine Move ended in its default state Run. ASSERT, because the rest of the
  // test means nothing outside the sub-machine.
  ASSERT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("Base.Move.Run"));
  a->SetTrigger("Hurt");
  StepFrames(1, kFrame);
  // The transition is declared on the layer and still applies to a state one machine deeper.
  EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("Hurt"));
}

TEST_F(AnimatorTest, AnyStateDoesNotReenterTheCurrentStateUnlessAllowed) {
  Animator* a = Make(kAnyStateController);
  a->SetTrigger("Hurt");
  // Idle is entered and left for Hurt within this step, so Hurt stands at 0 after it.
  StepFrames(1, kFrame);
  StepFrames(2, kFrame);  // 0.25 s into Hurt
  a->SetTrigger("Hurt");
  StepFrames(1, kFrame);
  // Not restarted: Hurt keeps its time.
  EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("Hurt"));
  // Three frames in Hurt are 0.375 s of its 0.5 s clip, which is 0.75. A restart would read 0
  // here.
  EXPECT_FLOAT_EQ(a->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.75f);
}

TEST_F(AnimatorTest, AnyStateWithTransitionToSelfRestartsTheState) {
  std::string json = kAnyStateController;
  // 12 is the length of the text "to": "Hurt" with its quotes. Only the any-state transition leads
  // to Hurt, so the first match is the right one.
  json.replace(json.find("\"to\": \"Hurt\""), 12, "\"to\": \"Hurt\", \"canTransitionToSelf\": true");
  Animator* a = Make(json);
  a->SetTrigger("Hurt");
  StepFrames(3, kFrame);
  a->SetTrigger("Hurt");
  StepFrames(1, kFrame);
  EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("Hurt"));
  // The same steps as in the test before, but the second trigger puts Hurt back to the start.
  EXPECT_FLOAT_EQ(a->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.0f);
}

TEST_F(AnimatorTest, UnknownParameterWarnsOnceAndChangesNothing) {
  Animator* a = Make(kAttackController);
  a->SetTrigger("Atack");
  // Repeated on purpose: the same unknown name is reported once.
  a->SetTrigger("Atack");
  // The name exists with another type, which has a message of its own.
  a->SetFloat("Attack", 1.0f);  // a trigger, not a float
  EXPECT_EQ(logs.Count("animator parameter \"Atack\" does not exist"), 1u);
  EXPECT_EQ(logs.Count("animator parameter \"Attack\" has another type"), 1u);
  EXPECT_FLOAT_EQ(a->GetFloat("Speed"), 0.5f);
  StepFrames(2, kFrame);
  // The mistyped SetFloat must not have set the trigger either, or Idle would have been left by
  // now.
  EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
}

TEST_F(AnimatorTest, PlaySwitchesAtOnceAndReportsHashesAndTime) {
  Animator* a = Make(kAnyStateController);
  StepFrames(1, kFrame);
  // No step follows: the new state can be read as soon as Play returns. 0.5 is normalised, so it
  // means 0.25 s into the 0.5 s clip.
  a->Play("Hurt", 0, 0.5f);
  const AnimatorStateInfo info = a->GetCurrentAnimatorStateInfo(0);
  EXPECT_TRUE(info.IsName("Hurt"));
  // IsName accepts the short name and also the full path that starts with the layer name;
  // shortNameHash covers the short name only.
  EXPECT_TRUE(info.IsName("Base.Hurt"));
  EXPECT_FALSE(info.IsName("Idle"));
  EXPECT_EQ(info.shortNameHash, AnimatorStringToHash("Hurt"));
  EXPECT_FLOAT_EQ(info.length, 0.5f);
  EXPECT_FLOAT_EQ(info.normalizedTime, 0.5f);
}

TEST_F(AnimatorTest, BlendedTransitionReportsNextStateUntilItEnds) {
  Animator* a = Make(R"({
    "parameters": [ { "name": "Go", "type": "trigger" } ],
    "layers": [ { "defaultState": "A", "states": [
      { "name": "A", "transitions": [ { "to": "B", "duration": 0.25, "conditions": [ { "parameter": "Go" } ] } ] },
      { "name": "B" } ] } ]
  })");
  StepFrames(1, kFrame);
  a->SetTrigger("Go");
  // The blend starts in this step. Until it ends, the state being left remains the current one and
  // the target is reported as the next.
  StepFrames(1, kFrame);
  EXPECT_TRUE(a->IsInTransition(0));
  EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("A"));
  EXPECT_TRUE(a->GetNextAnimatorStateInfo(0).IsName("B"));
  // Two frames make 0.25 s, the whole duration, and B becomes current.
  StepFrames(2, kFrame);
  EXPECT_FALSE(a->IsInTransition(0));
  EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("B"));
}

// A controller that must be refused and a piece of the message that has to say why. PrintTo shows
// the message in the test output instead of raw bytes.
struct BrokenController {
  const char* json;
  const char* message;
  friend void PrintTo(const BrokenController& c, std::ostream* os) { *os << c.message; }
};

// Needs no scene or animator, because the faults are found while the JSON is being read.
class BrokenControllerTest : public ::testing::TestWithParam<BrokenController> {};

TEST_P(BrokenControllerTest, IsRejectedWithAReason) {
  const BrokenController c = GetParam();
  try {
    // The test expects the throw to come from FromJson. Text that is not valid JSON makes parse
    // throw a type that is not a std::runtime_error, so it would miss the catch below and fail the
    // test.
    AnimatorController::FromJson(nlohmann::json::parse(c.json), "broken");
    FAIL() << "accepted " << c.json;
  } catch (const std::runtime_error& e) {
    // Looks for the piece anywhere in the text, so the message may say more around it.
    EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
  }
}

// Every entry is well-formed JSON whose content is wrong: an unknown target state, an undeclared
// parameter, a mode that does not exist and a parameter type that does not exist. In the third one
// X is declared, so that the mode is what gets refused.
INSTANTIATE_TEST_SUITE_P(
    Faults, BrokenControllerTest,
    ::testing::Values(
        BrokenController{R"({"layers":[{"states":[{"name":"A","transitions":[{"to":"Nowhere"}]}]}]})",
                         "unknown state \"Nowhere\""},
        BrokenController{
            R"({"layers":[{"states":[{"name":"A","transitions":[{"to":"A","conditions":[{"parameter":"X"}]}]}]}]})",
            "unknown parameter \"X\""},
        BrokenController{R"({"parameters":[{"name":"X","type":"bool"}],"layers":[{"states":[{"name":"A",
            "transitions":[{"to":"A","conditions":[{"parameter":"X","mode":"sometimes"}]}]}]}]})",
                         "unknown condition mode"},
        BrokenController{R"({"parameters":[{"name":"X","type":"vector"}],"layers":[{"states":[{"name":"A"}]}]})",
                         "unknown parameter type"}));

}  // namespace
}  // namespace qf::test
