/*
 * Checks how bodies and colliders react when transforms, fields or components change between
 * physics steps. The tests build objects with the fixture's helpers, change something directly,
 * then step and look at positions, logged trigger contacts or ray casts. Changes need no extra
 * call to take effect, but they reach the simulation at the next step, so reading before it would
 * show the old state.
 */
#include "tests/engine_physics/PhysicsFixture.h"

namespace qf::test {
namespace {

class BodyTest : public PhysicsFixture {};

TEST_F(BodyTest, MovingTheTransformTeleportsADynamicBodyAndKeepsItsVelocity) {
  GameObject* g = Object("Ball", Vec3(0, 0, 0));
  Sphere(g, 0.5f);
  auto* body = Body(g, false, false);
  body->SetVelocity(Vec3(1, 0, 0));
  Steps(5);
  g->transform().SetPosition(Vec3(20, 5, 0));
  Steps(1);
  // One step of 0.02 seconds at speed 1 adds 0.02 to the new x of 20. A body that lost its
  // velocity would stay at 20.
  EXPECT_NEAR(body->position().x, 20.02f, 1e-3f);
  EXPECT_NEAR(g->transform().position().y, 5.0f, 1e-4f);
  EXPECT_NEAR(body->velocity().x, 1.0f, 1e-4f);
}

TEST_F(BodyTest, SphereRadiusChangedAtRunTimeReachesFurther) {
  GameObject* ring = Object("Ring", Vec3(0, 0, 0));
  auto* sphere = Sphere(ring, 0.7f, true);
  GameObject* victim = Object("Victim", Vec3(4, 0, 0));
  Sphere(victim, 0.5f);
  Body(victim, true);
  auto* log = victim->AddComponent<ContactLog>();
  Steps(2);
  EXPECT_EQ(log->Count("TriggerEnter Ring"), 0);
  // The centres are 4 apart. Radii of 0.7 and 0.5 leave a gap, while 3.8 + 0.5 = 4.3 overlaps.
  sphere->radius = 3.8f;  // a ring of flames spreading
  Steps(1);
  EXPECT_EQ(log->Count("TriggerEnter Ring"), 1);
}

// One detection mode with its expected outcome. The name becomes part of the test's name, so it
// may hold only letters, digits and underscores.
struct CcdCase {
  const char* name;
  CollisionDetectionMode mode;
  bool passesThrough;
};

class FastBody : public BodyTest, public ::testing::WithParamInterface<CcdCase> {};

TEST_P(FastBody, ContinuousDetectionStopsAFastBodyAtAThinWall) {
  GameObject* wall = Object("Wall", Vec3(5, 0, 0));
  Box(wall, Vec3(0.1f, 4, 4));
  GameObject* bolt = Object("Bolt", Vec3(0, 0, 0));
  Sphere(bolt, 0.1f);
  auto* body = Body(bolt, false, false);
  body->collisionDetectionMode = GetParam().mode;
  // Steps of 3 put the centre at 3 and then 6, and the wall spans 4.95 to 5.05, so no end position
  // touches it. Checking just those positions misses the wall.
  body->SetVelocity(Vec3(150, 0, 0));  // 3 units per step: far more than the wall is thick
  Steps(5);
  EXPECT_EQ(bolt->transform().position().x > 5.0f, GetParam().passesThrough)
      << "at x = " << bolt->transform().position().x;
}

INSTANTIATE_TEST_SUITE_P(Modes, FastBody,
                         ::testing::Values(CcdCase{"Discrete", CollisionDetectionMode::Discrete, true},
                                           CcdCase{"Continuous", CollisionDetectionMode::Continuous, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BodyTest, RemovingTheBodyLeavesItsCollidersStatic) {
  GameObject* g = Object("Crate", Vec3(0, 0, 0));
  auto* box = Box(g, Vec3(1, 1, 1));
  auto* body = Body(g);
  EXPECT_EQ(box->attachedRigidbody(), body);
  scene().Destroy(body);
  // Destroy() takes effect at the end of the frame, so the collider loses its body only after this
  // step.
  StepFrames(1);
  EXPECT_EQ(box->attachedRigidbody(), nullptr);
  EXPECT_EQ(world().BodyCount(), 0u);
  RaycastHit hit;
  ASSERT_TRUE(world().Raycast(Vec3(0, 5, 0), Vec3(0, -1, 0), hit));
  EXPECT_EQ(hit.collider, box);
}

TEST_F(BodyTest, SolidColliderOnAChildMovesWithItRelativeToTheBody) {
  GameObject* cart = Object("Cart", Vec3(0, 0, 0));
  Body(cart, true);
  GameObject* arm = Object("Arm", Vec3(0, 0, 2), &cart->transform());
  Box(arm, Vec3(1, 1, 1));
  GameObject* zone = Object("Zone", Vec3(0, 0, 6));
  Box(zone, Vec3(1, 1, 1), true);
  auto* log = arm->AddComponent<ContactLog>();
  Steps(2);
  EXPECT_EQ(log->Count("TriggerEnter Zone"), 0);
  // The arm's box now spans z from 5.3 to 6.3 and meets the zone, which begins at 5.5. At z = 2 it
  // ended at 2.5.
  arm->transform().SetLocalPosition(Vec3(0, 0, 5.8f));  // the arm reaches out
  Steps(1);
  EXPECT_EQ(log->Count("TriggerEnter Zone"), 1);
  EXPECT_EQ(cart->transform().position(), Vec3(0, 0, 0)) << "the body itself stays";
}

TEST_F(BodyTest, ZeroMassBodyWarnsAndStillFalls) {
  GameObject* g = Object("Feather", Vec3(0, 10, 0));
  Sphere(g, 0.5f);
  auto* body = Body(g);
  // Set after the component was added, so the zero has to be noticed while stepping.
  body->mass = 0.0f;
  Steps(10);
  EXPECT_TRUE(logs.Contains(LogLevel::Warning, "Rigidbody on \"Feather\" has a mass of 0"));
  EXPECT_LT(g->transform().position().y, 10.0f);
}

}  // namespace
}  // namespace qf::test
