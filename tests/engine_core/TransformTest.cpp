/*
 * Checks the arithmetic of transforms: rotations, conversion between local and world space,
 * reparenting, sibling order and the freshness of remembered world placements. Tests build small
 * hierarchies in the fixture's scene, change them through setters and compare the results with
 * values worked out by hand. Near does most of the comparing, because rotations leave rounding
 * errors that exact equality would reject. In these tests +z is forward, +x is right and +y is up,
 * and a positive yaw turns forward towards right.
 */
#include <functional>

#include <glm/gtc/epsilon.hpp>

#include "tests/support/EngineFixture.h"

namespace qf {
namespace {

::testing::AssertionResult Near(const Vec3& a, const Vec3& b, float eps = 1e-4f) {
  // The tolerance is absolute and applies to each component on its own, so one component that is
  // off fails the whole comparison.
  if (glm::all(glm::epsilonEqual(a, b, eps))) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "(" << a.x << ", " << a.y << ", " << a.z << ") vs (" << b.x << ", " << b.y
                                       << ", " << b.z << ")";
}

using TransformTest = test::EngineFixture;

TEST_F(TransformTest, YawOf90TurnsForwardIntoRight) {
  GameObject* g = scene().CreateObject("a");
  g->transform().SetEulerAngles(Vec3(0, 90, 0));
  EXPECT_TRUE(Near(g->transform().forward(), kRight));
  // The same turn that takes +z to +x takes +x to -z, which fixes the sense of rotation as well as
  // its size.
  EXPECT_TRUE(Near(g->transform().right(), -kForward));
  EXPECT_TRUE(Near(g->transform().up(), kUp));
}

TEST_F(TransformTest, EulerAnglesRoundTrip) {
  const Vec3 cases[] = {{0, 0, 0}, {10, 20, 30}, {350, 45, 5}, {80, 270, 120}, {0, 180, 0}};
  for (const Vec3& e : cases) {
    const Quat q = EulerDegrees(e);
    const Quat back = EulerDegrees(ToEulerDegrees(q));
    // A quaternion and its negation are the same rotation, so the dot product may be near 1 or
    // near -1. Rotations are compared here because several sets of angles can describe one
    // rotation.
    EXPECT_NEAR(std::abs(glm::dot(q, back)), 1.0f, 1e-4f) << e.x << "," << e.y << "," << e.z;
  }
  EXPECT_TRUE(Near(ToEulerDegrees(EulerDegrees(Vec3(10, 20, 30))), Vec3(10, 20, 30), 1e-3f));
}

TEST_F(TransformTest, WorldAndLocalRoundTripThroughAParent) {
  GameObject* parent = scene().CreateObject("parent");
  parent->transform().SetPosition(Vec3(10, 0, 5));
  parent->transform().SetEulerAngles(Vec3(0, 90, 0));
  parent->transform().SetLocalScale(Vec3(2));
  GameObject* child = scene().CreateObject("child", &parent->transform());
  child->transform().SetLocalPosition(Vec3(0, 0, 1));
  // Local +z of the parent is world +x, scaled by 2.
  EXPECT_TRUE(Near(child->transform().position(), Vec3(12, 0, 5)));
  // The child is now 4 above the parent in world space. Undoing the yaw leaves that offset alone,
  // and dividing by the scale of 2 gives a local height of 2.
  child->transform().SetPosition(Vec3(10, 4, 5));
  EXPECT_TRUE(Near(child->transform().localPosition(), Vec3(0, 2, 0)));
  const Vec3 p(3, -1, 7);
  EXPECT_TRUE(Near(child->transform().InverseTransformPoint(child->transform().TransformPoint(p)), p));
  // The parent already contributes 90 degrees of yaw, so a world yaw of 180 leaves 90 for the
  // child.
  child->transform().SetRotation(EulerDegrees(0, 180, 0));
  EXPECT_TRUE(Near(child->transform().localEulerAngles(), Vec3(0, 90, 0), 1e-3f));
}

TEST_F(TransformTest, SetParentKeepsOrResetsWorldPlacement) {
  GameObject* a = scene().CreateObject("a");
  a->transform().SetPosition(Vec3(5, 0, 0));
  GameObject* b = scene().CreateObject("b");
  b->transform().SetPosition(Vec3(1, 2, 3));
  // With true the world position stays and the local one is recomputed: 1 - 5 = -4 on x.
  b->transform().SetParent(&a->transform(), true);
  EXPECT_TRUE(Near(b->transform().position(), Vec3(1, 2, 3)));
  EXPECT_TRUE(Near(b->transform().localPosition(), Vec3(-4, 2, 3)));
  // Detaching with true first brings the local position back to (1, 2, 3). Attaching with false
  // then keeps those local numbers, and the parent's 5 is added to give a world x of 6.
  b->transform().SetParent(nullptr, true);
  b->transform().SetParent(&a->transform(), false);
  EXPECT_TRUE(Near(b->transform().localPosition(), Vec3(1, 2, 3)));
  EXPECT_TRUE(Near(b->transform().position(), Vec3(6, 2, 3)));
  // b is a child of a at this point, so this would close a loop in the hierarchy. It is refused
  // with an exception.
  EXPECT_THROW(a->transform().SetParent(&b->transform()), std::logic_error);
}

TEST_F(TransformTest, SiblingOrder) {
  GameObject* p = scene().CreateObject("p");
  GameObject* a = scene().CreateObject("a", &p->transform());
  GameObject* b = scene().CreateObject("b", &p->transform());
  GameObject* c = scene().CreateObject("c", &p->transform());
  // The order goes from a, b, c to b, c, a. Moving c to index 0 then gives c, b, a, so b ends up
  // at 1.
  a->transform().SetAsLastSibling();
  EXPECT_EQ(p->transform().GetChild(0), &b->transform());
  EXPECT_EQ(p->transform().GetChild(2), &a->transform());
  c->transform().SetSiblingIndex(0);
  EXPECT_EQ(c->transform().GetSiblingIndex(), 0);
  EXPECT_EQ(b->transform().GetSiblingIndex(), 1);
}

TEST_F(TransformTest, LookAtPointsForwardAtTheTarget) {
  GameObject* g = scene().CreateObject("a");
  g->transform().SetPosition(Vec3(1, 0, 1));
  g->transform().LookAt(Vec3(1, 0, -4));
  EXPECT_TRUE(Near(g->transform().forward(), -kForward));
  // The direction is target minus position, (3, 4, 0), which has length 5 and normalizes to (0.6,
  // 0.8, 0). A target above the object therefore tilts forward as well as turning it.
  g->transform().LookAt(Vec3(4, 4, 1));
  EXPECT_TRUE(Near(g->transform().forward(), glm::normalize(Vec3(3, 4, 0))));
}

// World placements are remembered between questions; every way of changing a transform or one of
// its parents must show in the next answer, however deep below the change the question is.
TEST_F(TransformTest, WorldPlacementFollowsEveryChangeAboveIt) {
  GameObject* root = scene().CreateObject("root");
  GameObject* mid = scene().CreateObject("mid", &root->transform());
  GameObject* leaf = scene().CreateObject("leaf", &mid->transform());
  mid->transform().SetLocalPosition(Vec3(0, 1, 0));
  leaf->transform().SetLocalPosition(Vec3(0, 0, 1));
  Transform& t = leaf->transform();
  EXPECT_TRUE(Near(t.position(), Vec3(0, 1, 1)));  // asked once: now remembered

  struct Change {
    const char* what;
    std::function<void()> apply;
    // Expected after this change together with those before it in the table.
    Vec3 leafPosition;
  };
  // The entries build on one another, so reordering or removing one alters the expectations after
  // it. For example, the leaf's offset from the root is (0, 1, 1); the turn makes it (1, 1, 0),
  // and the scale makes it (2, 2, 0), which added to the root's (5, 0, 0) gives (7, 2, 0).
  const Change changes[] = {
      {"root moved", [&] { root->transform().SetPosition(Vec3(5, 0, 0)); }, Vec3(5, 1, 1)},
      {"root turned", [&] { root->transform().SetEulerAngles(Vec3(0, 90, 0)); }, Vec3(6, 1, 0)},
      {"root scaled", [&] { root->transform().SetLocalScale(Vec3(2)); }, Vec3(7, 2, 0)},
      {"mid moved locally", [&] { mid->transform().SetLocalPosition(Vec3(0, 0, 0)); }, Vec3(7, 0, 0)},
      {"mid rotated about its own axes", [&] { mid->transform().Rotate(Vec3(0, -90, 0)); }, Vec3(5, 0, 2)},
      {"mid translated", [&] { mid->transform().Translate(Vec3(0, 3, 0), Space::World); }, Vec3(5, 3, 2)},
      {"leaf moved", [&] { leaf->transform().SetLocalPosition(Vec3(0, 0, 2)); }, Vec3(5, 3, 4)},
      // Keeping its local placement: (0, 1.5, 0) turned by -90 degrees, now from the world's origin.
      {"mid moved to another parent", [&] { mid->transform().SetParent(nullptr, false); }, Vec3(-2, 1.5f, 0)},
  };
  for (const Change& c : changes) {
    c.apply();
    // Asking after every change also stores a fresh answer, which the next change has to
    // invalidate again.
    EXPECT_TRUE(Near(t.position(), c.leafPosition)) << c.what;
    // The matrix, the rotation and the scale agree with the position.
    EXPECT_TRUE(Near(Vec3(t.localToWorldMatrix()[3]), c.leafPosition)) << c.what;
    EXPECT_TRUE(Near(t.TransformPoint(Vec3(0)), c.leafPosition)) << c.what;
  }
  // Mid has left the scaled and turned root, so the scale is back to 1 and only mid's own yaw of
  // -90 remains, pointing forward at -x.
  EXPECT_TRUE(Near(t.lossyScale(), Vec3(1)));
  EXPECT_TRUE(Near(t.forward(), -kRight));
}

TEST_F(TransformTest, ChildrenMadeOrAttachedLaterSeeTheirParentsCurrentPlacement) {
  GameObject* parent = scene().CreateObject("parent");
  // The position is asked for right after this, so that the parent has a remembered placement
  // before the child exists.
  parent->transform().SetPosition(Vec3(1, 0, 0));
  (void)parent->transform().position();
  GameObject* child = scene().CreateObject("child", &parent->transform());
  EXPECT_TRUE(Near(child->transform().position(), Vec3(1, 0, 0)));
  GameObject* loose = scene().CreateObject("loose");
  loose->transform().SetLocalPosition(Vec3(0, 2, 0));
  (void)loose->transform().position();
  // Loose was asked for its position while it had no parent, and that answer is stale once it is
  // attached. Its local (0, 2, 0) is kept and now counts from (1, 0, 0).
  loose->transform().SetParent(&child->transform(), false);
  EXPECT_TRUE(Near(loose->transform().position(), Vec3(1, 2, 0)));
  // The change is two levels above loose, so it has to reach past the child in between.
  parent->transform().SetPosition(Vec3(0, 0, 3));
  EXPECT_TRUE(Near(loose->transform().position(), Vec3(0, 2, 3)));
}

}  // namespace
}  // namespace qf
