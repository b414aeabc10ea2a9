/*
 * Checks the bone rotations that an animator samples from its clips: between two keys, across a
 * blend of two states, and for the demo figure loaded from the assets. Rotations are compared as
 * plain angles through AngleOf, so the tests do not depend on the axis or on the sign of a
 * quaternion. The last two tests deal with the controller itself: re-entering a sub-machine that
 * has no way out, and listing references that cannot be resolved.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "engine/anim/AnimationClip.h"
#include "tests/engine_anim/AnimTestSupport.h"

namespace qf::test {
namespace {

// The w of a unit quaternion is the cosine of half the angle: an 80 degree turn has w = cos 40 =
// 0.766, which gives 80 back. abs is needed since q and -q are the same rotation, and min keeps a
// w rounded to just above 1 from making acos return NaN. The result lies between 0 and 180.
float AngleOf(const Quat& q) {
  return glm::degrees(2.0f * std::acos(std::min(1.0f, std::abs(q.w))));
}

TEST_F(AnimatorTest, PoseIsSampledBetweenKeys) {
  Animator* a = Make(R"({
    "clips": { "Turn": { "length": 1.0, "loop": true, "bones": {
      "Head": [ { "time": 0.0, "euler": [0, 0, 0] }, { "time": 1.0, "euler": [0, 80, 0] } ] } } },
    "layers": [ { "states": [ { "name": "Turn", "clip": "Turn" } ] } ]
  })");
  StepFrames(3, kFrame);  // 0.375 s
  const auto pose = a->SampledPose();
  ASSERT_EQ(pose.count("Head"), 1u);
  // 0.375 of the way from 0 to 80 degrees is 30.
  EXPECT_NEAR(AngleOf(pose.at("Head")), 30.0f, 0.01f);
}

TEST_F(AnimatorTest, PoseBlendsBetweenStatesDuringATransition) {
  Animator* a = Make(R"({
    "parameters": [ { "name": "Go", "type": "trigger" } ],
    "clips": {
      "Rest": { "length": 1.0, "loop": true, "bones": { "Hips": [ { "time": 0.0, "euler": [0, 0, 0] } ] } },
      "Turned": { "length": 1.0, "loop": true, "bones": { "Hips": [ { "time": 0.0, "euler": [0, 90, 0] } ] } } },
    "layers": [ { "defaultState": "Rest", "states": [
      { "name": "Rest", "clip": "Rest", "transitions": [ { "to": "Turned", "duration": 1.0, "conditions": [ { "parameter": "Go" } ] } ] },
      { "name": "Turned", "clip": "Turned" } ] } ]
  })");
  StepFrames(1, kFrame);
  a->SetTrigger("Go");
  // This frame uses the trigger and starts the blend at zero, so only the frames after it count
  // towards its 1 s.
  StepFrames(1, kFrame);
  StepFrames(4, kFrame);  // half of the blend
  EXPECT_NEAR(AngleOf(a->SampledPose().at("Hips")), 45.0f, 0.01f);
  // Nine frames make 1.125 s, past the end of the blend, so Turned alone sets the pose.
  StepFrames(5, kFrame);
  EXPECT_NEAR(AngleOf(a->SampledPose().at("Hips")), 90.0f, 0.01f);
}

TEST_F(AnimatorTest, DemoFigureControllerPosesEveryBoneOfTheFigure) {
  GameObject* g = scene().CreateObject("figure");
  auto* a = g->AddComponent<Animator>();
  a->SetController(AnimatorController::Load("Animation/Demo/DemoFigure"));
  ASSERT_NE(a->controller(), nullptr);
  // The asset must name only clips and behaviour classes that can be found; a failure prints the
  // missing ones.
  EXPECT_EQ(a->controller()->MissingReferences(), std::vector<std::string>{});
  StepFrames(1, kFrame);
  // Kept as the pose that the raised arm is measured against below.
  const auto rest = a->SampledPose();
  for (const char* bone : {"Hips", "Spine", "Head", "LeftArm", "LeftForearm", "RightArm", "RightForearm", "LeftThigh",
                           "LeftShin", "RightThigh", "RightShin", "Sword"})
    EXPECT_EQ(rest.count(bone), 1u) << bone;
  // The idle loop hands over to the swing by itself, and the sword arm rises.
  StepFrames(15, kFrame);  // the idle loop ends at 2 s
  // SwordSwing shows up as the next state and not the current one, since the change is a blend
  // that has just begun.
  EXPECT_TRUE(a->GetNextAnimatorStateInfo(0).IsName("SwordSwing"));
  StepFrames(3, kFrame);  // 0.375 s into the swing: the sword is raised
  EXPECT_GT(AngleOf(a->SampledPose().at("RightArm")), AngleOf(rest.at("RightArm")) + 45.0f);
}

TEST_F(AnimatorTest, LeavingASubMachineWithoutAWayOutReentersThroughTheParentEntry) {
  Animator* a = Make(R"({
    "parameters": [ { "name": "Again", "type": "trigger" } ],
    "layers": [ { "name": "Base", "defaultState": "Hurt", "stateMachines": [
      { "name": "Hurt", "states": [ { "name": "Hurt1", "transitions": [
        { "to": "Exit", "conditions": [ { "parameter": "Again" } ] } ] } ] } ] } ]
  })");
  StepFrames(2, kFrame);
  // Hurt has no exitTransitions, so "Exit" goes up to Base and in again through its default state,
  // which is Hurt and leads to Hurt1.
  a->SetTrigger("Again");
  StepFrames(1, kFrame);
  EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("Base.Hurt.Hurt1"));
  // Time zero proves that Hurt1 was entered anew; the name alone would also match if nothing had
  // happened.
  EXPECT_FLOAT_EQ(a->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.0f);
}

TEST(AnimatorControllerCheck, ReportsMissingClipsAndUnregisteredBehaviours) {
  auto c = AnimatorController::FromJson(nlohmann::json::parse(R"({
    "clips": { "Inline": { "length": 1 } },
    "layers": [ { "name": "Base", "states": [
      { "name": "A", "clip": "Inline" },
      { "name": "B", "clip": "Animation/Nowhere/Missing", "behaviours": [ { "class": "NotRegisteredAnywhere" } ] } ] } ]
  })"));
  // Such gaps do not make FromJson throw; they are reported here, with the state's path in front.
  // State A is absent because its clip is defined in the controller itself.
  EXPECT_EQ(c->MissingReferences(),
            (std::vector<std::string>{"Base.B: behaviour class \"NotRegisteredAnywhere\" is not registered",
                                      "Base.B: clip \"Animation/Nowhere/Missing\" does not exist"}));
}

}  // namespace
}  // namespace qf::test
