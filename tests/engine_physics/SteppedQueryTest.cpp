// Queries against the world as the last physics step left it: the rays of sight checks and the
// bounds that tell them where something can be hit.

#include <string>
#include <vector>

#include "engine/core/Layers.h"
#include "tests/engine_physics/PhysicsFixture.h"

namespace qf::test {
namespace {

// Gives the layers their names and supplies one-unit crates that stay where they are put, so
// distances can be worked out from their centres.
class SteppedQueryTest : public PhysicsFixture {
 protected:
  SteppedQueryTest() {
    Layers::SetName(8, "Player");
    Layers::SetName(9, "Enemy");
  }
  // A one-unit box on a layer, moving with a body that does not fall.
  GameObject* Crate(const std::string& name, const Vec3& at, int layer, bool trigger = false) {
    GameObject* g = Object(name, at);
    g->layer = layer;
    Box(g, Vec3(1.0f), trigger);
    Body(g, false, false);
    return g;
  }
  void Step() { world().Step(0.02f); }
};

// The stepped cast does not look for transforms changed since the last step, while a plain cast
// applies them first. The order of the casts matters: the plain one in the middle changes what the
// last one sees.
TEST_F(SteppedQueryTest, ARayFindsABodyWhereTheLastStepLeftIt) {
  GameObject* crate = Crate("Crate", Vec3(0, 0, 5), 8);
  // Brings the new crate into the state that the stepped cast reads. Its front face is at 5 - 0.5
  // = 4.5.
  Step();
  RaycastHit hit;
  ASSERT_TRUE(world().RaycastAsOfLastStep(Vec3(0), Vec3(0, 0, 1), hit, 20.0f));
  EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);

