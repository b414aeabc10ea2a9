// Animation parameters set until a state is nearly over, waiting out the hit reaction, turning,
// and the distance tasks.

#include <string>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "tests/game_ai_tasks/TaskFixture.h"

namespace game::test {
namespace {

// Idle → "Swing" (1 s) on the bool "Go", the integer "Count" above 0 or the trigger "Fire"; back to
// Idle when it is over. The trigger "Hurt" plays "Hurt" (0.5 s) from anywhere.
std::shared_ptr<const qf::AnimatorController> SwingController() {
  using nlohmann::json;
  // Three separate transitions, so one of the parameters is enough. Go and Count are not used up
  // by the transition: if a task left them set, Idle would start the swing again at once.
  const json toSwing =
      json::array({{{"to", "Swing"}, {"duration", 0}, {"conditions", {{{"parameter", "Go"}, {"mode", "if"}}}}},
                   {{"to", "Swing"},
                    {"duration", 0},
                    {"conditions", {{{"parameter", "Count"}, {"mode", "greater"}, {"threshold", 0}}}}},
                   {{"to", "Swing"}, {"duration", 0}, {"conditions", {{{"parameter", "Fire"}, {"mode", "if"}}}}}});
  // The exit time is a fraction of the clip, so the same transition serves both states: it leaves
  // Swing after 1 s and Hurt after 0.5 s.
  const json back = json::array({{{"to", "Idle"}, {"hasExitTime", true}, {"exitTime", 1.0}, {"duration", 0}}});
  return qf::AnimatorController::FromJson(
      {{"name", "Swing"},
       {"parameters",
        {{{"name", "Go"}, {"type", "bool"}},
         {{"name", "Count"}, {"type", "int"}},
         {{"name", "Fire"}, {"type", "trigger"}},
         {{"name", "Hurt"}, {"type", "trigger"}}}},
       {"clips",
        {{"Loop", {{"length", 1.0}, {"loop", true}}},
         {"Once", {{"length", 1.0}, {"loop", false}}},
         {"Short", {{"length", 0.5}, {"loop", false}}}}},
       {"layers",
        {{{"name", "Base"},
          {"defaultState", "Idle"},
          {"states",
           {{{"name", "Idle"}, {"clip", "Loop"}, {"transitions", toSwing}},
            {{"name", "Swing"}, {"clip", "Once"}, {"transitions", back}},
            {{"name", "Hurt"}, {"clip", "Short"}, {"transitions", back}}}},
          {"anyStateTransitions",
           {{{"to", "Hurt"}, {"duration", 0}, {"conditions", {{{"parameter", "Hurt"}, {"mode", "if"}}}}}}}}}}},
      "Swing");
}

// Runs a task on an object whose animator plays the swing controller, and measures in frames how
// long the task needs.
class AnimationTaskTest : public TaskFixture {
 protected:
  // Takes either a whole tree, recognised by its "root" key, or a single task that TaskTree
  // accepts as it is. The animator and its controller are added before the tree is made.
  qf::BehaviorTree* Animated(const std::string& task) {
    qf::GameObject* g = scene().CreateObject("Swordsman");
    animator = g->AddComponent<qf::Animator>();
    animator->SetController(SwingController());
    return nlohmann::json::parse(task).contains("root") ? Tree(task, g) : TaskTree(task, g);
  }
  // Frames until the tree has a result; the seconds that took.
  float Finish(qf::BehaviorTree* tree, int limit = 300) {
    // Stops at the limit too, so a task that never ends gives limit * kStep instead of hanging the
    // test. Callers therefore check the status as well. A tree that already has its result takes
    // no frame and gives 0.
    int frames = 0;
    while (tree->ExecutionStatus() != qf::TaskStatus::Success && tree->ExecutionStatus() != qf::TaskStatus::Failure &&
           frames < limit)
      Frames(1), ++frames;
    return static_cast<float>(frames) * kStep;
  }
  qf::Animator* animator = nullptr;
};

TEST_F(AnimationTaskTest, SetBoolWaitHoldsTheBoolUntilTheStateIsNearlyOver) {
  qf::BehaviorTree* tree = Animated(R"({"task": "SetBoolWait", "fields": {"paramaterName": "Go", "boolValue": true,
                                        "targetAnimation": "Swing"}})");
  // The swing is well under way but not near its end, so the bool must still be held.
  Frames(10);
  EXPECT_TRUE(animator->GetBool("Go"));
  EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Swing"));
  // The ten frames above ran before Finish started counting, so they are added back.
  const float seconds = Finish(tree) + 10 * kStep;
  EXPECT_EQ(tree->ExecutionStatus(), qf::TaskStatus::Success);
  EXPECT_NEAR(seconds, 0.84f, 0.05f) << "0.8 of the one-second swing, a frame after it began";
  // With the bool cleared before the swing ends, Idle has no reason to start another one.
  EXPECT_FALSE(animator->GetBool("Go"));
}

