/*
 * Checks how anchors, pivot, position and size become a rectangle on the screen. The tests write a
 * placement, run a layout and then compare with numbers worked out by hand, since the screen
 * rectangle follows from the layout. Two parameterised suites cover the rectangle arithmetic and
 * the canvas scale; the other tests write through the Transform, scale a parent or copy a tree. Y
 * grows upwards throughout, so an anchor of 1 is the top edge.
 */
#include <gtest/gtest.h>

#include "tests/engine_ui/UiFixture.h"

namespace qf::test {
namespace {

// A 400 x 300 parent centred on a 1920 x 1080 canvas at scale 1: its local rect is (-200,-150)-(200,150)
// and its screen rect (760, 390)-(1160, 690).
struct RectCase {
  // Becomes the last part of the test's name, so it must be unique among the cases and hold only
  // letters, digits and underscores.
  const char* name;
  // The size is the span between the anchors plus sizeDelta. With both anchors in one point
  // sizeDelta is the size itself; stretched over a parent 400 wide, -20 gives 380.
  Vec2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
  UiRect expectedScreen;
  // Distances from the anchors to the lower left and upper right corners. For CentredPoint the
  // minimum is 10 - 0.5 * 100 = -40 and 20 - 0.5 * 50 = -5, and adding the size gives 60 and 45.
  Vec2 expectedOffsetMin, expectedOffsetMax;
};

class RectComputationTest : public UiFixture, public ::testing::WithParamInterface<RectCase> {};

TEST_P(RectComputationTest, ComputesTheRectangle) {
  const RectCase& c = GetParam();
  GameObject* parent = Node("Parent", Vec2(0.0f), Vec2(400.0f, 300.0f));
  GameObject* child = Node("Child", Vec2(0.0f), Vec2(0.0f), parent);
  RectTransform& r = RectOf(*child);
  r.SetAnchors(c.anchorMin, c.anchorMax);
  r.SetPivot(c.pivot);
  r.SetSizeDelta(c.sizeDelta);
  r.SetAnchoredPosition(c.anchoredPosition);
  ui().Layout();
  const UiRect screen = r.ScreenRect();
  EXPECT_NEAR(screen.min.x, c.expectedScreen.min.x, 1e-3f);
  EXPECT_NEAR(screen.min.y, c.expectedScreen.min.y, 1e-3f);
  EXPECT_NEAR(screen.max.x, c.expectedScreen.max.x, 1e-3f);
  EXPECT_NEAR(screen.max.y, c.expectedScreen.max.y, 1e-3f);
  EXPECT_NEAR(r.offsetMin().x, c.expectedOffsetMin.x, 1e-3f);
  EXPECT_NEAR(r.offsetMin().y, c.expectedOffsetMin.y, 1e-3f);
  EXPECT_NEAR(r.offsetMax().x, c.expectedOffsetMax.x, 1e-3f);
  EXPECT_NEAR(r.offsetMax().y, c.expectedOffsetMax.y, 1e-3f);
  // The Transform follows: its world position is the pivot on the screen.
  const Vec2 pivotOnScreen = screen.min + screen.size() * c.pivot;
  // For the top left case the pivot (0, 1) on the rectangle (1000, 555)-(1160, 570) is the point
  // (1000, 570).
  EXPECT_NEAR(child->transform().position().x, pivotOnScreen.x, 1e-3f);
  EXPECT_NEAR(child->transform().position().y, pivotOnScreen.y, 1e-3f);
}

// TopLeftCornerWithTopLeftPivot: the parent's top left is (760, 690), and adding (240, -120) puts
// the child's top left at (1000, 570), from which it reaches 160 right and 15 down.
// StretchedHorizontallyAtBottom: the anchors span no height, so sizeDelta's 30 is the height, from
// 390 + 5 = 395 to 425. FillFromLeftToAQuarter: the span alone gives the width, 0.25 * 400 = 100.
INSTANTIATE_TEST_SUITE_P(Cases, RectComputationTest,
                         ::testing::Values(RectCase{"CentredPoint",
                                                    {0.5f, 0.5f},
                                                    {0.5f, 0.5f},
                                                    {0.5f, 0.5f},
                                                    {10, 20},
                                                    {100, 50},
                                                    {{920, 535}, {1020, 585}},
                                                    {-40, -5},
                                                    {60, 45}},
                                           RectCase{"TopLeftCornerWithTopLeftPivot",
                                                    {0, 1},
                                                    {0, 1},
                                                    {0, 1},
                                                    {240, -120},
                                                    {160, 15},
                                                    {{1000, 555}, {1160, 570}},
                                                    {240, -135},
                                                    {400, -120}},
                                           RectCase{"StretchedWithOffsets",
                                                    {0, 0},
                                                    {1, 1},
                                                    {0.5f, 0.5f},
                                                    {0, 0},
                                                    {-20, -40},
                                                    {{770, 410}, {1150, 670}},
                                                    {10, 20},
                                                    {-10, -20}},
                                           RectCase{"StretchedHorizontallyAtBottom",
                                                    {0, 0},
                                                    {1, 0},
                                                    {0.5f, 0},
                                                    {0, 5},
                                                    {0, 30},
                                                    {{760, 395}, {1160, 425}},
                                                    {0, 5},
                                                    {0, 35}},
                                           RectCase{"FillFromLeftToAQuarter",
                                                    {0, 0},
                                                    {0.25f, 1},
                                                    {0.5f, 0.5f},
                                                    {0, 0},
                                                    {0, 0},
                                                    {{760, 390}, {860, 690}},
                                                    {0, 0},
                                                    {0, 0}}),
                         [](const auto& info) { return std::string(info.param.name); });

class RectTransformTest : public UiFixture {};

// What a window manager does to fit a window over its parent: position 0, then both offsets 0.
TEST_F(RectTransformTest, ZeroOffsetsStretchOverTheParentAfterAPositionWrite) {
  // Placed off centre, so that matching its rectangle cannot come from the window simply lying in
  // the middle of the canvas.
  GameObject* parent = Node("Parent", Vec2(30.0f, -40.0f), Vec2(400.0f, 300.0f));
  GameObject* window = Node("Window", Vec2(77.0f, 55.0f), Vec2(123.0f, 45.0f), parent);
  RectTransform& r = RectOf(*window);
  r.SetAnchors(Vec2(0.0f), Vec2(1.0f));
  window->transform().SetLocalScale(Vec3(1.0f));
  window->transform().SetLocalPosition(Vec3(0.0f));
  // The position write alone does not fit the window to its parent. The two offsets place one
  // corner each, and with both at zero the size delta and the anchored position come out as zero
  // too.
  r.SetOffsetMin(Vec2(0.0f));
  r.SetOffsetMax(Vec2(0.0f));
  ui().Layout();
  EXPECT_EQ(r.ScreenRect(), RectOf(*parent).ScreenRect());
  EXPECT_EQ(r.sizeDelta(), Vec2(0.0f));
  EXPECT_EQ(r.anchoredPosition(), Vec2(0.0f));
}

TEST_F(RectTransformTest, WritingTheTransformPositionMovesTheRect) {
  GameObject* g = Node("Tip", Vec2(0.0f), Vec2(50.0f, 20.0f));
  g->transform().SetPosition(Vec3(100.0f, 200.0f, 0.0f));  // screen pixels under a screen canvas
  ui().Layout();
  EXPECT_EQ(RectOf(*g).ScreenRect().center(), Vec2(100.0f, 200.0f));
  // The anchored position counts from the canvas centre, where this node is anchored: (100, 200)
  // on the screen is (-860, -340) here.
  EXPECT_EQ(RectOf(*g).anchoredPosition(), Vec2(100.0f - 960.0f, 200.0f - 540.0f));
  RectOf(*g).SetScreenPosition(Vec2(300.0f, 50.0f));
  ui().Layout();
  EXPECT_EQ(RectOf(*g).ScreenRect().center(), Vec2(300.0f, 50.0f));
}

TEST_F(RectTransformTest, LocalScaleScalesAroundThePivot) {
  GameObject* parent = Node("Parent", Vec2(0.0f), Vec2(200.0f, 100.0f));
  parent->transform().SetLocalScale(Vec3(2.0f, 2.0f, 1.0f));
  GameObject* child = Node("Child", Vec2(50.0f, 0.0f), Vec2(20.0f, 20.0f), parent);
  ui().Layout();
  // The 200 x 100 parent becomes 400 x 200 about its centre (960, 540). The child's offset of 50
  // doubles along with its size, so its centre is at 1060 and it is 40 wide, from 1040 to 1080.
  EXPECT_EQ(RectOf(*parent).ScreenRect(), (UiRect{{760.0f, 440.0f}, {1160.0f, 640.0f}}));
  EXPECT_EQ(RectOf(*child).ScreenRect(), (UiRect{{1040.0f, 520.0f}, {1080.0f, 560.0f}}));
}

struct ScalerCase {
  int width, height;
  float match;
  float expectedScale;
};

class CanvasScalerTest : public UiFixture, public ::testing::WithParamInterface<ScalerCase> {};

TEST_P(CanvasScalerTest, ScalesTheReferenceDesignOntoTheScreen) {
  const ScalerCase& c = GetParam();
  // The screen size and the match value are set before the layout, and the scale is read after it.
  input().SetScreenSize(c.width, c.height);
  canvas->matchWidthOrHeight = c.match;
  GameObject* topRight = Node("Corner", Vec2(0.0f), Vec2(100.0f, 100.0f));
  RectOf(*topRight).SetAnchors(Vec2(1.0f), Vec2(1.0f));
  // Pivot and anchor are both the top right corner and the position is 0, so the node's corner
  // must lie on the screen's corner at whatever scale; only its size changes, to 50 pixels at
  // scale 0.5.
  RectOf(*topRight).SetPivot(Vec2(1.0f));
  ui().Layout();
  EXPECT_NEAR(canvas->scaleFactor(), c.expectedScale, 1e-4f);
  // The canvas covers the screen, and a corner-anchored node stays in its corner at the scaled size.
  const UiRect screen = RectOf(*canvasObject).ScreenRect();
  EXPECT_NEAR(screen.max.x, static_cast<float>(c.width), 1e-2f);
  EXPECT_NEAR(screen.max.y, static_cast<float>(c.height), 1e-2f);
  const UiRect corner = RectOf(*topRight).ScreenRect();
  EXPECT_NEAR(corner.max.x, static_cast<float>(c.width), 1e-2f);
  EXPECT_NEAR(corner.width(), 100.0f * c.expectedScale, 1e-2f);
}

// A match of 0 takes the width's ratio to the 1920 x 1080 design and 1 takes the height's. In
// between they mix by powers: 3840 x 540 has ratios 2 and 0.5, which at 0.5 give 1, where a plain
// average would give 1.25.
INSTANTIATE_TEST_SUITE_P(Screens, CanvasScalerTest,
                         ::testing::Values(ScalerCase{1920, 1080, 0.5f, 1.0f}, ScalerCase{960, 540, 0.5f, 0.5f},
                                           ScalerCase{3840, 540, 0.5f, 1.0f}, ScalerCase{2340, 1080, 1.0f, 1.0f},
                                           ScalerCase{2340, 1080, 0.0f, 2340.0f / 1920.0f}));

}  // namespace
}  // namespace qf::test