  crate->transform().SetPosition(Vec3(0, 0, 8));
  ASSERT_TRUE(world().RaycastAsOfLastStep(Vec3(0), Vec3(0, 0, 1), hit, 20.0f));
  EXPECT_NEAR(hit.distance, 4.5f, 1e-3f) << "moved after the step: found where it was";
  // Applies the move to z = 8, so the face is now at 7.5.
  ASSERT_TRUE(world().Raycast(Vec3(0), Vec3(0, 0, 1), hit, 20.0f));
  EXPECT_NEAR(hit.distance, 7.5f, 1e-3f) << "a plain cast brings the world up to date first";
  ASSERT_TRUE(world().RaycastAsOfLastStep(Vec3(0), Vec3(0, 0, 1), hit, 20.0f));
  EXPECT_NEAR(hit.distance, 7.5f, 1e-3f) << "and from then on the unsynchronised cast sees it there";
}

// One choice of layers and trigger handling, with the name of the object the ray should reach
// first.
struct MaskCase {
  const char* name;
  // Bit n stands for layer n, so 1u << 8 selects "Player" and 1u << 9 selects "Enemy".
  std::uint32_t mask;
  QueryTriggers triggers;
  const char* expected;  // nullptr: no hit
};

class SteppedRayMaskTest : public SteppedQueryTest, public ::testing::WithParamInterface<MaskCase> {};

// A wall of another layer in front, a trigger on "Player" behind it, a solid "Player" crate last.
TEST_P(SteppedRayMaskTest, PassesOverWhatTheMaskLeavesOut) {
  Crate("Wall", Vec3(0, 0, 3), 9);
  Crate("Zone", Vec3(0, 0, 6), 8, true);
  Crate("Crate", Vec3(0, 0, 9), 8);
  // The stepped cast does not update the world itself, so the crates need a step before the query.
  Step();
  RaycastHit hit;
  const bool found =
      world().RaycastAsOfLastStep(Vec3(0), Vec3(0, 0, 1), hit, 20.0f, GetParam().mask, GetParam().triggers);
  if (!GetParam().expected) {
    EXPECT_FALSE(found);
    return;
  }
  ASSERT_TRUE(found);
  EXPECT_EQ(hit.collider->gameObject()->name, GetParam().expected);
}

// Each narrower choice lets the ray one object further: all layers stop at the wall, layer 8 at
// the zone, and layer 8 without triggers at the crate. Nothing is on layer 4, so that ray finds
// nothing.
INSTANTIATE_TEST_SUITE_P(Masks, SteppedRayMaskTest,
                         ::testing::Values(MaskCase{"All", kAllLayers, QueryTriggers::Collide, "Wall"},
                                           MaskCase{"PlayerWithTriggers", 1u << 8, QueryTriggers::Collide, "Zone"},
                                           MaskCase{"PlayerWithoutTriggers", 1u << 8, QueryTriggers::Ignore, "Crate"},
                                           MaskCase{"EnemyOnly", 1u << 9, QueryTriggers::Ignore, "Wall"},
                                           MaskCase{"Nothing", 1u << 4, QueryTriggers::Collide, nullptr}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SteppedQueryTest, ABodyOfCollidersOnTwoLayersIsHitOnlyOnTheMaskedOne) {
  GameObject* cart = Crate("Cart", Vec3(0, 0, 3), 9);
  // Has a collider but no Rigidbody, so it is part of the cart's body while keeping its own layer.
  GameObject* load = Object("Load", Vec3(0, 0, 6), &cart->transform());
  load->layer = 8;
  Box(load, Vec3(1.0f));
  Step();
  RaycastHit hit;
  // The ray must pass through the cart's box, at z 2.5 to 3.5 on layer 9, and go on to the load's
  // face at 5.5. The mask is judged for each collider, not for the body as a whole.
  ASSERT_TRUE(world().Raycast(Vec3(0), Vec3(0, 0, 1), hit, 20.0f, 1u << 8));
  EXPECT_EQ(hit.collider->gameObject(), load);
  EXPECT_NEAR(hit.distance, 5.5f, 1e-3f);
  ASSERT_TRUE(world().RaycastAsOfLastStep(Vec3(0), Vec3(0, 0, 1), hit, 20.0f, 1u << 9));
  EXPECT_EQ(hit.collider->gameObject(), cart);
}

// Of the four crates, one passes every filter: "Far" lies outside the box, "Other" is on layer 9
// and "Zone" is a trigger. The later queries relax one filter at a time, and each lets in one more
// crate.
TEST_F(SteppedQueryTest, BoundsInABoxAreThoseOfTheMaskedLayersOnly) {
  Crate("Near", Vec3(2, 0, 0), 8);
  Crate("Far", Vec3(20, 0, 0), 8);
  Crate("Other", Vec3(-2, 0, 0), 9);
  Crate("Zone", Vec3(0, 0, 2), 8, true);
  Step();
  std::vector<Bounds> found;
  world().BoundsInBoxAsOfLastStep({Vec3(-5), Vec3(5)}, 1u << 8, QueryTriggers::Ignore, found);
  // Stops the test if the list is empty, since found[0] is read next.
  ASSERT_EQ(found.size(), 1u);
  // The crate at x = 2 spans 1.5 to 2.5. The tolerance is wider than for ray distances and allows
  // bounds slightly larger than the shape.
  EXPECT_NEAR(found[0].min.x, 1.5f, 0.1f);
  EXPECT_NEAR(found[0].max.x, 2.5f, 0.1f);

  // Emptied before each query so that the count below covers that query alone.
  found.clear();
  world().BoundsInBoxAsOfLastStep({Vec3(-5), Vec3(5)}, 1u << 8, QueryTriggers::Collide, found);
  EXPECT_EQ(found.size(), 2u) << "with the trigger";
  found.clear();
  world().BoundsInBoxAsOfLastStep({Vec3(-5), Vec3(5)}, (1u << 8) | (1u << 9), QueryTriggers::Ignore, found);
  EXPECT_EQ(found.size(), 2u) << "with the other layer";
}

struct SegmentCase {
  const char* name;
  Vec3 start, end;
  bool crosses;
};

// Plain geometry on Bounds, so it needs no engine or physics world.
class BoundsSegmentTest : public ::testing::TestWithParam<SegmentCase> {};

TEST_P(BoundsSegmentTest, TellsWhetherASegmentPassesThroughTheBox) {
  const Bounds box{Vec3(1, 0, 1), Vec3(2, 1, 2)};
  EXPECT_EQ(box.IntersectsSegment(GetParam().start, GetParam().end), GetParam().crosses);
  // Swapping the ends reverses the direction, so the sign of each component must not affect the
  // answer.
  EXPECT_EQ(box.IntersectsSegment(GetParam().end, GetParam().start), GetParam().crosses) << "either way round";
}

// The box covers x 1 to 2, y 0 to 1 and z 1 to 2. "StopsShort" ends at x = 0.9, so the line would
// hit but the segment does not. "AlongAFace" runs exactly at x = 1, and touching counts as
// crossing. The last two cases have no extent in x, where a test that divides by the direction
// needs care.
INSTANTIATE_TEST_SUITE_P(
    Segments, BoundsSegmentTest,
    ::testing::Values(SegmentCase{"Through", Vec3(0, 0.5f, 1.5f), Vec3(3, 0.5f, 1.5f), true},
                      SegmentCase{"Diagonal", Vec3(0, 0.5f, 0), Vec3(3, 0.5f, 3), true},
                      SegmentCase{"Beside", Vec3(0, 0.5f, 0), Vec3(3, 0.5f, 0.5f), false},
                      SegmentCase{"Above", Vec3(0, 1.5f, 1.5f), Vec3(3, 1.5f, 1.5f), false},
                      SegmentCase{"StopsShort", Vec3(-3, 0.5f, 1.5f), Vec3(0.9f, 0.5f, 1.5f), false},
                      SegmentCase{"EndsInside", Vec3(-3, 0.5f, 1.5f), Vec3(1.5f, 0.5f, 1.5f), true},
                      SegmentCase{"AlongAFace", Vec3(1, 0.5f, 0), Vec3(1, 0.5f, 3), true},
                      SegmentCase{"AParallelLineOutside", Vec3(0.5f, 0.5f, 0), Vec3(0.5f, 0.5f, 3), false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace qf::test