TEST_F(AnimationTaskTest, SetIntWaitPutsTheIntegerBackToZero) {
  qf::BehaviorTree* tree = Animated(R"({"task": "SetIntWait", "fields": {"paramaterName": "Count", "intValue": 3,
                                        "targetAnimation": "Swing"}})");
  Frames(5);
  // A value of 3 is above the threshold of 0, so it starts the swing, and it has to stay until the
  // task is done.
  EXPECT_EQ(animator->GetInteger("Count"), 3);
  Finish(tree);
  EXPECT_EQ(tree->ExecutionStatus(), qf::TaskStatus::Success);
  EXPECT_EQ(animator->GetInteger("Count"), 0);
}

TEST_F(AnimationTaskTest, SetTriggerWaitResetsTheTriggerWhenTheStateIsNearlyOver) {
  qf::BehaviorTree* tree = Animated(R"({"task": "SetTriggerWait", "fields": {"paramaterName": "Fire",
                                        "targetAnimation": "Swing"}})");
  Frames(5);
  EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Swing"));
  Finish(tree);
  EXPECT_EQ(tree->ExecutionStatus(), qf::TaskStatus::Success);
  // The task ends with part of the swing left. These frames play it out, and a "Fire" still set
  // would then lead from Idle straight into a second swing.
  Frames(60);
  EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Idle")) << "the trigger set during the swing was reset";
}

TEST_F(AnimationTaskTest, WaitAnimationFinishSucceedsWhenTheStateIsReached) {
  qf::BehaviorTree* tree = Animated(R"({"task": "WaitAnimationFinish", "fields": {"paramaterName": "Count",
                                        "intValue": 1, "targetAnimation": "Swing"}})");
  const float seconds = Finish(tree);
  EXPECT_EQ(tree->ExecutionStatus(), qf::TaskStatus::Success);
  // Three steps are far less than the one-second swing, so the task ends on reaching the state and
  // does not wait for it to play.
  EXPECT_LE(seconds, 3 * kStep);
  EXPECT_EQ(animator->GetInteger("Count"), 1) << "the integer stays";
}

TEST_F(AnimationTaskTest, HurtingRunsWhileTheHitReactionPlays) {
  // The short wait lets the trigger take the animator into "Hurt" before the Hurting task first
  // looks at it. Otherwise the task could start while Idle is still playing.
  qf::BehaviorTree* tree = Animated(R"({"variables": [{"name": "Hash", "type": "SharedInt"}],
      "root": {"task": "Sequence", "children": [
        {"task": "Wait", "fields": {"waitTime": 0.05}},
        {"task": "Hurting", "fields": {"animatorHash": {"var": "Hash"}}}]}})");
  animator->SetTrigger("Hurt");
  Frames(10);
  EXPECT_EQ(tree->ExecutionStatus(), qf::TaskStatus::Running);
  // While the task runs, the variable holds the hash of the state that is playing.
  EXPECT_EQ(*tree->GetVariableValue<int>("Hash"), qf::AnimatorStringToHash("Hurt"));
  const float seconds = Finish(tree) + 10 * kStep;
  EXPECT_EQ(tree->ExecutionStatus(), qf::TaskStatus::Success);
  // The time counts from the start of the tree, so it includes the 0.05 s wait, which passes while
  // the half-second reaction is already playing.
  EXPECT_NEAR(seconds, 0.5f, 0.05f);
  // The hash is written once more when the reaction is over, so it ends up naming Idle.
  EXPECT_EQ(*tree->GetVariableValue<int>("Hash"), qf::AnimatorStringToHash("Idle"));
}

