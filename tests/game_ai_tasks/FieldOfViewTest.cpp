// The field-of-view scan of Detect and GetDistanceOpponent: which rays are cast, what hides a
// fighter, and whom the scan picks when it sees several.

#include <cmath>
#include <string>

#include "engine/physics/Shapes.h"
#include "tests/game_ai_tasks/DiscoveryRecorder.h"
#include "tests/game_ai_tasks/TaskFixture.h"

namespace game::test {
namespace {

// Runs one scan task as the whole tree of an enemy. SetUpScanner comes first, as it fills scanner
// and tree; At then places fighters around the origin, Frames lets the tree scan, and Target reads
// back what the task stored.
class FieldOfViewTest : public TaskFixture {
 protected:
  // The scanning enemy at the origin facing +z, its capsule 2 tall from its feet (rays leave at
  // 0.4), with Detect over a fan of the given rays as its tree.
  void SetUpScanner(int steps, float angle, bool detected = false, float yaw = 0.0f) {
    scanner = Enemy("Scout", qf::Vec3(0.0f), 100.0f, yaw);
    scanner->GetComponent<qf::CapsuleCollider>()->center = qf::Vec3(0.0f, 1.0f, 0.0f);
    // The three fields are bound to tree variables, so a test can set Detected beforehand and read
    // the outcome afterwards without touching the task itself.
    tree = TaskTree(R"({"task": "Detect", "fields": {"sharedEnemyC": {"var": "MyCharacter"},
        "targetEntity": {"var": "TargetEntity"}, "Detected": {"var": "Detected"},
        "viewAngleStep": )" +
                        std::to_string(steps) + R"(, "viewAngle": )" + std::to_string(angle) + "}}",
                    scanner->gameObject());
    tree->SetVariableValue("Detected", detected);
  }
  // A fighter at a bearing (degrees from +z towards +x) and ground distance from the scanner.
  TestFighter* At(const std::string& name, const std::string& tag, float bearing, float distance, float radius = 0.1f) {
    // Bearing 0 lies on +z and 90 on +x: bearing 90 at distance 6 gives x = 6, z = 0, and bearing
    // -45 at distance 6 gives x and z of about -4.24 and 4.24.
    const float b = glm::radians(bearing);
    return Seen(name, tag, qf::Vec3(distance * std::sin(b), 0.0f, distance * std::cos(b)), radius);
  }
  qf::GameObject* Target() const {
    // A tree without the variable and a variable holding no object both come out as nullptr, so
    // tests can compare the result directly.
    const auto* t = tree->GetVariableValue<qf::Ref<qf::GameObject>>("TargetEntity");
    return t ? t->get() : nullptr;
  }

