// Chasing with the navigation agent: Overtake with and without a vanish distance, OvertakePos,
// FollowEntity, and the patrol (PathFind, StopFindPath).

#include <string>

#include "engine/anim/Animator.h"
#include "engine/physics/Rigidbody.h"
#include "tests/game_ai_tasks/TaskFixture.h"

namespace game::test {
namespace {

// Runs the tasks that move an enemy with its navigation agent and reads the results: the tree's
// status, the state of the agent and body, and the distance left. SetUpChase fills the hero,
// chaser and tree pointers that RunToTheEnd and Distance work on, so it comes first in the chase
// tests; the patrol and stop tests have no target and fill chaser and tree themselves. The
// overtake and follow cases place the chaser at distances around the chase and vanish limits,
// while single tests move the target mid-chase or follow a whole route.
class ChaseTest : public TaskFixture {
 protected:
  ChaseTest() { BuildFloor(); }

  // The player at the origin and the chaser `distance` away along +z, running the task (or the
  // whole tree, when the text has a root).
  void SetUpChase(const std::string& text, float distance) {
    hero = Seen("Hero", "Player", qf::Vec3(0.0f));
    chaser = WalkingEnemy("Bandit", qf::Vec3(0.0f, 0.0f, distance), 180.0f);
    // A text with a root is a full tree that can declare variables of its own, such as Gap in the
    // follow tests, and goes to Tree as it stands; a bare task goes to TaskTree.
    const bool wholeTree = nlohmann::json::parse(text).contains("root");
    tree = wholeTree ? Tree(text, chaser->gameObject()) : TaskTree(text, chaser->gameObject());
    // The JSON can only name the variable. The object exists at run time, so it is bound here,
    // before the first frame.
    tree->SetVariableValue("TargetEntity", qf::Ref<qf::GameObject>(hero->gameObject()));
  }
  // Steps one frame at a time until the tree reports Success or Failure. A chase that never ends
  // comes back as Running after `limit` frames and fails the caller's check instead of hanging,
  // and a tree that has already ended gets no further frame.
  qf::TaskStatus RunToTheEnd(int limit = 400) {
    for (int i = 0; i < limit && tree->ExecutionStatus() != qf::TaskStatus::Success &&
                    tree->ExecutionStatus() != qf::TaskStatus::Failure;
         ++i)
      Frames(1);
    return tree->ExecutionStatus();
  }
  float Distance() const { return Ground(chaser->transform().position(), hero->transform().position()); }

  // The vanish distance of 10 is written even when `vanish` is false, so the cases show that the
  // switch decides and not the number: from 12 away the chase fails with it on and succeeds with
  // it off.
  static std::string Overtake(bool vanish) {
    return std::string(R"({"task": "Overtake", "fields": {"sharedEnemyC": {"var": "MyCharacter"},
        "targetEntity": {"var": "TargetEntity"}, "chaseDistance": 2, "vanishDistance": 10, "SharedSpeed": 4,
        "isHaveVanishDistance": )") +
           (vanish ? "true" : "false") + "}}";
  }