TEST_F(AnimationTaskTest, WithoutAnAnimatorEveryAnimationTaskWarnsAndFails) {
  for (const char* task : {"SetBoolWait", "SetIntWait", "SetTriggerWait", "WaitAnimationFinish", "Hurting"}) {
    // Cleared for each task, so the count of 1 below belongs to this task alone.
    logs.Clear();
    // The raw string is cut open to insert the task name, and no fields are given. TaskTree gets
    // no object with an animator, which is the case under test.
    qf::BehaviorTree* tree = TaskTree(std::string(R"({"task": ")") + task + R"("})");
    tree->Tick();
    EXPECT_EQ(tree->ExecutionStatus(), qf::TaskStatus::Failure) << task;
    EXPECT_EQ(logs.Count("has no animation state machine"), 1u) << task;
  }
}

TEST_F(AnimationTaskTest, TheTargetEntityIsAnimatedInsteadOfTheTreesObject) {
  qf::BehaviorTree* tree = Animated(R"({"variables": [{"name": "Other", "type": "SharedGameObject"}],
      "root": {"task": "SetBoolWait", "fields": {"targetEntity": {"var": "Other"}, "paramaterName": "Go",
               "boolValue": true, "targetAnimation": "Swing"}}})");
  qf::GameObject* other = scene().CreateObject("Other");
  auto* otherAnimator = other->AddComponent<qf::Animator>();
  otherAnimator->SetController(SwingController());
  // Set before the first frame runs, so the task finds the other object when it starts.
  tree->SetVariableValue("Other", qf::Ref<qf::GameObject>(other));
  Frames(3);
  EXPECT_TRUE(otherAnimator->GetBool("Go"));
  // The tree's own object has an animator with the same controller, so a task that ignored the
  // target would set the bool here.
  EXPECT_FALSE(animator->GetBool("Go"));
}

class TurnTaskTest : public TaskFixture {
 protected:
  // An empty object used just for its position.
  qf::GameObject* Mark(const qf::Vec3& at) {
    qf::GameObject* g = scene().CreateObject("Mark");
    g->transform().SetPosition(at);
    return g;
  }
};

TEST_F(TurnTaskTest, AimActionTurnsAtMostTwoDegreesAFrameUntilWithinOne) {
  qf::GameObject* archer = scene().CreateObject("Archer");
  qf::BehaviorTree* tree = Tree(R"({"variables": [{"name": "Target", "type": "SharedGameObject"}],
      "root": {"task": "AimAction", "fields": {"target": {"var": "Target"}}}})",
                                archer);
  // The target is 2 units up, but the expected direction is plain +x: the height must not tilt the
  // archer.
  tree->SetVariableValue("Target", qf::Ref<qf::GameObject>(Mark(qf::Vec3(5.0f, 2.0f, 0.0f))));
  const qf::Vec3 toTarget(1.0f, 0.0f, 0.0f);
  float off = qf::AngleDegrees(archer->transform().forward(), toTarget);
  // A new object looks along +z, 90 degrees away from the target. At 2 degrees a tick that takes
  // about 45 ticks, so 60 leave some to spare for holding still.
  for (int i = 0; i < 60; ++i) {
    tree->Tick();
    const float now = qf::AngleDegrees(archer->transform().forward(), toTarget);
    // The small addition allows for rounding in the angle; without it an exact two-degree step
    // could fail.
    EXPECT_LE(off - now, 2.0f + 1e-3f);
    off = now;
  }
  EXPECT_LT(off, 1.0f);
  EXPECT_GT(off, -1.0f);
  EXPECT_NEAR(archer->transform().forward().y, 0.0f, 1e-4f) << "it turns on the ground plane";
  // Aiming does not complete: the task keeps running once it is on target.
  EXPECT_EQ(tree->ExecutionStatus(), qf::TaskStatus::Running);
}

