/*
 * Builds navigation meshes from box colliders and checks path queries and the agents that walk on
 * them. The fixture lays a floor, the tests add walls or blocks, and BuildNavMesh() then turns the
 * boxes present at that moment into a mesh, so geometry has to be complete before the build.
 * Agents are placed on the mesh when they are enabled, take a destination at once but get their
 * path during the next step, and move as frames are stepped. Queries on NavigationSystem need no
 * agent and answer directly from the current mesh, which RemoveData() takes away again.
 */
#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/nav/NavigationSystem.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/Shapes.h"
#include "tests/support/EngineFixture.h"

namespace qf::test {
namespace {

// A 40 × 40 floor whose top is at y = 0 and, optionally, a wall across x = 0 from z = -10 to 10.
class NavTest : public EngineFixture {
 protected:
  // The map holds the surface and a child object holds the boxes. The floor is 3 thick and centred
  // at y = -1.5, which puts its top at 0, the height the agents are expected to walk at.
  NavTest() {
    map = scene().CreateObject("Map");
    surface = map->AddComponent<NavMeshSurface>();
    boxes = scene().CreateObject("BoxColliderParent", &map->transform());
    AddBox(Vec3(40, 3, 40), Vec3(0, -1.5f, 0));
  }
  // The boxes object is not moved, so centre reads as a world position. Size and centre are
  // written after the component was added, and a mesh built earlier does not know the new box.
  BoxCollider* AddBox(const Vec3& size, const Vec3& centre) {
    auto* b = boxes->AddComponent<BoxCollider>();
    b->size = size;
    b->center = centre;
    return b;
  }
  // Covers x from -1 to 1 and z from -10 to 10, leaving 10 units of floor free at either end to
  // walk round.
  void AddWall() { AddBox(Vec3(2, 4, 20), Vec3(0, 2, 0)); }
  // The position must be set before the component is added, because the agent looks for the mesh
  // around its object as soon as it is enabled. An agent added first would be placed from the
  // object's initial position.
  NavMeshAgent* Agent(const std::string& name, const Vec3& position) {
    GameObject* g = scene().CreateObject(name);
    g->transform().SetPosition(position);
    return g->AddComponent<NavMeshAgent>();
  }
  // Steps frames until the agent has arrived (or the time runs out); checks it never crosses the wall.
  bool WalkUntilArrived(NavMeshAgent* agent, float seconds, bool wall) {
    // Counts 60 frames to the second, so a limit of 20 seconds allows 1200 steps before the walk
    // counts as failed.
    for (int frame = 0; frame < int(seconds * 60.0f); ++frame) {
      StepFrames(1);
      const Vec3 p = agent->transform().position();
      // The limits are the wall's own footprint, and they are strict: an agent's centre exactly on
      // a face still passes.
      if (wall && std::abs(p.x) < 1.0f && std::abs(p.z) < 10.0f) {
        ADD_FAILURE() << "walked through the wall at " << p.x << ", " << p.z;
        return false;
      }
      // The tolerance is the lower bound because an agent with a stopping distance of 0 would
      // otherwise have to hit its goal exactly. A pending path is no arrival, so a distance from
      // before the new path cannot end the walk early.
      const float arrival = std::max(agent->stoppingDistance, NavigationSystem::kArrivalTolerance);
      if (!agent->pathPending() && agent->remainingDistance() <= arrival) return true;
    }
    return false;
  }

