// Circling the target (WalkAroundTarget) and jumping to a distance from it (BackJump).

#include <cmath>
#include <string>

#include "engine/physics/Rigidbody.h"
#include "game/ai/WalkAroundTarget.h"
#include "tests/game_ai_tasks/TaskFixture.h"

namespace game::test {
namespace {

// Checks two ways of moving about a target: circling it at a steady distance and jumping to a set
// distance from it. Each fixture makes a hero, an enemy and a tree with the one task, steps frames
// until the task ends, and compares positions, angles and the time taken. The circling tests also
// keep a pointer to the task, because the bearing it steers by is checked apart from where the
// enemy really walked. The jump tests build no floor and use a plain enemy instead of a walking
// one.
class CirclingTest : public TaskFixture {
 protected:
  // The target at the origin, the enemy at `from` on the floor, circling with the given fields.
  void SetUpCircling(const qf::Vec3& from, int randomInt, float angle = 60.0f) {
    BuildFloor();
    hero = Seen("Hero", "Player", qf::Vec3(0.0f));
    walker = WalkingEnemy("Bandit", from);
    tree = TaskTree(R"({"task": "WalkAroundTarget", "fields": {"targetEntity": {"var": "TargetEntity"},
        "SharedEnemyC": {"var": "MyCharacter"}, "RandomInt": )" +
                        std::to_string(randomInt) + R"(, "angle": )" + std::to_string(angle) + "}}",
                    walker->gameObject());
    tree->SetVariableValue("TargetEntity", qf::Ref<qf::GameObject>(hero->gameObject()));
    // FindTask can come back null, which StartBearingTest rules out before it reads the bearing.
    task = tree->FindTask<bt::WalkAroundTarget>();
  }
  // Frames until the tree completes (at most `limit`); the seconds it took.
  float RunToTheEnd(int limit = 200) {
    // Only frames run by this call are counted, so the direction test calls it straight after the
    // setup to time the whole arc.
    int frames = 0;
    while (tree->ExecutionStatus() != qf::TaskStatus::Success && tree->ExecutionStatus() != qf::TaskStatus::Failure &&
           frames < limit) {
      Frames(1);
      ++frames;
    }
    return static_cast<float>(frames) * kStep;
  }