TEST_F(TurnTaskTest, LookAtObjXYFacesTheTargetAtItsOwnHeight) {
  qf::GameObject* me = scene().CreateObject("Me");
  qf::BehaviorTree* tree = Tree(R"({"variables": [{"name": "MyEntity", "type": "SharedGameObject"},
      {"name": "Target", "type": "SharedGameObject"}], "restartWhenComplete": true,
      "root": {"task": "LookAtObjXY", "fields": {"MyEntity": {"var": "MyEntity"}, "targetEntity": {"var": "Target"}}}})",
                                me);
  tree->Tick();
  // The missing entity ends the tree with a failure, and restartWhenComplete lets the next tick
  // start it again.
  EXPECT_EQ(tree->ExecutionStatus(), qf::TaskStatus::Failure) << "no MyEntity";
  tree->SetVariableValue("MyEntity", qf::Ref<qf::GameObject>(me));
  tree->Tick();
  EXPECT_EQ(tree->ExecutionStatus(), qf::TaskStatus::Running) << "no target yet";
  tree->SetVariableValue("Target", qf::Ref<qf::GameObject>(Mark(qf::Vec3(-3.0f, 4.0f, -3.0f))));
  // The tree is still running from the tick without a target, so it is restarted to begin again
  // with the target set.
  tree->Restart();
  tree->Tick();
  EXPECT_EQ(tree->ExecutionStatus(), qf::TaskStatus::Success);
  const qf::Vec3 f = me->transform().forward();
  // The offset (-3, 4, -3) without its height is (-3, 0, -3), and -3 / sqrt(18) = -0.7071 on both
  // axes.
  EXPECT_NEAR(f.x, -0.7071f, 1e-3f);
  EXPECT_NEAR(f.y, 0.0f, 1e-4f);
  EXPECT_NEAR(f.z, -0.7071f, 1e-3f);
}

TEST_F(TurnTaskTest, LookAtDiretionTurnsByQuarterTurnsAndLogsTheDirection) {
  qf::GameObject* me = scene().CreateObject("Me");
  qf::BehaviorTree* tree = Tree(R"({"variables": [{"name": "Me", "type": "SharedGameObject"}],
      "restartWhenComplete": true,
      "root": {"task": "LookAtDiretion", "fields": {"SharedEntity": {"var": "Me"}, "Direction": [0, 1, 0]}}})",
                                me);
  // The entity variable is still unset, so nothing is turned and nothing is logged.
  tree->Tick();
  EXPECT_EQ(tree->ExecutionStatus(), qf::TaskStatus::Success) << "nothing to turn still succeeds";
  EXPECT_TRUE(logs.lines().empty());
  tree->SetVariableValue("Me", qf::Ref<qf::GameObject>(me));
  tree->Tick();
  // The direction is logged with two decimals, and one tick writes it once.
  EXPECT_EQ(logs.Count("(0.00, 1.00, 0.00)"), 1u);
  // A direction of 1 on the y axis stands for a quarter turn, 1 * 90 degrees.
  EXPECT_NEAR(me->transform().eulerAngles().y, 90.0f, 1e-3f);
  tree->Tick();
  // The turn is relative to the current rotation, so the second run adds another 90 degrees.
  EXPECT_NEAR(me->transform().eulerAngles().y, 180.0f, 1e-3f);
}

// Derives from the turning tests just to reuse Mark.
class DistanceTaskTest : public TurnTaskTest {};

TEST_F(DistanceTaskTest, GetTargetXZDistanceMeasuresOnTheGroundPlane) {
  qf::BehaviorTree* tree = Tree(R"({"variables": [{"name": "A", "type": "SharedGameObject"},
      {"name": "B", "type": "SharedGameObject"}, {"name": "D", "type": "SharedFloat", "value": -1}],
      "restartWhenComplete": true, "root": {"task": "GetTargetXZDistance",
      "fields": {"myEntity": {"var": "A"}, "targetEntity": {"var": "B"}, "targetDistance": {"var": "D"}}}})");
  tree->SetVariableValue("A", qf::Ref<qf::GameObject>(Mark(qf::Vec3(1.0f, 0.0f, 1.0f))));
  tree->Tick();
  EXPECT_EQ(tree->ExecutionStatus(), qf::TaskStatus::Failure);
  // The variable starts at -1, which the task would not produce as a distance, so this shows that
  // a failed run leaves it alone.
  EXPECT_EQ(*tree->GetVariableValue<float>("D"), -1.0f);
  tree->SetVariableValue("B", qf::Ref<qf::GameObject>(Mark(qf::Vec3(4.0f, 9.0f, 5.0f))));
  tree->Tick();
  EXPECT_EQ(tree->ExecutionStatus(), qf::TaskStatus::Success);
  // From (1, 0, 1) to (4, 9, 5) the ground offset is 3 and 4, which gives 5. The 9 units of height
  // do not count.
  EXPECT_FLOAT_EQ(*tree->GetVariableValue<float>("D"), 5.0f);
}

