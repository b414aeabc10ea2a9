/*
 * Asks which node lies under a screen point when nodes overlap, are hidden, masked, grouped or
 * turned. Hit runs a layout before each raycast, so nodes that a test has just created or
 * reordered are in place when the point is looked up. Null means that nothing there catches the
 * finger. The last test also reads the draw list, to check that a turned node is drawn where it is
 * hit.
 */
#include <gtest/gtest.h>

#include "engine/ui/CanvasGroup.h"
#include "tests/engine_ui/UiFixture.h"

namespace qf::test {
namespace {

class HitTestTest : public UiFixture {
 protected:
  GameObject* Hit(Vec2 p) {
    ui().Layout();
    return ui().Raycast(p);
  }
};

// The middle of the 1920 x 1080 screen, where a node at position 0 under the canvas has its
// centre.
const Vec2 kCentre(960.0f, 540.0f);

TEST_F(HitTestTest, LaterSiblingIsOnTop) {
  GameObject* back = ImageNode("Back", Vec2(0.0f), Vec2(300.0f));
  GameObject* front = ImageNode("Front", Vec2(100.0f, 0.0f), Vec2(300.0f));
  // Back covers x 810 to 1110 and Front 910 to 1210. The point at 1010 is on both, the one at 860
  // only on Back.
  EXPECT_EQ(Hit(kCentre + Vec2(50.0f, 0.0f)), front);  // where both overlap
  EXPECT_EQ(Hit(kCentre - Vec2(100.0f, 0.0f)), back);  // only the back one
  EXPECT_EQ(Hit(Vec2(10.0f, 10.0f)), nullptr);
  front->transform().SetAsFirstSibling();
  EXPECT_EQ(Hit(kCentre + Vec2(50.0f, 0.0f)), back);
}

TEST_F(HitTestTest, ChildrenAreAboveTheirParentAndItsEarlierSiblings) {
  GameObject* panel = ImageNode("Panel", Vec2(0.0f), Vec2(600.0f));
  GameObject* child = ImageNode("Child", Vec2(0.0f), Vec2(100.0f), panel);
  GameObject* later = ImageNode("Later", Vec2(250.0f, 0.0f), Vec2(100.0f));
  EXPECT_EQ(Hit(kCentre), child);
  EXPECT_EQ(Hit(kCentre + Vec2(150.0f, 0.0f)), panel);
  // Panel reaches from x 660 to 1260 and Later from 1160 to 1260, so 1210 is on both and the later
  // sibling wins.
  EXPECT_EQ(Hit(kCentre + Vec2(250.0f, 0.0f)), later);
}

TEST_F(HitTestTest, IgnoresNonTargetsInactiveNodesAndGroupsThatDoNotBlock) {
  GameObject* back = ImageNode("Back", Vec2(0.0f), Vec2(300.0f));
  GameObject* label = ImageNode("Label", Vec2(0.0f), Vec2(300.0f));
  label->GetComponent<Image>()->raycastTarget = false;
  EXPECT_EQ(Hit(kCentre), back);
  GameObject* hidden = ImageNode("Hidden", Vec2(0.0f), Vec2(300.0f));
  hidden->SetActive(false);
  EXPECT_EQ(Hit(kCentre), back);
  // The group node has no image. Its child is drawn last and would win over Back if the group let
  // it block.
  GameObject* group = Node("Group", Vec2(0.0f), Vec2(300.0f));
  group->AddComponent<CanvasGroup>()->blocksRaycasts = false;
  ImageNode("InGroup", Vec2(0.0f), Vec2(300.0f), group);
  EXPECT_EQ(Hit(kCentre), back);
  // A transparent image still catches the finger (an invisible touch area).
  GameObject* area = ImageNode("Area", Vec2(0.0f), Vec2(300.0f));
  area->GetComponent<Image>()->color.a = 0.0f;
  EXPECT_EQ(Hit(kCentre), area);
}

TEST_F(HitTestTest, HigherSortingOrderCanvasIsOnTopWhateverItsPlaceInTheScene) {
  GameObject* overlay = scene().CreateObject("Overlay");
  RectOf(*overlay);
  overlay->AddComponent<Canvas>()->sortingOrder = 5;
  GameObject* top = ImageNode("Top", Vec2(0.0f), Vec2(100.0f), overlay);
  ImageNode("Below", Vec2(0.0f), Vec2(100.0f));  // created later, on the default canvas
  EXPECT_EQ(Hit(kCentre), top);
}

TEST_F(HitTestTest, MaskedChildrenAreOnlyHitInsideTheMask) {
  GameObject* viewport = Node("Viewport", Vec2(0.0f), Vec2(200.0f));
  viewport->AddComponent<RectMask2D>();
  GameObject* item = ImageNode("Item", Vec2(150.0f, 0.0f), Vec2(200.0f), viewport);
  // The viewport shows x 860 to 1060 and the item spans 1010 to 1210, so 1040 is on both and 1110
  // only on the item.
  EXPECT_EQ(Hit(kCentre + Vec2(80.0f, 0.0f)), item);
  EXPECT_EQ(Hit(kCentre + Vec2(150.0f, 0.0f)), nullptr);  // on the item, but outside the viewport
}

}  // namespace
}  // namespace qf::test

#include <numbers>

namespace qf::test {
namespace {

// A marker turned a quarter turn: drawn turned about its pivot, hit where it shows, and its
// children turn with it.
TEST_F(HitTestTest, TurnedNodesDrawAndHitWhereTheyShow) {
  GameObject* marker = ImageNode("Marker", Vec2(0.0f), Vec2(200.0f, 50.0f));
  marker->transform().SetLocalEulerAngles(Vec3(0.0f, 0.0f, 90.0f));
  // Lies 100 along its parent's x axis, which points up after the quarter turn, so it lands at
  // (960, 640) and not at (1060, 540).
  GameObject* tip = ImageNode("Tip", Vec2(100.0f, 0.0f), Vec2(10.0f), marker);
  EXPECT_EQ(Hit(Vec2(960.0f, 620.0f)), marker);    // along its length, now vertical
  EXPECT_EQ(Hit(Vec2(1040.0f, 540.0f)), nullptr);  // where it would lie unturned
  EXPECT_NEAR(RectOf(*tip).screenPosition().x, 960.0f, 1e-3f);
  EXPECT_NEAR(RectOf(*tip).screenPosition().y, 640.0f, 1e-3f);
  const UiDrawList& list = ui().BuildDrawList();
  ASSERT_EQ(list.quads.size(), 2u);
  EXPECT_NEAR(list.quads[0].angle, std::numbers::pi_v<float> / 2.0f, 1e-4f);
  EXPECT_EQ(list.quads[0].pivot, Vec2(960.0f, 540.0f));
  // Position and angle are kept apart in a quad: (960 - 100, 540 - 25) is the corner before the
  // turn about the pivot.
  EXPECT_EQ(list.quads[0].min, Vec2(860.0f, 515.0f));  // laid out unturned
  EXPECT_NEAR(list.quads[1].pivot.y, 640.0f, 1e-3f);
}

}  // namespace
}  // namespace qf::test