#include "engine/resources/Template.h"
#include "engine/ui/UiComponents.h"

namespace qf::test {
namespace {

// A copied tree keeps each node's anchored placement, even under a parent of another size.
TEST_F(RectTransformTest, CopiedTreeKeepsAnchoredPlacementUnderANewParent) {
  RegisterUiComponents(ComponentRegistry::Instance());
  GameObject* small = Node("Small", Vec2(0.0f), Vec2(200.0f, 100.0f));
  GameObject* big = Node("Big", Vec2(0.0f), Vec2(800.0f, 600.0f));
  GameObject* badge = Node("Badge", Vec2(-10.0f, -10.0f), Vec2(40.0f, 40.0f), small);
  RectOf(*badge).SetAnchors(Vec2(1.0f), Vec2(1.0f));
  RectOf(*badge).SetPivot(Vec2(1.0f));
  ui().Layout();
  // Big's upper right corner is (1360, 840), so the copy's corner belongs at (1350, 830). Had the
  // copy kept the original's place on the screen, its anchored position would have become (-310,
  // -260).
  GameObject* copy = Instantiate(*badge, &big->transform());
  ui().Layout();
  EXPECT_EQ(RectOf(*copy).anchoredPosition(), Vec2(-10.0f, -10.0f));
  const UiRect bigRect = RectOf(*big).ScreenRect();
  EXPECT_EQ(RectOf(*copy).ScreenRect().max, bigRect.max - Vec2(10.0f));  // in the new parent's corner
}

}  // namespace
}  // namespace qf::test