TEST_F(DistanceTaskTest, GetTargetDistanceAndBattleStanceKeepTheDirectionUpToDate) {
  // Both tasks take the same fields and have to give the same results, so they share one body.
  // Each round builds its own objects and tree.
  for (const char* task : {"GetTargetDistance", "BattleStance"}) {
    qf::GameObject* me = Mark(qf::Vec3(1.0f, 0.0f, 0.0f));
    qf::GameObject* target = Mark(qf::Vec3(1.0f, 3.0f, 4.0f));
    qf::BehaviorTree* tree = Tree(std::string(R"({"variables": [{"name": "T", "type": "SharedGameObject"},
        {"name": "Dir", "type": "SharedVector3"}, {"name": "D", "type": "SharedFloat"}],
        "root": {"task": ")") + task + R"(", "fields": {"targetTransform": {"var": "T"},
        "targetDirection": {"var": "Dir"}, "distance": {"var": "D"}}}})",
                                  me);
    tree->SetVariableValue("T", qf::Ref<qf::GameObject>(target));
    tree->Tick();
    EXPECT_EQ(tree->ExecutionStatus(), qf::TaskStatus::Running) << task;
    // The direction is the plain difference between the positions, not scaled to length 1, and it
    // keeps its height.
    EXPECT_EQ(*tree->GetVariableValue<qf::Vec3>("Dir"), qf::Vec3(0.0f, 3.0f, 4.0f)) << task;
    // Height counts here, unlike in the ground distance: sqrt(3 * 3 + 4 * 4) = 5.
    EXPECT_FLOAT_EQ(*tree->GetVariableValue<float>("D"), 5.0f) << task;
    // The task is still running, so the next tick has to pick up the new position without a
    // restart: from z = 0 to z = 2 is 2.
    target->transform().SetPosition(qf::Vec3(1.0f, 0.0f, 2.0f));
    tree->Tick();
    EXPECT_FLOAT_EQ(*tree->GetVariableValue<float>("D"), 2.0f) << task;
  }
}

TEST_F(DistanceTaskTest, WithinSightFindsTheFirstTaggedObjectInItsCone) {
  // At 180 degrees from the view direction, so it is outside the cone although it is near enough.
  qf::GameObject* behind = Mark(qf::Vec3(0.0f, 0.0f, -3.0f));
  behind->tag = "Sheep";
  // Straight ahead but 11 units away, which is past the range of 10.
  qf::GameObject* far = Mark(qf::Vec3(0.0f, 0.0f, 11.0f));
  far->tag = "Sheep";
  // About 6.3 units away and 18.4 degrees off the view direction. That is more than half of 30, so
  // the field of view is an angle to each side and not the width of the whole cone.
  qf::GameObject* ahead = Mark(qf::Vec3(2.0f, 0.0f, 6.0f));
  ahead->tag = "Sheep";
  qf::BehaviorTree* tree = Tree(R"({"variables": [{"name": "Seen", "type": "SharedGameObject"},
      {"name": "At", "type": "SharedVector3"}], "restartWhenComplete": true,
      "root": {"task": "WithinSight", "fields": {"fieldOfViewAngle": 30, "targetTag": "Sheep",
      "target": {"var": "Seen"}, "targetPos": {"var": "At"}}}})");
  // Nearer and straight ahead, so it would be a match if the task searched the scene again on each
  // tick. The candidates are gathered when the tree is loaded.
  Mark(qf::Vec3(0.0f, 0.0f, 2.0f))->tag = "Sheep";  // after the tree loaded: not a candidate
  tree->Tick();
  EXPECT_EQ(tree->ExecutionStatus(), qf::TaskStatus::Success);
  EXPECT_EQ(tree->GetVariableValue<qf::Ref<qf::GameObject>>("Seen")->get(), ahead);
  EXPECT_EQ(*tree->GetVariableValue<qf::Vec3>("At"), qf::Vec3(2.0f, 0.0f, 6.0f));

  // Destroyed at once and not at the end of a frame, so the next tick already has to cope with a
  // candidate that is gone.
  scene().DestroyImmediate(ahead);
  tree->Tick();
  // Seeing nothing keeps the task running instead of failing it, so a tree waits here until
  // something comes into view.
  EXPECT_EQ(tree->ExecutionStatus(), qf::TaskStatus::Running) << "one behind, one beyond 10 units";
}

}  // namespace
}  // namespace game::test