  // Stays null in the patrol and stop tests, which do not call SetUpChase, so Distance cannot be
  // used there.
  TestFighter* hero = nullptr;
  EnemyO* chaser = nullptr;
  qf::BehaviorTree* tree = nullptr;
};

struct ChaseCase {
  const char* name;
  bool vanish;
  float distance;
  // The status the tree ends with; a walking case must still be Running after its first frame.
  qf::TaskStatus result;
  bool walks;  // the chaser closes in before the result
};

class OvertakeTest : public ChaseTest, public ::testing::WithParamInterface<ChaseCase> {};

// Only the walking cases are checked after one frame, because the others may already have ended by
// then. Both kinds must finish with gravity on and the agent off, whichever way the chase ends.
TEST_P(OvertakeTest, ChasesUntilCloseOrGivesUpBeyondTheVanishDistance) {
  const ChaseCase& c = GetParam();
  SetUpChase(Overtake(c.vanish), c.distance);
  Frames(1);
  if (c.walks) {
    EXPECT_EQ(tree->ExecutionStatus(), qf::TaskStatus::Running);
    EXPECT_FALSE(chaser->rigidbody->useGravity) << "the agent carries the body while it chases";
    // 4 is the SharedSpeed that Overtake writes, so this shows the field reaching the agent.
    EXPECT_EQ(chaser->navMeshAgent->speed, 4.0f);
  }
  EXPECT_EQ(RunToTheEnd(), c.result);
  if (c.walks) {
    EXPECT_LE(Distance(), 2.1f);
  } else {
    EXPECT_NEAR(Distance(), c.distance, 0.01f) << "it never set off";
  }
  EXPECT_TRUE(chaser->rigidbody->useGravity);
  EXPECT_FALSE(chaser->navMeshAgent->enabled());
}

INSTANTIATE_TEST_SUITE_P(
    Distances, OvertakeTest,
    ::testing::Values(ChaseCase{"WithinTheVanishDistance", true, 6.0f, qf::TaskStatus::Success, true},
                      ChaseCase{"BeyondTheVanishDistance", true, 12.0f, qf::TaskStatus::Failure, false},
                      ChaseCase{"AtTheVanishDistance", true, 10.0f, qf::TaskStatus::Failure, false},
                      ChaseCase{"NoVanishDistanceChasesFromFarAway", false, 12.0f, qf::TaskStatus::Success, true},
                      ChaseCase{"AlreadyClose", true, 1.5f, qf::TaskStatus::Success, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ChaseTest, TheChaseGivesUpWhenTheTargetGetsAway) {
  SetUpChase(Overtake(true), 6.0f);
  Frames(10);
  ASSERT_EQ(tree->ExecutionStatus(), qf::TaskStatus::Running);
  // The chaser started at z = 6 and has been walking towards the origin, so the gap is now at
  // least 19, well over the vanish distance of 10, and one frame must end the chase.
  hero->transform().SetPosition(qf::Vec3(0.0f, 0.0f, 25.0f));
  Frames(1);
  EXPECT_EQ(tree->ExecutionStatus(), qf::TaskStatus::Failure);
}

TEST_F(ChaseTest, OvertakePosGoesToAPointByTheStraightLine) {
  // From (0, 0, 6) the point is about 7.8 away, between the limits of 1 and 20, so the chaser has
  // to walk.
  SetUpChase(R"({"task": "OvertakePos", "fields": {"sharedEnemyC": {"var": "MyCharacter"},
      "targetVector3": [5, 0, 0], "chaseDistance": 1, "vanishDistance": 20, "SharedSpeed": 5}})",
             6.0f);
  EXPECT_EQ(RunToTheEnd(), qf::TaskStatus::Success);
  EXPECT_LE(glm::length(chaser->transform().position() - qf::Vec3(5.0f, 0.0f, 0.0f)), 1.1f);
}

struct FollowCase {
  const char* name;
  float distance;
  qf::TaskStatus firstResult;
};

class FollowEntityTest : public ChaseTest, public ::testing::WithParamInterface<FollowCase> {};

TEST_P(FollowEntityTest, FollowsBetweenTheChaseAndTheVanishDistance) {
  SetUpChase(R"({"variables": [{"name": "Me", "type": "SharedCharacter"},
      {"name": "TargetEntity", "type": "SharedGameObject"}, {"name": "Gap", "type": "SharedFloat"}],
      "root": {"task": "FollowEntity", "fields": {"targetEntity": {"var": "TargetEntity"},
      "myChaaracter": {"var": "Me"}, "targetDistance": {"var": "Gap"}, "chaseDistance": 2,
      "vanishDistance": 8}}})",
             GetParam().distance);
  // Me is declared as a SharedCharacter, so the reference is typed Character, unlike the EnemyC
  // that MyCharacter takes.
  tree->SetVariableValue("Me", qf::Ref<Character>(chaser));
  Frames(1);
  EXPECT_EQ(tree->ExecutionStatus(), GetParam().firstResult);
  // The measured distance must reach Gap whatever the result, in the failed and finished cases
  // too.
  EXPECT_NEAR(*tree->GetVariableValue<float>("Gap"), GetParam().distance, 0.01f);
  EXPECT_EQ(chaser->navMeshAgent->enabled(), GetParam().firstResult == qf::TaskStatus::Running);
}

