/*
 * Builds small UI trees, asks the UI system for its draw list and checks the quads in it:
 * position, order, colour, texture and uv. The tests cover text and glyph sizes, group fades,
 * filled, sliced and sprite images, and lastly whether a control can be reached at its click
 * point. Screen coordinates grow to the right and upwards. Most tests call BuildDrawList
 * themselves, since headless frames leave the list empty.
 */
#include <gtest/gtest.h>

#include "engine/text/TextService.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "tests/engine_ui/UiFixture.h"

namespace qf::test {
namespace {

class DrawListTest : public UiFixture {};

// The list is made in the render phase only when frames are drawn; a headless frame skips it,
// and whoever draws outside the frame loop builds it on demand.
TEST_F(DrawListTest, OnlyDrawnFramesBuildTheList) {
  ImageNode("Panel", Vec2(0.0f), Vec2(100.0f));
  ASSERT_FALSE(engine.framesDrawn());
  StepFrames(1);
  EXPECT_TRUE(ui().drawList().quads.empty());
  EXPECT_EQ(ui().BuildDrawList().quads.size(), 1u);
  StepFrames(1);
  EXPECT_TRUE(ui().drawList().quads.empty()) << "nothing stale is left for a drawing that never comes";
  // With drawing switched on, a stepped frame fills the list by itself, without a call to
  // BuildDrawList.
  engine.SetFramesDrawn(true);
  StepFrames(1);
  EXPECT_EQ(ui().drawList().quads.size(), 1u);
}

// The list has one quad per character, and the glyphs are in the atlas once BuildDrawList returns.
// The atlas is keyed by code point and pixel size, 40 here because the canvas scale is 1.
TEST_F(DrawListTest, ChineseTextIsDrawnFromGlyphsInTheAtlas) {
  GameObject* g = Node("Label", Vec2(0.0f), Vec2(600.0f, 100.0f));
  auto* text = g->AddComponent<Text>();
  text->SetText("击败：12");
  text->fontSize = 40;
  text->color = Vec4(1.0f, 0.0f, 0.0f, 1.0f);
  const UiDrawList& list = ui().BuildDrawList();
  GlyphAtlas* atlas = engine.Service<TextService>().atlas();
  ASSERT_NE(atlas, nullptr);
  ASSERT_EQ(list.quads.size(), 5u);  // 击 败 ： 1 2
  for (char32_t c : std::u32string(U"击败：12")) EXPECT_TRUE(atlas->Contains(c, 40)) << static_cast<int>(c);
  for (const UiQuad& q : list.quads) {
    EXPECT_EQ(q.texture, &atlas->texture());
    EXPECT_EQ(q.color, Vec4(1.0f, 0.0f, 0.0f, 1.0f));
    // Inside the label's rectangle (660..1260 x 490..590), starting at its upper left.
    EXPECT_GE(q.min.x, 660.0f);
    EXPECT_LE(q.max.y, 590.0f);
    EXPECT_GT(q.min.y, 490.0f);
  }
  EXPECT_LT(list.quads.front().min.x, 680.0f);
  // The one pixel of slack lets neighbouring glyph quads overlap slightly.
  EXPECT_LT(list.quads[0].max.x, list.quads[1].min.x + 1.0f);  // left to right
}

// A screen 540 high is half of the 1080 the canvas is laid out for, so font size 40 is rasterised
// at 20 pixels. No glyph is made at 40, which would be scaled down when drawn.
TEST_F(DrawListTest, TextSizeFollowsTheCanvasScale) {
  input().SetScreenSize(960, 540);
  GameObject* g = Node("Label", Vec2(0.0f), Vec2(600.0f, 100.0f));
  auto* text = g->AddComponent<Text>();
  text->SetText("江湖");
  text->fontSize = 40;
  ui().BuildDrawList();
  EXPECT_TRUE(engine.Service<TextService>().atlas()->Contains(U'江', 20));
  EXPECT_FALSE(engine.Service<TextService>().atlas()->Contains(U'江', 40));
}

// The extent of a text's glyphs on the screen.
UiRect GlyphBounds(const UiDrawList& list) {
  // Starts inside out, so the first quad replaces both corners. For an empty list it stays that
  // way and the width is negative.
  UiRect r{Vec2(1e9f), Vec2(-1e9f)};
  for (const UiQuad& q : list.quads) {
    r.min = glm::min(r.min, q.min);
    r.max = glm::max(r.max, q.max);
  }
  return r;
}

struct FitCase {
  const char* name;
  const char* text;
  bool wrap;
  Vec2 screen;
  int drawnSize;  // pixels; 0: smaller than the font size, whatever fits
};

// DrawListTest is already a gtest Test, so the parameter comes in through WithParamInterface;
// TestWithParam would add a second Test base.
class BestFitTest : public DrawListTest, public ::testing::WithParamInterface<FitCase> {};

// A single character fits the 130 x 50 rectangle at size 40 and must keep that size. Four such
// characters are wider than 130, so best fit has to pick a smaller size.
TEST_P(BestFitTest, ATextTooLargeForItsRectangleShrinksUntilItFits) {
  const FitCase& c = GetParam();
  input().SetScreenSize(static_cast<int>(c.screen.x), static_cast<int>(c.screen.y));
  GameObject* g = Node("Label", Vec2(0.0f), Vec2(130.0f, 50.0f));
  auto* text = g->AddComponent<Text>();
  text->SetText(c.text);
  text->fontSize = 40;
  text->wrap = c.wrap;
  text->alignment = TextAnchor::MiddleCenter;
  text->bestFit = true;
  const UiDrawList& list = ui().BuildDrawList();
  // 1 on the 1080 high screen and 0.5 on the 540 high one, where a shrunk text must therefore be
  // drawn at 5 to 19 pixels.
  const float scale = c.screen.y / 1080.0f;
  if (c.drawnSize > 0) {
    EXPECT_EQ(text->drawnPixelSize(), c.drawnSize);
  } else {
    EXPECT_LT(text->drawnPixelSize(), static_cast<int>(40.0f * scale));
    EXPECT_GE(text->drawnPixelSize(), static_cast<int>(10.0f * scale));
  }
  const UiRect box = RectOf(*g).ScreenRect();
  const UiRect glyphs = GlyphBounds(list);
  // Half a pixel of slack on each side allows for glyph quads that do not fall exactly on the
  // rectangle's edges.
  EXPECT_GE(glyphs.min.x, box.min.x - 0.5f);
  EXPECT_LE(glyphs.max.x, box.max.x + 0.5f);
  EXPECT_GE(glyphs.min.y, box.min.y - 0.5f);
  EXPECT_LE(glyphs.max.y, box.max.y + 0.5f);
  // Holds with wrap on too: the text shrinks until it needs no break instead of spilling onto a
  // second line.
  EXPECT_EQ(text->layout().lines.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(DrawList, BestFitTest,
                         ::testing::Values(FitCase{"ShortKeepsItsSize", "斩", false, Vec2(1920, 1080), 40},
                                           FitCase{"LongShrinks", "裂空剑气", false, Vec2(1920, 1080), 0},
                                           FitCase{"LongShrinksOnASmallScreen", "裂空剑气", false, Vec2(960, 540), 0},
                                           FitCase{"WrappingTextShrinksToOneLineThatFits", "裂空剑气", true,
                                                   Vec2(1920, 1080), 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// The counterpart of BestFitTest with the same text and rectangle. Without bestFit the size stays
// 40 and the glyphs run wider than 130.
TEST_F(DrawListTest, WithoutBestFitALongTextRunsPastItsRectangle) {
  GameObject* g = Node("Label", Vec2(0.0f), Vec2(130.0f, 50.0f));
  auto* text = g->AddComponent<Text>();
  text->SetText("裂空剑气");
  text->fontSize = 40;
  text->wrap = false;
  text->alignment = TextAnchor::MiddleCenter;
  const UiRect glyphs = GlyphBounds(ui().BuildDrawList());
  EXPECT_GT(glyphs.width(), 130.0f);
  EXPECT_EQ(text->drawnPixelSize(), 40);
}

// Two quads come out: the group has no graphic of its own and the inactive image is skipped. A
// comes first because it was created before the group that holds B. B's alpha is its own 0.8 times
// the group's 0.5, so 0.4.
TEST_F(DrawListTest, DrawOrderFollowsSiblingsAndFadesMultiplyAlpha) {
  GameObject* a = ImageNode("A", Vec2(0.0f), Vec2(100.0f));
  GameObject* group = Node("Group", Vec2(0.0f), Vec2(100.0f));
  group->AddComponent<CanvasGroup>()->alpha = 0.5f;
  GameObject* b = ImageNode("B", Vec2(10.0f, 0.0f), Vec2(100.0f), group);
  b->GetComponent<Image>()->color = Vec4(0.0f, 1.0f, 0.0f, 0.8f);
  GameObject* hidden = ImageNode("Hidden", Vec2(0.0f), Vec2(100.0f));
  hidden->SetActive(false);
  const UiDrawList& list = ui().BuildDrawList();
  ASSERT_EQ(list.quads.size(), 2u);
  EXPECT_EQ(list.quads[0].min, RectOf(*a).ScreenRect().min);
  EXPECT_EQ(list.quads[1].min, RectOf(*b).ScreenRect().min);
  EXPECT_FLOAT_EQ(list.quads[1].color.a, 0.4f);
  EXPECT_EQ(list.quads[0].texture, nullptr);  // plain colour
}

// At alpha 0 the group's child gives no quad at all, not a transparent one, which leaves Beside
// alone. Raising alpha is enough to bring the child back at the next build.
TEST_F(DrawListTest, AFadedOutSubtreeDrawsNothingAndShowsAgainWhenFadedIn) {
  GameObject* group = Node("Group", Vec2(0.0f), Vec2(100.0f));
  auto* fade = group->AddComponent<CanvasGroup>();
  fade->alpha = 0.0f;
  ImageNode("Inside", Vec2(0.0f), Vec2(50.0f), group);
  ImageNode("Beside", Vec2(300.0f, 0.0f), Vec2(50.0f));
  EXPECT_EQ(ui().BuildDrawList().quads.size(), 1u);
  fade->alpha = 1.0f;
  EXPECT_EQ(ui().BuildDrawList().quads.size(), 2u);
}

struct FillCase {
  const char* name;
  FillMethod method;
  int origin;
  float amount;
  UiRect expected;  // within a 200 x 100 image at (860, 490)
};

class FilledImageTest : public UiFixture, public ::testing::WithParamInterface<FillCase> {};

TEST_P(FilledImageTest, ShowsTheFilledPart) {
  const FillCase& c = GetParam();
  GameObject* g = ImageNode("Gauge", Vec2(0.0f), Vec2(200.0f, 100.0f));
  auto* image = g->GetComponent<Image>();
  image->type = ImageType::Filled;
  image->fillMethod = c.method;
  image->fillOrigin = c.origin;
  image->SetFillAmount(c.amount);
  const UiDrawList& list = ui().BuildDrawList();
  ASSERT_EQ(list.quads.size(), 1u);
  EXPECT_EQ(list.quads[0].min, c.expected.min);
  EXPECT_EQ(list.quads[0].max, c.expected.max);
}

// A quarter of the 200 width is 50: from the left that gives 860..910, from the right 1010..1060.
// Half of the 100 height from the bottom gives 490..540. At amount 1 the whole image shows.
INSTANTIATE_TEST_SUITE_P(
    Cases, FilledImageTest,
    ::testing::Values(FillCase{"FromLeft", FillMethod::Horizontal, 0, 0.25f, {{860, 490}, {910, 590}}},
                      FillCase{"FromRight", FillMethod::Horizontal, 1, 0.25f, {{1010, 490}, {1060, 590}}},
                      FillCase{"FromBottom", FillMethod::Vertical, 0, 0.5f, {{860, 490}, {1060, 540}}},
                      FillCase{"Full", FillMethod::Vertical, 1, 1.0f, {{860, 490}, {1060, 590}}}),
    [](const auto& info) { return std::string(info.param.name); });

// The radial part may be made of several quads, so their areas are added up. A quarter of 200 x
// 200 is 10000, and the tolerance of 800 leaves room for approximating the slice with rectangles.
// The image's centre is (960, 540), which bounds the lower-left quadrant.
TEST_F(DrawListTest, EmptyFillDrawsNothingAndRadialFillCoversItsShare) {
  GameObject* g = ImageNode("Dial", Vec2(0.0f), Vec2(200.0f, 200.0f));
  auto* image = g->GetComponent<Image>();
  image->type = ImageType::Filled;
  image->SetFillAmount(0.0f);
  EXPECT_TRUE(ui().BuildDrawList().quads.empty());
  image->fillMethod = FillMethod::Radial360;
  image->SetFillAmount(0.25f);
  float area = 0.0f;
  bool leftHalfOnly = true;
  for (const UiQuad& q : ui().BuildDrawList().quads) {
    area += (q.max.x - q.min.x) * (q.max.y - q.min.y);
    // Clockwise from the bottom, a quarter sweeps the lower-left quadrant.
    leftHalfOnly = leftHalfOnly && q.max.x <= 960.0f + 1e-3f && q.max.y <= 540.0f + 1e-3f;
  }
  EXPECT_NEAR(area, 0.25f * 200.0f * 200.0f, 0.02f * 200.0f * 200.0f);
  EXPECT_TRUE(leftHalfOnly);
}

}  // namespace
}  // namespace qf::test

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

#include "engine/ui/Sprites.h"
#include "tests/engine_ui/ResourceRoot.h"

namespace qf::test {
namespace {

TEST_F(DrawListTest, SpritesAreLookedUpOnceInTheResourceStoreAndDrawWithTheirTexture) {
  TempFolder resources;
  std::filesystem::create_directories(resources.path() / "Texture");
  const unsigned char pixels[] = {255, 0, 0, 255, 0, 255, 0, 255};  // 2 x 1: red, green
  // The four channels and width of 2 give a row stride of 8 bytes. STB_IMAGE_WRITE_IMPLEMENTATION
  // compiles the library into this translation unit, so no other one linked with it may define the
  // macro as well.
  ASSERT_TRUE(stbi_write_png((resources.path() / "Texture/Pair.png").string().c_str(), 2, 1, 4, pixels, 8));
  GameObject* g = ImageNode("Icon", Vec2(0.0f), Vec2(64.0f));
  // The sprite is named without its extension. The temporary root applies to this call; the later
  // Load of the same name runs outside it and has to be answered from the cache.
  WithResourceRoot(resources.path(), [g] { g->GetComponent<Image>()->SetSprite("Texture/Pair"); });
  const UiTexture* texture = g->GetComponent<Image>()->texture();
  ASSERT_NE(texture, nullptr);
  EXPECT_EQ(texture->width, 2);
  EXPECT_EQ(texture->height, 1);
  // Only the size is read: the renderer decodes the pixels from the source when it draws them.
  EXPECT_TRUE(texture->pixels.empty());
  EXPECT_EQ(texture->source, "Texture/Pair");
  EXPECT_EQ(SpriteCache::Instance().Load("Texture/Pair").get(), texture);  // cached, even with the file gone
  const UiDrawList& list = ui().BuildDrawList();
  ASSERT_EQ(list.quads.size(), 1u);
  EXPECT_EQ(list.quads[0].texture, texture);
}

}  // namespace
}  // namespace qf::test

namespace qf::test {
namespace {

TEST_F(DrawListTest, SlicedImageKeepsItsBorderAndStretchesTheMiddle) {
  auto texture = std::make_shared<UiTexture>();
  texture->id = SpriteCache::NextId();
  texture->width = 40;
  texture->height = 20;
  texture->pixels.assign(40 * 20 * 4, 255);
  GameObject* g = ImageNode("Frame", Vec2(0.0f), Vec2(300.0f, 100.0f));
  auto* image = g->GetComponent<Image>();
  image->SetTexture(texture);
  image->type = ImageType::Sliced;
  // With a 40 x 20 picture, borders of 10 and 5 are both a quarter in uv, hence 0.25 and 0.75. The
  // frame covers 810..1110 x 490..590, which leaves 820..1100 x 495..585 for the middle.
  image->border = Vec4(10.0f, 5.0f, 10.0f, 5.0f);
  const UiDrawList& list = ui().BuildDrawList();
  // Three columns by three rows, starting at the bottom-left corner, so index 4 is the centre.
  ASSERT_EQ(list.quads.size(), 9u);
  // Bottom-left corner: 10 x 5 on the screen, a quarter of the picture's width in uv.
  EXPECT_EQ(list.quads[0].min, Vec2(810.0f, 490.0f));
  EXPECT_EQ(list.quads[0].max, Vec2(820.0f, 495.0f));
  EXPECT_EQ(list.quads[0].uvMax, Vec2(0.25f, 0.25f));
  // The centre stretches over the rest.
  EXPECT_EQ(list.quads[4].min, Vec2(820.0f, 495.0f));
  EXPECT_EQ(list.quads[4].max, Vec2(1100.0f, 585.0f));
  EXPECT_EQ(list.quads[4].uvMin, Vec2(0.25f, 0.25f));
  EXPECT_EQ(list.quads[4].uvMax, Vec2(0.75f, 0.75f));
}

// The click point is the button's centre, 960 - 300 = 660. A child on top of that point does not
// block its parent, but the unrelated popup, spanning 460..1460, does. Layout is run again after
// the popup is added, before reachability is asked.
TEST_F(DrawListTest, ReachabilityOfAControlAtItsClickPoint) {
  GameObject* button = ImageNode("Button", Vec2(-300.0f, 0.0f), Vec2(100.0f));
  ImageNode("Label", Vec2(0.0f), Vec2(50.0f), button);
  ui().Layout();
  EXPECT_EQ(UiSystem::ClickPoint(*button), Vec2(660.0f, 540.0f));
  EXPECT_TRUE(ui().IsReachable(*button));  // its own child is on top
  ImageNode("Popup", Vec2(0.0f), Vec2(1000.0f));
  ui().Layout();
  EXPECT_FALSE(ui().IsReachable(*button));
}

}  // namespace
}  // namespace qf::test
