/*
 * Casts rays and segments into a scene of two boxes in a row along +z and checks which collider is
 * reported and at what distance. The boxes lie on different layers, so a mask can pick the far one
 * through the near one. Further tests add triggers, a body with a child collider, and layer pairs
 * that ignore each other. Distances are measured to a box's surface, half its size before its
 * centre.
 */
#include "engine/core/Layers.h"
#include "tests/engine_physics/PhysicsFixture.h"

namespace qf::test {
namespace {

class RaycastTest : public PhysicsFixture {
 protected:
  // Names the layers before any test looks one up by name. The one-unit boxes at z = 5 and z = 10
  // present their front faces at 4.5 and 9.5, the distances the tests expect.
  RaycastTest() {
    Layers::SetName(8, "Player");
    Layers::SetName(9, "Enemy");
    near_ = Object("Near", Vec3(0, 0, 5));
    near_->layer = 8;
    Box(near_, Vec3(1, 1, 1));
    far_ = Object("Far", Vec3(0, 0, 10));
    far_->layer = 9;
    far_->tag = "Enemy";
    Box(far_, Vec3(1, 1, 1));
  }
  GameObject* near_;
  GameObject* far_;
};

struct RayCase {
  const char* name;
  const char* layer;     // nullptr: every layer
  const char* expected;  // nullptr: no hit
  float distance;
};

class MaskedRay : public RaycastTest, public ::testing::WithParamInterface<RayCase> {};

TEST_P(MaskedRay, HitsTheFirstColliderOnTheMaskedLayers) {
  RaycastHit hit;
  // A null layer name must not reach GetMask, so it is turned into the mask of all layers here.
  const std::uint32_t mask = GetParam().layer ? Layers::GetMask({GetParam().layer}) : kAllLayers;
  const bool found = world().Raycast(Vec3(0, 0, 0), Vec3(0, 0, 1), hit, 100.0f, mask);
  // With no hit expected, the test ends before it reads hit.collider.
  if (!GetParam().expected) {
    EXPECT_FALSE(found);
    return;
  }
  ASSERT_TRUE(found);
  EXPECT_EQ(hit.collider->gameObject()->name, GetParam().expected);
  EXPECT_NEAR(hit.distance, GetParam().distance, 1e-3f);
  // The ray starts at the origin and runs along +z, so the hit's z equals its distance.
  EXPECT_NEAR(hit.point.z, GetParam().distance, 1e-3f);
  EXPECT_NEAR(hit.normal.z, -1.0f, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Layers, MaskedRay,
                         ::testing::Values(RayCase{"All", nullptr, "Near", 4.5f},
                                           RayCase{"EnemyOnly", "Enemy", "Far", 9.5f},
                                           RayCase{"PlayerOnly", "Player", "Near", 4.5f},
                                           RayCase{"Neither", "Water", nullptr, 0.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RaycastTest, SegmentStopsAtItsEndAndReportsTheTag) {
  RaycastHit hit;
  // Starts at z = 6, already past the near box, and ends 0.1 short of the far box's face at 9.5.
  EXPECT_FALSE(world().Linecast(Vec3(0, 0, 6), Vec3(0, 0, 9.4f), hit));
  ASSERT_TRUE(world().Linecast(Vec3(0, 0, 6), Vec3(0, 0, 9.6f), hit, Layers::GetMask({"Enemy"})));
  EXPECT_EQ(hit.collider->tag(), "Enemy");
  // Measured from the segment's start and not from the origin: 9.5 - 6 = 3.5.
  EXPECT_NEAR(hit.distance, 3.5f, 1e-3f);
}

TEST_F(RaycastTest, TriggersCanBeLeftOut) {
  GameObject* zone = Object("Zone", Vec3(0, 0, 2));
  Box(zone, Vec3(1, 1, 1), true);
  RaycastHit hit;
  // The zone's face at z = 1.5 comes before the near box's at 4.5, so triggers are hit unless the
  // query leaves them out.
  ASSERT_TRUE(world().Raycast(Vec3(0, 0, 0), Vec3(0, 0, 1), hit));
  EXPECT_EQ(hit.collider->gameObject()->name, "Zone");
  ASSERT_TRUE(world().Raycast(Vec3(0, 0, 0), Vec3(0, 0, 1), hit, 100.0f, kAllLayers, QueryTriggers::Ignore));
  EXPECT_EQ(hit.collider->gameObject()->name, "Near");
}

TEST_F(RaycastTest, HitOnAChildColliderOfABodyNamesThatCollider) {
  GameObject* fighter = Object("Fighter", Vec3(3, 0, 0));
  Sphere(fighter, 0.5f);
  Body(fighter, true);
  // The shield has no body of its own and belongs to the fighter's. Its front face is at z = -2.1,
  // 7.9 units from the ray's start at -10.
  GameObject* shield = Object("Shield", Vec3(3, 0, -2), &fighter->transform());
  shield->layer = 9;
  Box(shield, Vec3(1, 1, 0.2f));
  RaycastHit hit;
  ASSERT_TRUE(world().Raycast(Vec3(3, 0, -10), Vec3(0, 0, 1), hit, 100.0f, Layers::GetMask({"Enemy"})));
  EXPECT_EQ(hit.collider->gameObject()->name, "Shield");
  EXPECT_EQ(hit.rigidbody(), fighter->GetComponent<Rigidbody>());
  // The hit's collider is the shield, but its transform is that of the body's object, so the two
  // can name different objects.
  EXPECT_EQ(hit.transform(), &fighter->transform());
  EXPECT_NEAR(hit.distance, 7.9f, 1e-3f);
}

TEST_F(RaycastTest, IgnoredLayerPairsDoNotCollide) {
  world().IgnoreLayerCollision("Player", "Enemy");
  EXPECT_TRUE(world().GetIgnoreLayerCollision(8, 9));
  EXPECT_FALSE(world().GetIgnoreLayerCollision(8, 8));
  GameObject* zone = Object("Zone", Vec3(0, 0, 5));
  zone->layer = 9;
  Box(zone, Vec3(2, 2, 2), true);
  auto* log = near_->AddComponent<ContactLog>();
  // Gives the pair a body. Without one it would report nothing anyway, and the empty log would
  // prove nothing about layers.
  Body(near_, true);
  Steps(2);
  EXPECT_TRUE(log->calls.empty());
  world().IgnoreLayerCollision("Player", "Enemy", false);
  // Nothing has moved since the pair was ignored: lifting the rule alone must bring the enter on
  // the next step.
  Steps(1);
  EXPECT_EQ(log->Count("TriggerEnter Zone"), 1);
}

}  // namespace
}  // namespace qf::test