  TestFighter* hero = nullptr;
  EnemyO* walker = nullptr;
  qf::BehaviorTree* tree = nullptr;
  bt::WalkAroundTarget* task = nullptr;
};

struct BearingCase {
  const char* name;
  qf::Vec3 from;
  float bearing;  // degrees from +z towards +x
};

class StartBearingTest : public CirclingTest, public ::testing::WithParamInterface<BearingCase> {};

TEST_P(StartBearingTest, TheBearingIsMeasuredFromPlusZTowardsPlusX) {
  SetUpCircling(GetParam().from, 1);
  // The start bearing is taken once the task runs, so a frame has to pass before it can be read.
  Frames(1);
  ASSERT_NE(task, nullptr);
  EXPECT_NEAR(task->startBearing(), GetParam().bearing, 0.01f);
}

// The expected values are atan2(x, z) in degrees: (3, 0, 3) gives 45, and (-3, 0, 0) gives -90
// rather than 270. Straight behind lies on the seam, where 180 is expected and not -180.
INSTANTIATE_TEST_SUITE_P(Places, StartBearingTest,
                         ::testing::Values(BearingCase{"Ahead", qf::Vec3(0.0f, 0.0f, 3.0f), 0.0f},
                                           BearingCase{"Right", qf::Vec3(3.0f, 0.0f, 0.0f), 90.0f},
                                           BearingCase{"Behind", qf::Vec3(0.0f, 0.0f, -3.0f), 180.0f},
                                           BearingCase{"Left", qf::Vec3(-3.0f, 0.0f, 0.0f), -90.0f},
                                           BearingCase{"AheadRight", qf::Vec3(3.0f, 0.0f, 3.0f), 45.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

struct TurnCase {
  const char* name;
  int randomInt;
  float sign;  // +1: the bearing grows
};

class CirclingDirectionTest : public CirclingTest, public ::testing::WithParamInterface<TurnCase> {};

TEST_P(CirclingDirectionTest, SixtyDegreesSweepAboutSixtyDegreesInAboutOneSecond) {
  SetUpCircling(qf::Vec3(3.0f, 0.0f, 0.0f), GetParam().randomInt);
  const float seconds = RunToTheEnd();
  EXPECT_EQ(tree->ExecutionStatus(), qf::TaskStatus::Success);
  EXPECT_NEAR(seconds, 1.0f, 0.05f);
  // The start at (3, 0, 0) has bearing 90, so the sweep ends near 150 or 30. Neither direction
  // crosses the seam at 180, and the plain difference is the swept angle.
  const float swept = task->bearing() - task->startBearing();
  EXPECT_NEAR(swept, 60.0f * GetParam().sign, 1.3f) << "one frame of 60°/s at most past the arc";

  // The enemy walked round the target the same way, keeping its distance.
  const qf::Vec3 at = walker->transform().position();
  // 90 is the enemy's own start bearing. The body follows the task's bearing and may lag behind
  // it, so 30 to 65 degrees pass here, while the task's bearing has to be within 1.3 of 60.
  const float walked = Bearing(qf::Vec3(0.0f), at) - 90.0f;
  EXPECT_GT(walked * GetParam().sign, 30.0f) << "walked " << walked << "° round the target";
  EXPECT_LT(walked * GetParam().sign, 65.0f);
  EXPECT_NEAR(Ground(at, qf::Vec3(0.0f)), 3.0f, 0.6f);
}

// Only the sign of RandomInt counts, not its size, and zero goes with the negative numbers.
INSTANTIATE_TEST_SUITE_P(RandomInt, CirclingDirectionTest,
                         ::testing::Values(TurnCase{"PositiveTurnsTheBearingUp", 1, 1.0f},
                                           TurnCase{"ZeroTurnsItDown", 0, -1.0f},
                                           TurnCase{"NegativeTurnsItDown", -2, -1.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CirclingTest, TheBodyDoesNotFallWhileCirclingAndTheAgentStopsAfterwards) {
  SetUpCircling(qf::Vec3(0.0f, 0.0f, 3.0f), 1);
  Frames(5);
  EXPECT_FALSE(walker->rigidbody->useGravity);
  EXPECT_TRUE(walker->navMeshAgent->enabled());
  // Facing the target while it steps round it.
  EXPECT_LT(qf::AngleDegrees(walker->transform().forward(), -walker->transform().position()), 15.0f);
  // Ending the task has to undo both settings checked above: gravity comes back and the agent goes
  // off.
  RunToTheEnd();
  EXPECT_TRUE(walker->rigidbody->useGravity);
  EXPECT_FALSE(walker->navMeshAgent->enabled());
}

TEST_F(CirclingTest, WithoutATargetItFails) {
  SetUpCircling(qf::Vec3(0.0f, 0.0f, 3.0f), 1);
  // An empty reference replaces the hero before the first frame, so the task never sees a target.
  tree->SetVariableValue("TargetEntity", qf::Ref<qf::GameObject>());
  // Gives the last check a known starting value.
  walker->GetComponent<qf::Rigidbody>()->useGravity = true;
  RunToTheEnd();
  EXPECT_EQ(tree->ExecutionStatus(), qf::TaskStatus::Failure);
  EXPECT_TRUE(walker->rigidbody->useGravity) << "the body was never let go of";
}

class BackJumpTest : public TaskFixture {
 protected:
  void SetUpJump(const qf::Vec3& from, float yaw, bool withTarget) {
    hero = Seen("Hero", "Player", qf::Vec3(1.0f, 0.0f, 2.0f));
    jumper = Enemy("Bandit", from, 100.0f, yaw);
    tree = TaskTree(R"({"task": "BackJump", "fields": {"targetEntity": {"var": "TargetEntity"},
        "myEnemyC": {"var": "MyCharacter"}, "maxDistance": 4, "time": 0.5}})",
                    jumper->gameObject());
    // Without this the variable stays empty, and the task has only the enemy's own position and
    // facing to jump by.
    if (withTarget) tree->SetVariableValue("TargetEntity", qf::Ref<qf::GameObject>(hero->gameObject()));
  }
  TestFighter* hero = nullptr;
  EnemyO* jumper = nullptr;
  qf::BehaviorTree* tree = nullptr;
};

struct JumpCase {
  const char* name;
  float startDistance;  // from the target, along -z
  float firstStep;      // the sign of the first frame's change of distance
};

class BackJumpDistanceTest : public BackJumpTest, public ::testing::WithParamInterface<JumpCase> {};

TEST_P(BackJumpDistanceTest, TheJumpEndsMaxDistanceFromTheTargetFacingIt) {
  // Repeats the place SetUpJump gives the hero; the two must change together.
  const qf::Vec3 target(1.0f, 0.0f, 2.0f);
  // The target lies along +z from the jumper, so a yaw of 70 starts it 70 degrees off and the
  // facing check at the end shows that the jump turned it.
  SetUpJump(target - qf::Vec3(0.0f, 0.0f, GetParam().startDistance), 70.0f, true);
  Frames(1);
  const float afterOne = Ground(jumper->transform().position(), target);
  // The sign lets one check serve both directions: going from 6 to 5.9 gives -0.1 times -1, which
  // is above zero.
  EXPECT_GT((afterOne - GetParam().startDistance) * GetParam().firstStep, 0.0f);

  // Starts at 1 for the frame already run above; otherwise the measured time would be one frame
  // short.
  int frames = 1;
  while (tree->ExecutionStatus() == qf::TaskStatus::Running && frames < 100) Frames(1), ++frames;
  EXPECT_EQ(tree->ExecutionStatus(), qf::TaskStatus::Success);
  EXPECT_NEAR(static_cast<float>(frames) * kStep, 0.5f, 0.021f);
  EXPECT_NEAR(Ground(jumper->transform().position(), target), 4.0f, 0.01f);
  EXPECT_LT(qf::AngleDegrees(jumper->transform().forward(), target - jumper->transform().position()), 0.5f);
}

// To end 4 away the distance has to change by +3, +1.5 and -2, each within the same 0.5 s.
INSTANTIATE_TEST_SUITE_P(Distances, BackJumpDistanceTest,
                         ::testing::Values(JumpCase{"CloseJumpsBack", 1.0f, 1.0f},
                                           JumpCase{"HalfWayJumpsBack", 2.5f, 1.0f},
                                           JumpCase{"BeyondMovesTowardsTheTarget", 6.0f, -1.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BackJumpTest, WithoutATargetItJumpsMaxDistanceBackFromWhereItStood) {
  // At yaw 0 the enemy faces +z, so a jump back of 4 from the origin ends at z = -4.
  SetUpJump(qf::Vec3(0.0f), 0.0f, false);
  Seconds(0.6f);
  EXPECT_EQ(tree->ExecutionStatus(), qf::TaskStatus::Success);
  const qf::Vec3 at = jumper->transform().position();
  EXPECT_NEAR(at.x, 0.0f, 1e-4f);
  EXPECT_NEAR(at.z, -4.0f, 0.01f);
}

}  // namespace
}  // namespace game::test
