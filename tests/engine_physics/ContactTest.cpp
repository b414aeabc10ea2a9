/*
 * Builds small physics scenes, runs them for a known number of steps and checks which trigger and
 * collision calls arrived, or where the bodies ended up. Most scenes attach a ContactLog before
 * stepping, then compare its recorded strings with what the overlap should have produced. The
 * fixture's Steps drives the world directly, so call counts can be compared with step counts; the
 * engine's own loop is used where the frame itself matters. Positions and sizes are chosen so that
 * shapes either clearly overlap or clearly miss.
 */
#include "tests/engine_physics/PhysicsFixture.h"

namespace qf::test {
namespace {

class ContactTest : public PhysicsFixture {};

TEST_F(ContactTest, TriggerOverlappingABodyForTenStepsReportsOneEnterTenStaysOneExit) {
  GameObject* zone = Object("Zone", Vec3(0, 0, 0));
  Box(zone, Vec3(2, 2, 2), true);
  auto* zoneLog = zone->AddComponent<ContactLog>();
  GameObject* ball = Object("Ball", Vec3(0, 0, 0));
  Sphere(ball, 0.5f);
  // Kinematic, so the ball stays at the centre of the zone instead of falling out of it during the
  // ten steps.
  Body(ball, true);
  auto* ballLog = ball->AddComponent<ContactLog>();

  Steps(10);
  // The zone ends at x = 1 and the moved ball starts at x = 9.5, so the overlap is certainly over.
  ball->transform().SetPosition(Vec3(10, 0, 0));
  // The first of these steps brings the exit; the other two must add nothing, or the comparison of
  // the whole list below fails.
  Steps(3);

  // Twelve calls in a fixed order: one enter, ten stays, one exit. Comparing the whole list checks
  // the order as well as the counts.
  const std::vector<std::string> expected = [] {
    std::vector<std::string> v{"TriggerEnter Zone"};
    for (int i = 0; i < 10; ++i) v.push_back("TriggerStay Zone");
    v.push_back("TriggerExit Zone");
    return v;
  }();
  EXPECT_EQ(ballLog->calls, expected);
  // Stay comes on every step of the overlap, the entering one included; the ball moved away
  // before step 11, which exits.
  EXPECT_EQ(zoneLog->Count("TriggerEnter Ball"), 1);
  EXPECT_EQ(zoneLog->Count("TriggerStay Ball"), 10);
  EXPECT_EQ(zoneLog->Count("TriggerExit Ball"), 1);
}

// Hears only the stays of triggers.
class StayCounter : public Component {
 public:
  void OnTriggerStay(Collider* /*other*/) override { ++stays; }
  int stays = 0;
};

// A component counts as handling a hook until that hook has been sent to it once and turned out
// not to be overridden. Only hooks that were really sent can therefore change their mark, and the
// mark of one component must not keep the next one on the same object from being called.
TEST_F(ContactTest, AHookAComponentDoesNotHandleIsMarkedUnusedAndTheOthersGoOn) {
  GameObject* zone = Object("Zone", Vec3(0, 0, 0));
  Box(zone, Vec3(2, 2, 2), true);
  GameObject* ball = Object("Ball", Vec3(0, 0, 0));
  Sphere(ball, 0.5f);
  Body(ball, true);
  // A bare Component overrides no hook, so the first enter and the first stay must each clear
  // their mark.
  auto* plain = ball->AddComponent<Component>();
  auto* counter = ball->AddComponent<StayCounter>();
  auto* log = ball->AddComponent<ContactLog>();
  Steps(5);
  EXPECT_FALSE(plain->HandlesContactHook(Component::kTriggerEnter));
  EXPECT_FALSE(plain->HandlesContactHook(Component::kTriggerStay));
  EXPECT_TRUE(plain->HandlesContactHook(Component::kTriggerExit)) << "no exit has come yet";
  EXPECT_TRUE(plain->HandlesContactHook(Component::kCollisionStay)) << "a trigger sends no collision";
  // StayCounter lacks an enter hook but has a stay hook: clearing the first mark must leave the
  // second one set.
  EXPECT_FALSE(counter->HandlesContactHook(Component::kTriggerEnter));
  EXPECT_TRUE(counter->HandlesContactHook(Component::kTriggerStay));
  EXPECT_EQ(counter->stays, 5) << "every step's stay, after its class's unused enter";
  EXPECT_EQ(log->Count("TriggerStay Zone"), 5);
}

TEST_F(ContactTest, TriggerOnAMovingChildOfABodyReportsToItsObjectAndTheBodys) {
  GameObject* fighter = Object("Fighter", Vec3(0, 1, 0));
  Sphere(fighter, 0.5f);
  Body(fighter, true);
  auto* fighterLog = fighter->AddComponent<ContactLog>();
  // Object sets a world position after parenting, so the blade starts one unit beside the fighter,
  // at local (1, 0, 0).
  GameObject* blade = Object("Blade", Vec3(1, 1, 0), &fighter->transform());
  Box(blade, Vec3(0.2f, 0.2f, 1.0f), true);
  auto* bladeLog = blade->AddComponent<ContactLog>();
  GameObject* target = Object("Target", Vec3(0, 1, 3));
  // The target has no Rigidbody; the fighter's body, which the blade belongs to, is enough for the
  // pair to report.
  Sphere(target, 0.5f);

  Steps(2);
  EXPECT_TRUE(bladeLog->calls.empty()) << "the blade is not near the target yet";
  EXPECT_EQ(blade->GetComponent<BoxCollider>()->attachedRigidbody(), fighter->GetComponent<Rigidbody>());
  // Swing: the blade moves relative to its body onto the target.
  blade->transform().SetLocalPosition(Vec3(0, 0, 2.6f));
  // The blade is now at world (0, 1, 2.6) and covers z from 2.1 to 3.1, which reaches into the
  // target's 2.5 to 3.5.
  Steps(1);
  EXPECT_EQ(bladeLog->Count("TriggerEnter Target"), 1);
  EXPECT_EQ(fighterLog->Count("TriggerEnter Target"), 1) << "the body's object hears its child's trigger";
  // The body's own collider is part of the same body: no contact between the two.
  EXPECT_EQ(bladeLog->Count("TriggerEnter Fighter"), 0);
  // Moving the whole body carries the blade away.
  fighter->transform().SetPosition(Vec3(0, 1, -5));
  // With the fighter at z = -5 the blade is centred at z = -2.4, far from the target, although its
  // local position has not changed.
  Steps(2);
  EXPECT_EQ(bladeLog->Count("TriggerExit Target"), 1);
}

TEST_F(ContactTest, TriggerBetweenTwoStaticCollidersReportsNothing) {
  GameObject* a = Object("A", Vec3(0, 0, 0));
  Box(a, Vec3(2, 2, 2), true);
  auto* log = a->AddComponent<ContactLog>();
  GameObject* b = Object("B", Vec3(0.5f, 0, 0));
  Box(b, Vec3(2, 2, 2));
  // The boxes share the space from x = -0.5 to 1, so the silence comes from neither object having
  // a Rigidbody, not from a gap.
  Steps(3);
  EXPECT_TRUE(log->calls.empty());
}

// One way of taking a trigger out of the world: destroying its object, or only disabling the
// collider. The name becomes the suffix of the test's name.
struct EndCase {
  const char* name;
  bool destroy;
};

class EndingContactTest : public ContactTest, public ::testing::WithParamInterface<EndCase> {};

// However the trigger goes, the ball must hear exactly one exit, and later steps must bring
// neither a second exit nor another stay.
TEST_P(EndingContactTest, RemovingTheTriggerEndsItsContactWithAnExit) {
  GameObject* zone = Object("Zone", Vec3(0, 0, 0));
  auto* trigger = Box(zone, Vec3(2, 2, 2), true);
  GameObject* ball = Object("Ball", Vec3(0, 0, 0));
  Sphere(ball, 0.5f);
  Body(ball, true);
  auto* ballLog = ball->AddComponent<ContactLog>();
  // Two steps give the ball one enter and two stays; the count of two is checked again at the end.
  Steps(2);
  if (GetParam().destroy) {
    scene().Destroy(zone);
    StepFrames(1);  // destruction happens at the end of the frame
  } else {
    trigger->SetEnabled(false);
  }
  // In the disabling case no step has run since SetEnabled, so the exit must come from the
  // disabling itself.
  EXPECT_EQ(ballLog->Count("TriggerExit Zone"), 1);
  Steps(3);
  EXPECT_EQ(ballLog->Count("TriggerExit Zone"), 1);
  EXPECT_EQ(ballLog->Count("TriggerStay Zone"), 2) << "no stay after the trigger left";
  // The world must also drop its record of the pair, not just stop reporting it.
  EXPECT_EQ(world().ContactPairCount(), 0u);
}

// GoogleTest builds test names from the lambda's result, so case names must be unique and hold
// only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Removal, EndingContactTest,
                         ::testing::Values(EndCase{"Disable", false}, EndCase{"Destroy", true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ContactTest, FallingBodyCollidesWithTheFloorWithContactPointsAndStaysUpright) {
  Floor();
  GameObject* fighter = Object("Fighter", Vec3(0, 1.0f, 0));
  auto* capsule = fighter->AddComponent<CapsuleCollider>();
  // Raising the centre puts the object's origin at the capsule's foot, which is why resting on the
  // floor means a y near 0 below.
  capsule->center = Vec3(0, 1, 0);
  auto* body = Body(fighter);
  // Without this the solver could tip the capsule over; the angle checks below rely on the yaw of
  // 30 degrees and the zero pitch being kept.
  body->freezeRotation = true;
  fighter->transform().SetEulerAngles(Vec3(0, 30, 0));
  auto* log = fighter->AddComponent<ContactLog>();

  // One second in all. Falling one unit takes about 0.45 s, or 23 steps, which leaves some 27
  // steps of contact, well over the ten stays asked for.
  Steps(50);
  ASSERT_GE(log->Count("CollisionEnter Floor"), 1);
  EXPECT_EQ(log->Count("CollisionEnter Floor"), 1) << "one enter for a lasting contact";
  EXPECT_GT(log->Count("CollisionStay Floor"), 10);
  // The log stores a Collision on each enter, so the ASSERT_GE above also guarantees that front()
  // has an element to return.
  const Collision& first = log->collisions.front();
  ASSERT_FALSE(first.contacts.empty());
  EXPECT_NEAR(first.contacts[0].point.y, 0.0f, 0.1f);
  EXPECT_GT(first.contacts[0].normal.y, 0.9f) << "the normal points from the floor towards the fighter";
  EXPECT_NEAR(fighter->transform().position().y, 0.0f, 0.05f) << "rests on the floor";
  EXPECT_NEAR(fighter->transform().eulerAngles().y, 30.0f, 0.5f);
  EXPECT_NEAR(fighter->transform().eulerAngles().x, 0.0f, 0.01f);
  // Lifted off the floor (a jump), the contact ends.
  fighter->transform().SetPosition(Vec3(0, 3, 0));
  Steps(1);
  EXPECT_EQ(log->Count("CollisionExit Floor"), 1);
}

TEST_F(ContactTest, CapsuleWhoseHeightDropsToZeroStopsTouching) {
  // A fighter held in place (kinematic) whose capsule reaches down into a ground trigger.
  GameObject* ground = Object("Ground", Vec3(0, -0.5f, 0));
  Box(ground, Vec3(10, 1, 10), true);
  GameObject* fighter = Object("Fighter", Vec3(0, -0.1f, 0));
  auto* capsule = fighter->AddComponent<CapsuleCollider>();
  capsule->center = Vec3(0, 1, 0);
  capsule->radius = 0.4f;
  capsule->height = 2.0f;
  Body(fighter, true);
  auto* log = fighter->AddComponent<ContactLog>();
  Steps(2);
  ASSERT_EQ(log->Count("TriggerEnter Ground"), 1);
  // The ball of radius 0.4 sits around y = 0.9 and reaches down to 0.5, clear of the ground's top
  // at 0. The change must take effect although neither object has moved.
  capsule->height = 0.0f;  // the corpse's capsule shrinks to a ball around its centre
  Steps(2);
  EXPECT_EQ(log->Count("TriggerExit Ground"), 1);
}

TEST_F(ContactTest, KinematicBodyMovedByMovePositionPushesADynamicBody) {
  Floor();
  GameObject* pusher = Object("Pusher", Vec3(-2, 0.5f, 0));
  Box(pusher, Vec3(1, 1, 1));
  auto* body = Body(pusher, true);
  GameObject* crate = Object("Crate", Vec3(0, 0.5f, 0));
  Box(crate, Vec3(1, 1, 1));
  Body(crate);
  auto* log = crate->AddComponent<ContactLog>();

  for (int i = 0; i < 40; ++i) {
    // The target is worked out from the start and the step number, so rounding does not build up:
    // step 40 asks for -2 + 0.05 * 40 = 0. The pusher's face meets the crate after about 20 steps.
    body->MovePosition(Vec3(-2.0f + 0.05f * float(i + 1), 0.5f, 0));
    Steps(1);
  }
  EXPECT_NEAR(pusher->transform().position().x, 0.0f, 1e-4f) << "the transform follows the kinematic body";
  // The pusher's right face ends at x = 0.5, so a one-unit crate ahead of it has its centre near
  // 1.
  EXPECT_GT(crate->transform().position().x, 0.5f) << "the crate was pushed";
  EXPECT_GE(log->Count("CollisionEnter Pusher"), 1);
}

TEST_F(ContactTest, VelocityMovesADynamicBodyAndGravityCanBeSwitchedOff) {
  GameObject* g = Object("Ball", Vec3(0, 10, 0));
  Sphere(g, 0.5f);
  auto* body = Body(g);
  body->useGravity = false;
  body->SetVelocity(Vec3(3, 0, 0));
  Steps(50);  // one second
  EXPECT_NEAR(g->transform().position().x, 3.0f, 0.05f);
  EXPECT_NEAR(g->transform().position().y, 10.0f, 1e-3f);
  body->useGravity = true;
  Steps(50);
  EXPECT_LT(g->transform().position().y, 10.0f - 4.0f) << "about 4.9 units of fall in one second";
  EXPECT_NEAR(body->velocity().y, -9.81f, 0.3f);
}

TEST_F(ContactTest, EngineLoopStepsPhysicsAtTheFixedStep) {
  GameObject* g = Object("Ball", Vec3(0, 10, 0));
  Sphere(g, 0.5f);
  Body(g);
  // Goes through the engine's loop instead of Steps. Each fixed step adds about 0.196 to the
  // falling speed, so with a tolerance of 0.05 even one step too many or too few fails.
  StepFrames(50, 0.02f);
  EXPECT_NEAR(g->GetComponent<Rigidbody>()->velocity().y, -9.81f, 0.05f);
}

TEST_F(ContactTest, ZeroSizeColliderWarnsAndStillWorks) {
  GameObject* g = Object("Flat", Vec3(0, 0, 0));
  Box(g, Vec3(0, 1, 1));
  GameObject* probe = Object("Probe", Vec3(0, 0, 0));
  Sphere(probe, 0.0f);
  Body(probe, true);
  Steps(2);
  EXPECT_TRUE(logs.Contains(LogLevel::Warning, "Collider on \"Flat\" has a size.x of 0"));
  EXPECT_TRUE(logs.Contains(LogLevel::Warning, "Collider on \"Probe\" has a radius of 0"));
  RaycastHit hit;
  // The ray runs along +x at y = 0.2, through the flat box's face but 0.2 away from the centre of
  // the probe.
  EXPECT_TRUE(world().Raycast(Vec3(-5, 0.2f, 0), Vec3(1, 0, 0), hit));
}

}  // namespace
}  // namespace qf::test