  EnemyO* scanner = nullptr;
  qf::BehaviorTree* tree = nullptr;
};

// One fighter against one fan: steps and angle become viewAngleStep and viewAngle, bearing and
// distance place the fighter, and seen is the expected outcome.
struct FanCase {
  const char* name;
  int steps;
  float angle;
  float bearing;
  float distance;
  bool seen;
};

class FanTest : public FieldOfViewTest, public ::testing::WithParamInterface<FanCase> {};

// A thin fighter (0.1 wide, under 1° seen from 6 units) is seen only where a ray passes.
TEST_P(FanTest, AThinFighterIsSeenExactlyWhereARayPasses) {
  const FanCase& c = GetParam();
  SetUpScanner(c.steps, c.angle);
  TestFighter* player = At("Hero", "Player", c.bearing, c.distance);
  Frames(1);
  // Comparing with c.seen lets the same three checks serve hits and misses: a find must show in
  // the variable, in the scanner's opponent and in Detected, and a miss in none of them.
  EXPECT_EQ(Target() == player->gameObject(), c.seen);
  EXPECT_EQ(scanner->opponent.get() == player->gameObject(), c.seen);
  EXPECT_EQ(*tree->GetVariableValue<bool>("Detected"), c.seen);
}

// Rays start at minus half the angle and are angle / steps apart: 2 steps over 90° give -45°, 0°
// and 45°, so 22.5° falls in a gap, while 4 steps are 22.5° apart and hit it. With 0 steps only
// the ray at -45° remains. The fighter at 14.6 stands right on the middle ray, so only its
// distance can hide it. The 230° fan ends at 115° on either side, which leaves 180° uncovered.
INSTANTIATE_TEST_SUITE_P(Rays, FanTest,
                         ::testing::Values(
                             // viewAngleStep + 1 rays: the last one reaches the right edge of the fan
                             FanCase{"LastRayOnTheRightEdge", 2, 90.0f, 45.0f, 6.0f, true},
                             FanCase{"FirstRayOnTheLeftEdge", 2, 90.0f, -45.0f, 6.0f, true},
                             FanCase{"MiddleRay", 2, 90.0f, 0.0f, 6.0f, true},
                             FanCase{"BetweenTwoRays", 2, 90.0f, 22.5f, 6.0f, false},
                             FanCase{"AFinerFanHasARayThere", 4, 90.0f, 22.5f, 6.0f, true},
                             FanCase{"NoStepsCastsTheLeftEdgeOnly", 0, 90.0f, -45.0f, 6.0f, true},
                             FanCase{"NoStepsCastsNothingAhead", 0, 90.0f, 0.0f, 6.0f, false},
                             FanCase{"OutsideTheFan", 2, 90.0f, 60.0f, 6.0f, false},
                             FanCase{"BeyondTheViewRadius", 2, 90.0f, 0.0f, 14.6f, false},
                             FanCase{"BehindAWideFan", 30, 230.0f, 180.0f, 6.0f, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FieldOfViewTest, TheFanTurnsWithTheOwner) {
  // Turned a quarter to the right it looks along +x: its left edge is +z.
  SetUpScanner(2, 60.0f, false, 90.0f);
  TestFighter* ahead = At("Ahead", "Friend", 90.0f, 6.0f);
  At("Along", "Friend", 0.0f, 6.0f);
  // With the owner turned to 90°, a 60° fan of two steps has its rays at bearings 60°, 90° and
  // 120°, so this fighter is on the first ray and Ahead on the second.
  TestFighter* leftEdge = At("LeftEdge", "Friend", 60.0f, 9.0f);
  Frames(1);
  EXPECT_EQ(Target(), leftEdge->gameObject()) << "of the two it sees, the farther";
  leftEdge->gameObject()->SetActive(false);
  // The first find left Detected true, and Detect finds nobody new while it is true. The tree has
  // also completed, so it needs both the reset and the Restart to scan again.
  tree->SetVariableValue("Detected", false);
  tree->Restart();
  Frames(1);
  EXPECT_EQ(Target(), ahead->gameObject()) << "+z lies outside a 60° fan facing +x";
}

TEST_F(FieldOfViewTest, AWallHidesThePlayerAndAComradeDoesNot) {
  SetUpScanner(2, 90.0f);
  TestFighter* player = At("Player", "Player", 0.0f, 8.0f, 0.4f);
  // The comrade stands on the middle ray, 3 units out. Its capsule is raised like the scanner's,
  // so that it covers the height of 0.4 at which the rays leave.
  Enemy("Comrade", qf::Vec3(0.0f, 0.0f, 3.0f))->GetComponent<qf::CapsuleCollider>()->center = qf::Vec3(0, 1, 0);
  qf::GameObject* wall = scene().CreateObject("Wall");
  wall->layer = GameLayers::Ground;
  auto* box = wall->AddComponent<qf::BoxCollider>();
  // Centred at z = 5, the box fills x from -2 to 2, y from 0 to 3 and z from 4.75 to 5.25: across
  // the middle ray, behind the comrade and in front of the player at 8.
  box->size = qf::Vec3(4.0f, 3.0f, 0.5f);
  box->center = qf::Vec3(0.0f, 1.5f, 5.0f);
  Frames(1);
  EXPECT_EQ(Target(), nullptr) << "the wall stands between them";

  wall->SetActive(false);
  // No Restart here: as long as Detect has found nobody it keeps scanning in the following frames.
  Frames(1);
  EXPECT_EQ(Target(), player->gameObject()) << "an enemy in the way does not block the view";
}

TEST_F(FieldOfViewTest, ThePlayerWinsOverAFriendSeenByAnEarlierRay) {
  SetUpScanner(2, 90.0f);
  // The ally is hit by the first ray at -45° and the player only by the last at 45°, so the sweep
  // may not stop at its first hit.
  At("Ally", "Friend", -45.0f, 4.0f);
  TestFighter* player = At("Hero", "Player", 45.0f, 9.0f);
  Frames(1);
  EXPECT_EQ(Target(), player->gameObject());
  EXPECT_EQ(scanner->opponent.get(), player->gameObject());
}

TEST_F(FieldOfViewTest, WithoutThePlayerTheFarthestFriendIsPicked) {
  SetUpScanner(2, 90.0f);
  At("Near", "Friend", -45.0f, 3.0f);
  // The farthest friend is on the middle ray, so taking simply the first or the last hit would
  // give a different answer.
  TestFighter* far = At("Far", "Friend", 0.0f, 10.0f);
  At("Middle", "Friend", 45.0f, 6.0f);
  Frames(1);
  EXPECT_EQ(Target(), far->gameObject());
  EXPECT_EQ(scanner->opponent.get(), far->gameObject());
}

TEST_F(FieldOfViewTest, OfTwoFriendsAsFarTheFirstSeenIsPicked) {
  SetUpScanner(2, 90.0f);
  // Both are 6 units away; a later friend has to be strictly farther to replace the one already
  // held.
  TestFighter* left = At("Left", "Friend", -45.0f, 6.0f);
  At("Right", "Friend", 45.0f, 6.0f);
  Frames(1);
  EXPECT_EQ(Target(), left->gameObject()) << "the fan is swept from its left edge";
}

TEST_F(FieldOfViewTest, AFighterOfAnotherTagIsNotPicked) {
  SetUpScanner(2, 90.0f);
  // A radius of 0.4 on the middle ray makes sure the villager is hit, so it is the tag that keeps
  // it from being picked.
  At("Villager", "Neutrality", 0.0f, 6.0f, 0.4f);
  Frames(1);
  EXPECT_EQ(Target(), nullptr);
  EXPECT_FALSE(*tree->GetVariableValue<bool>("Detected"));
}

TEST_F(FieldOfViewTest, DetectAnnouncesTheDiscoveryOnceWithTheOwner) {
  // The recorder has to exist before the frame that scans, since it only hears announcements made
  // after it subscribed.
  DiscoveryRecorder discoveries;
  SetUpScanner(2, 90.0f);
  At("Player", "Player", 0.0f, 6.0f, 0.4f);
  Frames(1);
  EXPECT_EQ(tree->ExecutionStatus(), qf::TaskStatus::Success);
  ASSERT_EQ(discoveries.discoverers.size(), 1u);
  // The announced character is the one who made the discovery, not the player who was found.
  EXPECT_EQ(discoveries.discoverers[0].get(), scanner);
  EXPECT_TRUE(*tree->GetVariableValue<bool>("Detected"));
}

TEST_F(FieldOfViewTest, AlreadyDetectedItKeepsRunningAndAnnouncesNothing) {
  DiscoveryRecorder discoveries;
  // Detected starts out true, so even with the player in plain view the task neither finishes nor
  // announces in any of the three frames.
  SetUpScanner(2, 90.0f, true);
  At("Player", "Player", 0.0f, 6.0f, 0.4f);
  Frames(3);
  EXPECT_EQ(tree->ExecutionStatus(), qf::TaskStatus::Running);
  EXPECT_TRUE(discoveries.discoverers.empty());
}

TEST_F(FieldOfViewTest, GetDistanceOpponentPicksTheTargetByNameWithoutAnnouncing) {
  DiscoveryRecorder discoveries;
  scanner = Enemy("Scout", qf::Vec3(0.0f));
  scanner->GetComponent<qf::CapsuleCollider>()->center = qf::Vec3(0.0f, 1.0f, 0.0f);
  // Its fan has no width by default: every ray looks straight ahead, up to 8 units.
  tree = TaskTree(R"({"task": "GetDistanceOpponent", "fields": {"sharedEnemyC": {"var": "MyCharacter"},
                      "Detected": {"var": "Detected"}}})",
                  scanner->gameObject());
  // At 30° and 5 units the fighter stands at x = 2.5, far more than its radius of 0.4 from the
  // line straight ahead.
  TestFighter* aside = At("Player", "Player", 30.0f, 5.0f, 0.4f);
  Frames(2);
  EXPECT_EQ(tree->ExecutionStatus(), qf::TaskStatus::Running) << "30° aside a fan of no width";

  // Straight ahead at 7.5 it is within the 8 units. The task was still running, so the next frame
  // finds it without a Restart.
  aside->transform().SetPosition(qf::Vec3(0.0f, 0.0f, 7.5f));
  Frames(1);
  EXPECT_EQ(tree->ExecutionStatus(), qf::TaskStatus::Success);
  // None of the fields given above binds TargetEntity; the task reaches that tree variable by its
  // name.
  EXPECT_EQ(Target(), aside->gameObject());
  EXPECT_TRUE(*tree->GetVariableValue<bool>("Detected"));
  EXPECT_TRUE(discoveries.discoverers.empty());
}

}  // namespace
}  // namespace game::test