  // Plain pointers to objects that were created through the scene; the fixture does not delete
  // them.
  GameObject* map;
  GameObject* boxes;
  NavMeshSurface* surface;
};

TEST_F(NavTest, AgentWalksAroundTheWallToADestinationBehindIt) {
  AddWall();
  ASSERT_TRUE(surface->BuildNavMesh());
  EXPECT_TRUE(surface->HasData());
  NavMeshAgent* agent = Agent("Enemy", Vec3(-6, 0, 0));
  agent->stoppingDistance = 1.0f;
  ASSERT_TRUE(agent->isOnNavMesh());
  ASSERT_TRUE(agent->SetDestination(Vec3(6, 0, 0)));
  EXPECT_TRUE(agent->pathPending()) << "the path is computed at the next crowd update";
  StepFrames(1);
  EXPECT_FALSE(agent->pathPending());
  // The straight line is 12 long. Going by a wall end takes about 11.2 to the corner at (-1, 10),
  // 2 across and 11.2 back, some 24 in all, so 20 separates the two cases.
  EXPECT_GT(agent->remainingDistance(), 20.0f) << "the path goes round the wall, not through it";

  ASSERT_TRUE(WalkUntilArrived(agent, 20.0f, true));
  EXPECT_LE(agent->remainingDistance(), agent->stoppingDistance);
  const Vec3 p = agent->transform().position();
  // The stopping distance of 1 plus half a unit of slack, measured flat so that height does not
  // count.
  EXPECT_LT(glm::length(Vec3(p.x - 6.0f, 0.0f, p.z)), 1.5f);
  EXPECT_NEAR(p.y, 0.0f, 0.02f) << "on the floor, not a cell above it";
  EXPECT_EQ(agent->destination(), Vec3(6, 0, 0));
}

TEST_F(NavTest, AgentChasingAMovingTargetEveryFrameCatchesUp) {
  AddWall();
  ASSERT_TRUE(surface->BuildNavMesh());
  NavMeshAgent* agent = Agent("Enemy", Vec3(-6, 0, 5));
  agent->stoppingDistance = 1.0f;
  Vec3 target(6, 0, 5);
  for (int frame = 0; frame < 60 * 15; ++frame) {
    // Half a unit per second over 15 seconds takes the target from z = 5 to -2.5. Setting a
    // destination in each frame must not keep the agent from making progress on its path.
    target.z -= 1.0f / 60.0f * 0.5f;  // the quarry walks slowly along the far side of the wall
    agent->SetDestination(target);
    StepFrames(1);
  }
  const Vec3 p = agent->transform().position();
  EXPECT_LT(glm::length(Vec3(p.x - target.x, 0.0f, p.z - target.z)), 1.6f);
}

TEST_F(NavTest, AgentFacesItsMotion) {
  ASSERT_TRUE(surface->BuildNavMesh());
  NavMeshAgent* agent = Agent("Enemy", Vec3(0, 0, 0));
  agent->angularSpeed = 720.0f;
  ASSERT_TRUE(agent->SetDestination(Vec3(10, 0, 0)));
  // One second at 720 degrees per second is ample for the quarter turn. A yaw of 0 faces +z, so +x
  // is a yaw of 90.
  StepFrames(60);
  EXPECT_GT(agent->velocity().x, 1.0f);
  EXPECT_NEAR(agent->transform().eulerAngles().y, 90.0f, 5.0f) << "turned to face +x";
}

TEST_F(NavTest, FloorWithoutWallBoxesStillGetsAMesh) {
  ASSERT_TRUE(surface->BuildNavMesh());
  EXPECT_GT(surface->polygonCount(), 0);
  NavMeshAgent* agent = Agent("Enemy", Vec3(-5, 0, -5));
  ASSERT_TRUE(agent->SetDestination(Vec3(5, 0, 5)));
  StepFrames(1);
  // 10 units along x and 10 along z give sqrt(200), about 14.1. A detour would make the distance
  // longer.
  EXPECT_NEAR(agent->remainingDistance(), std::sqrt(200.0f), 0.5f) << "a straight path across the open floor";
  EXPECT_TRUE(WalkUntilArrived(agent, 10.0f, false));
}

TEST_F(NavTest, CalculatePathTellsConnectedPointsFromWalledOffAndOffMeshOnes) {
  // A room walled in on all four sides in the middle of the floor: nothing outside reaches it.
  AddBox(Vec3(10, 4, 1), Vec3(0, 2, 5));
  // The four walls overlap at the corners: this one reaches x = 5, while the wall at x = 5 begins
  // at 4.5. A gap there would turn the Partial below into Complete.
  AddBox(Vec3(10, 4, 1), Vec3(0, 2, -5));
  AddBox(Vec3(1, 4, 10), Vec3(5, 2, 0));
  AddBox(Vec3(1, 4, 10), Vec3(-5, 2, 0));
  ASSERT_TRUE(surface->BuildNavMesh());
  const NavigationSystem& nav = engine.Service<NavigationSystem>();
  EXPECT_EQ(nav.CalculatePath(Vec3(-15, 0, -15), Vec3(15, 0, 15)), NavPathStatus::Complete) << "round the room";
  // Both points lie on walkable floor but on separate pieces of it, which gives Partial. Invalid
  // is for a point with no mesh near it, such as x = 100 when the floor ends at 20.
  EXPECT_EQ(nav.CalculatePath(Vec3(-15, 0, 0), Vec3(0, 0, 0)), NavPathStatus::Partial) << "into the closed room";
  EXPECT_EQ(nav.CalculatePath(Vec3(-1, 0, 1), Vec3(1, 0, -1)), NavPathStatus::Complete) << "inside the room";
  EXPECT_EQ(nav.CalculatePath(Vec3(-15, 0, 0), Vec3(100, 0, 0)), NavPathStatus::Invalid) << "off the floor";
  surface->RemoveData();
  EXPECT_EQ(nav.CalculatePath(Vec3(-15, 0, -15), Vec3(15, 0, 15)), NavPathStatus::Invalid) << "no mesh";
}

TEST_F(NavTest, PathCornersGoRoundAWallAndEndNearestToWhatTheyCannotReach) {
  AddWall();
  // A room walled in on all four sides round (12, 12): nothing outside reaches it.
  AddBox(Vec3(13, 4, 1), Vec3(12, 2, 18));
  // Walls 13 long and 1 thick around a centre of 12 enclose 6.5 to 17.5 on both axes, the bounds
  // used further down to test for the inside.
  AddBox(Vec3(13, 4, 1), Vec3(12, 2, 6));
  AddBox(Vec3(1, 4, 13), Vec3(18, 2, 12));
  AddBox(Vec3(1, 4, 13), Vec3(6, 2, 12));
  ASSERT_TRUE(surface->BuildNavMesh());
  const NavigationSystem& nav = engine.Service<NavigationSystem>();

  // Across the wall at x = 0 (z from -10 to 10): the way turns round one of its ends.
  const std::vector<Vec3> round = nav.PathCorners(Vec3(-5, 0, 0), Vec3(5, 0, 0));
  // Stops the test here on a short result, since front() and back() must not be called on an empty
  // vector.
  ASSERT_GE(round.size(), 3u) << "start, a turn, end";
  EXPECT_NEAR(round.front().x, -5.0f, 0.3f);
  EXPECT_NEAR(round.back().x, 5.0f, 0.3f);
  EXPECT_NEAR(round.back().z, 0.0f, 0.3f);
  // Looks at the turns between the start and the end. Writing i + 1 < size() rather than i <
  // size() - 1 avoids wrapping round to a huge unsigned number when the list is empty.
  for (std::size_t i = 1; i + 1 < round.size(); ++i)
    EXPECT_GE(std::abs(round[i].z), 9.9f) << "corner " << i << " is at the wall's end or past it";
  // The full route has at least three points, so a result of two shows that the limit cuts it off.
  EXPECT_EQ(nav.PathCorners(Vec3(-5, 0, 0), Vec3(5, 0, 0), 2).size(), 2u) << "no more points than asked for";

  // In the open: straight, start and end only.
  const std::vector<Vec3> straight = nav.PathCorners(Vec3(-15, 0, -15), Vec3(-15, 0, 15));
  ASSERT_EQ(straight.size(), 2u);
  EXPECT_NEAR(straight.back().z, 15.0f, 0.3f);

  // Into the closed room: the way ends outside it, next to it.
  const std::vector<Vec3> closed = nav.PathCorners(Vec3(-15, 0, 0), Vec3(12, 0, 12));
  ASSERT_EQ(nav.CalculatePath(Vec3(-15, 0, 0), Vec3(12, 0, 12)), NavPathStatus::Partial);
  ASSERT_FALSE(closed.empty());
  const Vec3 end = closed.back();
  EXPECT_FALSE(end.x > 6.5f && end.x < 17.5f && end.z > 6.5f && end.z < 17.5f) << "not inside the room";
  // The room's outer faces are 6.5 from its centre and its outer corners about 9.2, so 10 accepts
  // an end beside any part of the wall.
  EXPECT_LT(std::hypot(end.x - 12.0f, end.z - 12.0f), 10.0f) << "at the room's wall";

  EXPECT_TRUE(nav.PathCorners(Vec3(-15, 0, 0), Vec3(100, 0, 0)).empty()) << "off the floor";
  EXPECT_TRUE(nav.PathCorners(Vec3(-15, 0, 0), Vec3(std::nanf(""), 0, 0)).empty()) << "not a point";
  surface->RemoveData();
  EXPECT_TRUE(nav.PathCorners(Vec3(-5, 0, 0), Vec3(5, 0, 0)).empty()) << "no mesh";
}

TEST_F(NavTest, TheFloorUnderABoxIsNoPlaceToWalkButTheGroundUnderAFloatingBoxIs) {
  AddBox(Vec3(10, 10, 10), Vec3(-8, 5, 0));  // a block standing on the floor
  GameObject* turned = scene().CreateObject("Turned", &map->transform());
  // Turned by 30 degrees so that the build has to follow the box's rotation and not just its size
  // along the axes.
  turned->transform().SetPosition(Vec3(10, 0, 10));
  turned->transform().SetEulerAngles(Vec3(0, 30, 0));
  auto* block = turned->AddComponent<BoxCollider>();
  block->size = Vec3(8, 6, 8);
  block->center = Vec3(0, 3, 0);
  AddBox(Vec3(6, 1, 6), Vec3(8, 4.5f, -10));  // a roof on nothing, 4 above the floor
  ASSERT_TRUE(surface->BuildNavMesh());
  const NavigationSystem& nav = engine.Service<NavigationSystem>();
  Vec3 onMesh;
  // Nothing under a block: the nearest walkable point is outside it, beside it.
  for (const auto& [centre, inside] : {std::pair{Vec3(-8, 0, 0), 5.0f}, std::pair{Vec3(10, 0, 10), 4.0f}}) {
    // Finding nothing near is as good an answer as a point beside the block. The limits are half
    // the blocks' widths, the circle that fits inside each square at any rotation, so a point
    // within them would be on or under the block.
    if (nav.FindNearest(centre, onMesh)) {
      EXPECT_GT(glm::length(Vec3(onMesh.x, 0, onMesh.z) - centre), inside);
    }
  }
  ASSERT_TRUE(nav.FindNearest(Vec3(8, 0, -10), onMesh)) << "under the roof";
  // The roof's top is at y = 5, so a height near 0 shows that the floor was found and not the
  // roof.
  EXPECT_NEAR(onMesh.y, 0.0f, 0.05f);
  ASSERT_TRUE(nav.FindNearest(Vec3(-8, 10, 0), onMesh)) << "a box's top stays walkable";
  EXPECT_NEAR(onMesh.y, 10.0f, 0.25f);
}

TEST_F(NavTest, CollidersBeingDestroyedAreLeftOutOfTheBuild) {
  // A wall across the whole floor, on its own object, destroyed (to the frame's end) before the build.
  GameObject* wallObject = scene().CreateObject("Wall", &map->transform());
  auto* wall = wallObject->AddComponent<BoxCollider>();
  wall->size = Vec3(2, 4, 40);
  wall->center = Vec3(0, 2, 0);
  ASSERT_TRUE(surface->BuildNavMesh());
  const NavigationSystem& nav = engine.Service<NavigationSystem>();
  // Confirms that the wall blocks the way while it lives; without this the Complete further down
  // would prove nothing.
  ASSERT_EQ(nav.CalculatePath(Vec3(-10, 0, 0), Vec3(10, 0, 0)), NavPathStatus::Partial) << "the wall divides";
  scene().Destroy(wallObject);
  // No frame is stepped after Destroy(), so the collider still exists and the build itself has to
  // leave it out. A step in between would hide a failure to do so.
  ASSERT_TRUE(surface->BuildNavMesh());
  EXPECT_EQ(nav.CalculatePath(Vec3(-10, 0, 0), Vec3(10, 0, 0)), NavPathStatus::Complete);
  // The same for a single collider destroyed on a live object.
  auto* second = boxes->AddComponent<BoxCollider>();
  second->size = Vec3(2, 4, 40);
  second->center = Vec3(4, 2, 0);
  ASSERT_TRUE(surface->BuildNavMesh());
  ASSERT_EQ(nav.CalculatePath(Vec3(-10, 0, 0), Vec3(10, 0, 0)), NavPathStatus::Partial);
  scene().Destroy(second);
  ASSERT_TRUE(surface->BuildNavMesh());
  EXPECT_EQ(nav.CalculatePath(Vec3(-10, 0, 0), Vec3(10, 0, 0)), NavPathStatus::Complete);
}

TEST_F(NavTest, NothingToBuildOnWarnsAndLeavesNoMesh) {
  // The floor is the one box in the scene, and a disabled collider does not count as ground.
  boxes->GetComponent<BoxCollider>()->SetEnabled(false);
  EXPECT_FALSE(surface->BuildNavMesh());
  EXPECT_FALSE(surface->HasData());
  EXPECT_TRUE(logs.Contains(LogLevel::Warning, "Navigation mesh: no box colliders to build on"));
}

TEST_F(NavTest, AgentEnabledOffTheMeshWarnsStaysAndCanBeWarpedOn) {
  ASSERT_TRUE(surface->BuildNavMesh());
  NavMeshAgent* agent = Agent("Lost", Vec3(100, 0, 100));
  EXPECT_FALSE(agent->isOnNavMesh());
  EXPECT_TRUE(logs.Contains(LogLevel::Warning, "NavMeshAgent on \"Lost\" is not close to a navigation mesh"));
  EXPECT_FALSE(agent->SetDestination(Vec3(0, 0, 0)));
  StepFrames(10);
  EXPECT_EQ(agent->transform().position(), Vec3(100, 0, 100)) << "an agent off the mesh does not move";
  // Infinity keeps a comparison such as the one in WalkUntilArrived() from taking an agent without
  // a path for one that has arrived.
  EXPECT_EQ(agent->remainingDistance(), std::numeric_limits<float>::infinity());
  ASSERT_TRUE(agent->Warp(Vec3(3, 0.5f, 3)));
  EXPECT_TRUE(agent->isOnNavMesh());
  EXPECT_NEAR(agent->transform().position().y, 0.0f, 0.02f) << "snapped onto the mesh";
}

TEST_F(NavTest, DestinationOffTheMeshIsRefusedAndThePathKept) {
  ASSERT_TRUE(surface->BuildNavMesh());
  NavMeshAgent* agent = Agent("Enemy", Vec3(-5, 0, 0));
  ASSERT_TRUE(agent->SetDestination(Vec3(5, 0, 0)));
  // The floor ends at x = 20. The refusal must leave the earlier request alone, which the walk at
  // the end proves by arriving without a new SetDestination().
  EXPECT_FALSE(agent->SetDestination(Vec3(500, 0, 0)));
  EXPECT_TRUE(logs.Contains(LogLevel::Warning, "SetDestination on \"Enemy\": no navigation mesh near"));
  EXPECT_EQ(agent->destination(), Vec3(5, 0, 0));
  EXPECT_TRUE(WalkUntilArrived(agent, 10.0f, false));
}

TEST_F(NavTest, DisablingLeavesTheObjectAndEnablingSnapsItToTheMesh) {
  ASSERT_TRUE(surface->BuildNavMesh());
  NavMeshAgent* agent = Agent("Enemy", Vec3(0, 0, 0));
  ASSERT_TRUE(agent->SetDestination(Vec3(10, 0, 0)));
  StepFrames(30);
  agent->SetEnabled(false);
  const Vec3 stoppedAt = agent->transform().position();
  StepFrames(30);
  EXPECT_EQ(agent->transform().position(), stoppedAt);
  // Moved by hand while disabled. Enabling must start from this spot, keeping x and pulling y from
  // 1 down to the floor, and not return to where the agent stopped.
  agent->transform().SetPosition(Vec3(-3, 1.0f, 2));
  agent->SetEnabled(true);
  EXPECT_TRUE(agent->isOnNavMesh());
  EXPECT_NEAR(agent->transform().position().y, 0.0f, 0.02f);
  EXPECT_NEAR(agent->transform().position().x, -3.0f, 0.01f);
}

TEST_F(NavTest, RemoveDataTakesTheAgentsOffTheMesh) {
  ASSERT_TRUE(surface->BuildNavMesh());
  NavMeshAgent* agent = Agent("Enemy", Vec3(0, 0, 0));
  ASSERT_TRUE(agent->isOnNavMesh());
  ASSERT_TRUE(agent->SetDestination(Vec3(5, 0, 0)));
  StepFrames(10);
  surface->RemoveData();
  EXPECT_FALSE(surface->HasData());
  // Holds right after the removal, with no step in between, and so does the return to the mesh
  // after the rebuild below.
  EXPECT_FALSE(agent->isOnNavMesh());
  const Vec3 left = agent->transform().position();
  StepFrames(5);
  EXPECT_EQ(agent->transform().position(), left);
  // A new build puts waiting agents back on.
  ASSERT_TRUE(surface->BuildNavMesh());
  EXPECT_TRUE(agent->isOnNavMesh());
}

TEST_F(NavTest, StoppedAgentHoldsAndGoesOnWhenReleased) {
  ASSERT_TRUE(surface->BuildNavMesh());
  NavMeshAgent* agent = Agent("Enemy", Vec3(-5, 0, 0));
  ASSERT_TRUE(agent->SetDestination(Vec3(5, 0, 0)));
  StepFrames(20);
  // Stopping keeps the destination, so the walk after the release needs no second
  // SetDestination().
  agent->SetIsStopped(true);
  StepFrames(60);  // decelerates, then stands
  const Vec3 held = agent->transform().position();
  StepFrames(30);
  EXPECT_LT(glm::length(agent->transform().position() - held), 0.01f);
  agent->SetIsStopped(false);
  EXPECT_TRUE(WalkUntilArrived(agent, 10.0f, false));
}

TEST_F(NavTest, BodyOnAnAgentFollowsTheAgent) {
  ASSERT_TRUE(surface->BuildNavMesh());
  NavMeshAgent* agent = Agent("Enemy", Vec3(-5, 0, 0));
  auto* capsule = agent->gameObject()->AddComponent<CapsuleCollider>();
  // Raises the capsule's middle above the object's origin, which the agent keeps at floor level.
  capsule->center = Vec3(0, 1, 0);
  auto* body = agent->gameObject()->AddComponent<Rigidbody>();
  body->useGravity = false;  // as the game does while an agent chases
  body->freezeRotation = true;
  ASSERT_TRUE(agent->SetDestination(Vec3(5, 0, 0)));
  ASSERT_TRUE(WalkUntilArrived(agent, 10.0f, false));
  // Gives the body time to take over the agent's last position before the two are compared.
  StepFrames(2);
  EXPECT_LT(glm::length(body->position() - agent->transform().position()), 0.1f);
  EXPECT_NEAR(agent->transform().position().x, 5.0f, 0.3f);
  EXPECT_NEAR(body->position().y, 0.0f, 0.01f) << "the capsule keeps touching the floor";
}

}  // namespace
}  // namespace qf::test