INSTANTIATE_TEST_SUITE_P(Distances, FollowEntityTest,
                         ::testing::Values(FollowCase{"InRange", 5.0f, qf::TaskStatus::Running},
                                           FollowCase{"ExactlyAtTheVanishDistance", 8.0f, qf::TaskStatus::Failure},
                                           FollowCase{"Beyond", 9.0f, qf::TaskStatus::Failure},
                                           FollowCase{"Close", 1.5f, qf::TaskStatus::Success}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ChaseTest, FollowEntityCatchesUp) {
  // No targetDistance is given here, so the task has to follow without a variable to write the
  // distance to.
  SetUpChase(R"({"variables": [{"name": "Me", "type": "SharedCharacter"},
      {"name": "TargetEntity", "type": "SharedGameObject"}],
      "root": {"task": "FollowEntity", "fields": {"targetEntity": {"var": "TargetEntity"},
      "myChaaracter": {"var": "Me"}, "chaseDistance": 2, "vanishDistance": 8}}})",
             6.0f);
  tree->SetVariableValue("Me", qf::Ref<Character>(chaser));
  EXPECT_EQ(RunToTheEnd(), qf::TaskStatus::Success);
  EXPECT_LE(Distance(), 2.1f);
}

// An enemy whose animator has the integer "State" the patrol sets.
std::shared_ptr<const qf::AnimatorController> PatrolController() {
  // nlohmann reads a brace list as an object when each entry is a pair starting with a string, so
  // the extra braces are there to make one-element arrays of the parameter, the layer and the
  // state.
  return qf::AnimatorController::FromJson({{"name", "Patrol"},
                                           {"parameters", {{{"name", "State"}, {"type", "int"}}}},
                                           {"layers", {{{"name", "Base"}, {"states", {{{"name", "Idle"}}}}}}}},
                                          "Patrol");
}

TEST_F(ChaseTest, ThePatrolWalksItsPointsInACircle) {
  chaser = WalkingEnemy("Guard", qf::Vec3(0.0f));
  chaser->GetComponent<qf::Animator>()->SetController(PatrolController());
  // The Repeater starts PathFind again whenever it ends, which is why the tree must still be
  // Running after the walk.
  tree = Tree(R"({"root": {"task": "Repeater", "fields": {"repeatForever": true}, "children": [
      {"task": "PathFind", "fields": {"targetCharacter": {"var": "MyCharacter"},
       "vector3s": [[0, 0, 6], [6, 0, 6]]}}]}})",
              chaser->gameObject());
  Frames(2);
  EXPECT_EQ(chaser->animator->GetInteger("State"), 1);
  EXPECT_TRUE(chaser->navMeshAgent->enabled());

  // It walks to the first point, then to the second, then back to the first.
  std::vector<int> visited;
  for (int frame = 0; frame < 900 && visited.size() < 3; ++frame) {
    Frames(1);
    const qf::Vec3 at = chaser->transform().position();
    // The points are 6 apart and each has a radius of 3 with a strict comparison, so the two
    // circles cannot overlap. -1 means the guard is between points.
    const int near = Ground(at, qf::Vec3(0, 0, 6)) < 3.0f ? 0 : Ground(at, qf::Vec3(6, 0, 6)) < 3.0f ? 1 : -1;
    // Many frames pass inside one circle; comparing with the last entry makes them one visit.
    if (near >= 0 && (visited.empty() || visited.back() != near)) visited.push_back(near);
  }
  EXPECT_EQ(visited, (std::vector<int>{0, 1, 0}));
  EXPECT_EQ(tree->ExecutionStatus(), qf::TaskStatus::Running);
}

TEST_F(ChaseTest, APatrolWithoutPointsStaysWhereItIs) {
  chaser = WalkingEnemy("Guard", qf::Vec3(2.0f, 0.0f, 2.0f));
  // vector3s is left out, so there is no point to walk to, and the task must succeed rather than
  // run on.
  tree =
      TaskTree(R"({"task": "PathFind", "fields": {"targetCharacter": {"var": "MyCharacter"}}})", chaser->gameObject());
  Frames(30);
  EXPECT_EQ(tree->ExecutionStatus(), qf::TaskStatus::Success);
  EXPECT_NEAR(Ground(chaser->transform().position(), qf::Vec3(2.0f, 0.0f, 2.0f)), 0.0f, 0.01f);
}

TEST_F(ChaseTest, StopFindPathSwitchesTheAgentOff) {
  chaser = WalkingEnemy("Guard", qf::Vec3(0.0f));
  tree =
      TaskTree(R"({"task": "StopFindPath", "fields": {"SharedEnemyC": {"var": "MyCharacter"}}})", chaser->gameObject());
  Frames(1);
  EXPECT_EQ(tree->ExecutionStatus(), qf::TaskStatus::Success);
  EXPECT_FALSE(chaser->navMeshAgent->enabled());
}

}  // namespace
}  // namespace game::test
