/*
 * Follows text from UTF-8 to positioned quads: LayoutText asks a GlyphAtlas for each glyph, the
 * atlas rasterises it from the font and grows when it runs out of room, and the layout remembers
 * the atlas generation its texture coordinates belong to. The font is shared by a whole suite,
 * while each test that lays out text makes its own atlas, so glyph counts and generations start
 * fresh. Bitmaps rasterised directly from the font serve as the reference for what the atlas
 * holds.
 */
#include "engine/text/TextLayout.h"

#include <cmath>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/text/Utf8.h"

namespace qf {
namespace {

// Loads the font once per suite rather than per test. Tests that use it first assert that it is
// not null, because a failed load here would otherwise show up as a crash.
class TextLayoutTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { font_ = Font::Load(); }
  static void TearDownTestSuite() { font_.reset(); }
  static std::shared_ptr<Font> font_;
};
std::shared_ptr<Font> TextLayoutTest::font_;

TEST_F(TextLayoutTest, ShippedFontHasTheGameCharacters) {
  ASSERT_NE(font_, nullptr);
  EXPECT_EQ(font_->familyName(), "WenQuanYi Micro Hei");
  for (char32_t c : std::u32string(U"青峰剑客，生命值ABC123")) EXPECT_TRUE(font_->HasGlyph(c)) << static_cast<int>(c);
}

// Chinese text is measured and drawn: each character gets a quad whose atlas pixels hold its bitmap.
TEST_F(TextLayoutTest, ChineseTextIsRasterisedIntoTheAtlasOnDemand) {
  ASSERT_NE(font_, nullptr);
  GlyphAtlas atlas(font_);
  // The size 32 in these lookups is the one a default TextSettings uses; glyphs are stored per
  // character and size.
  EXPECT_FALSE(atlas.Contains(U'剑', 32));
  const TextLayout layout = LayoutText(atlas, "青峰剑", TextSettings{}, Vec2(0.0f), Vec2(500.0f, 100.0f));
  ASSERT_EQ(layout.glyphs.size(), 3u);
  EXPECT_EQ(atlas.glyphCount(), 3u);  // only what was shown
  const UiTexture& tex = atlas.texture();
  for (const auto& g : layout.glyphs) {
    EXPECT_TRUE(atlas.Contains(g.codepoint, 32));
    // A quad is as many pixels wide and high as its region in the texture, so glyphs are drawn
    // unscaled.
    EXPECT_NEAR(g.max.x - g.min.x, (g.uvMax.x - g.uvMin.x) * static_cast<float>(tex.width), 1e-3f);
    EXPECT_NEAR(g.max.y - g.min.y, (g.uvMax.y - g.uvMin.y) * static_cast<float>(tex.height), 1e-3f);
    // The bitmap region has ink; the glyph is drawn, not blank.
    int ink = 0;
    // Rounded, because a product such as 2.9999 would be cut down to the pixel before.
    const int x0 = static_cast<int>(std::lround(g.uvMin.x * tex.width));
    const int x1 = static_cast<int>(std::lround(g.uvMax.x * tex.width));
    // Draw-list v runs upwards; texture rows run downwards.
    const int y0 = static_cast<int>(std::lround((1.0f - g.uvMax.y) * tex.height));
    // The flip swaps the ends: in a texture 256 high, v from 0.5 to 0.75 covers rows 64 to 128.
    const int y1 = static_cast<int>(std::lround((1.0f - g.uvMin.y) * tex.height));
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) ink += tex.pixels[static_cast<size_t>(y) * tex.width + x] > 128;
    EXPECT_GT(ink, 20) << static_cast<int>(g.codepoint);
  }
  // Measuring without the atlas agrees with the layout.
  const Vec2 measured = MeasureText(*font_, "青峰剑", 32);
  EXPECT_FLOAT_EQ(measured.x, layout.size.x);
  EXPECT_FLOAT_EQ(measured.y, layout.size.y);
  EXPECT_NEAR(measured.x, 3 * 32.0f, 3.0f);  // CJK characters are about one em wide
}

TEST_F(TextLayoutTest, AtlasGrowsAndKeepsEarlierGlyphs) {
  ASSERT_NE(font_, nullptr);
  GlyphAtlas atlas(font_, 64);
  // Copied before the atlas grows. The glyph's place in pixels must not change afterwards, so this
  // old copy is still good for finding it below.
  const AtlasGlyph first = atlas.Get(U'青', 24);
  const GlyphBitmap reference = font_->Rasterize(U'青', 24);
  const std::uint64_t generation = atlas.generation();
  // These 300 characters do not include the first one (U+9752), which gives the 301 glyphs
  // expected below.
  for (char32_t c = 0x4E00; c < 0x4E00 + 300; ++c) atlas.Get(c, 24);
  EXPECT_GT(atlas.generation(), generation);
  EXPECT_GT(atlas.texture().width * atlas.texture().height, 64 * 64);
  EXPECT_EQ(atlas.glyphCount(), 301u);
  const UiTexture& tex = atlas.texture();
  // Rows are found with the grown texture's width, so this fails if growing copies the old bytes
  // without moving each row to its new offset.
  for (int y = 0; y < reference.metrics.height; ++y)
    for (int x = 0; x < reference.metrics.width; ++x)
      ASSERT_EQ(tex.pixels[static_cast<size_t>(first.y + y) * tex.width + first.x + x],
                reference.coverage[static_cast<size_t>(y) * reference.metrics.width + x]);
}

// Glyphs of mixed sizes, as the windows show them: the atlas stays at most about twice the area of
// its glyphs, because rows made before it grew wider take glyphs again on their right.
TEST_F(TextLayoutTest, AGrowingAtlasKeepsItsRoomInUse) {
  ASSERT_NE(font_, nullptr);
  GlyphAtlas atlas(font_, 64);
  const int sizes[] = {18, 24, 32, 48, 64};
  long glyphArea = 0;
  for (char32_t c = 0x4E00; c < 0x4E00 + 400; ++c) {
    // The size depends on the character alone, so the check below can work it out again. 0x4E00 is
    // 19968, which leaves 3 when divided by 5, so the first glyph has size 48, the next 64, then
    // 18.
    const int size = sizes[c % 5];
    // Has to be asked before Get, which adds the glyph.
    const bool fresh = !atlas.Contains(c, size);
    const AtlasGlyph& g = atlas.Get(c, size);
    // One pixel is added each way: a 20 x 22 bitmap counts as 21 x 23 = 483.
    if (fresh) glyphArea += static_cast<long>(g.metrics.width + 1) * (g.metrics.height + 1);
  }
  const long atlasArea = static_cast<long>(atlas.texture().width) * atlas.texture().height;
  EXPECT_LE(atlasArea, 2 * glyphArea) << atlas.texture().width << " x " << atlas.texture().height;
  EXPECT_EQ(atlas.texture().pixels.size(), static_cast<size_t>(atlasArea)) << "a byte per pixel";
  // Every glyph is still where it was put, whatever the growth since.
  for (char32_t c = 0x4E00; c < 0x4E00 + 400; c += 37) {
    // Steps of 37 sample 11 characters, and since 37 is not a multiple of 5 they go through all
    // five sizes.
    const int size = sizes[c % 5];
    const AtlasGlyph& g = atlas.Get(c, size);
    const GlyphBitmap reference = font_->Rasterize(c, size);
    const UiTexture& tex = atlas.texture();
    for (int y = 0; y < reference.metrics.height; ++y)
      for (int x = 0; x < reference.metrics.width; ++x)
        ASSERT_EQ(tex.pixels[static_cast<size_t>(g.y + y) * tex.width + g.x + x],
                  reference.coverage[static_cast<size_t>(y) * reference.metrics.width + x]);
  }
}

TEST_F(TextLayoutTest, FullAtlasWarnsAndStillAdvances) {
  ASSERT_NE(font_, nullptr);
  // The atlas starts at its upper limit of 32, so it cannot grow and has no room for six glyphs of
  // size 32.
  GlyphAtlas atlas(font_, 32, 32);
  // Must exist before the layout call to catch its warning.
  LogCapture logs;
  const auto layout = LayoutText(atlas, "青峰剑客行走", TextSettings{}, Vec2(0.0f), Vec2(1000.0f, 100.0f));
  // One warning for the whole text, not one for each glyph left out.
  EXPECT_EQ(logs.Count("Glyph atlas full"), 1u);
  EXPECT_LT(layout.glyphs.size(), 6u);
  // Glyphs without room get no quad but still take up their width: six characters come to about
  // 192 pixels, so the text around a missing glyph keeps its place.
  EXPECT_GT(layout.size.x, 5 * 30.0f);
}

struct AlignCase {
  TextAnchor anchor;
  int column;  // 0 left, 1 centre, 2 right
  int row;     // 0 upper, 1 middle, 2 lower
};

// Inherits the shared font. GoogleTest runs the suite set-up for this suite as well, so the font
// is loaded again for it.
class TextAlignTest : public TextLayoutTest, public ::testing::WithParamInterface<AlignCase> {};

// The text's bounds sit against the box edge (or centre) the alignment names.
TEST_P(TextAlignTest, PlacesTextInTheBox) {
  ASSERT_NE(font_, nullptr);
  GlyphAtlas atlas(font_);
  TextSettings settings;
  settings.alignment = GetParam().anchor;
  const Vec2 boxMin(100.0f, 200.0f), boxMax(600.0f, 500.0f);
  const auto layout = LayoutText(atlas, "江湖\n江湖江湖", settings, boxMin, boxMax);
  ASSERT_EQ(layout.lines.size(), 2u);
  // The second line is the wider one, so its ends are the ends of the whole text. The first and
  // last glyphs stand for them, and the tolerance of 4 allows for the blank margin between a
  // glyph's ink and its advance.
  const float lineLeft = layout.glyphs[layout.lines[1].firstGlyph].min.x;
  const float lineRight = layout.glyphs.back().max.x;
  // With a text 128 wide, the left edge is expected at 100, at (100 + 600 - 128) / 2 = 286, or at
  // 600 - 128 = 472.
  const float expectedLeft = GetParam().column == 0   ? boxMin.x
                             : GetParam().column == 1 ? (boxMin.x + boxMax.x - layout.size.x) / 2
                                                      : boxMax.x - layout.size.x;
  EXPECT_NEAR(lineLeft, expectedLeft, 4.0f);
  EXPECT_NEAR(lineRight, expectedLeft + layout.size.x, 4.0f);
  const LineMetrics m = font_->Lines(32);
  // y runs upwards here, so the top of a line is its baseline plus the ascender.
  const float top = layout.lines[0].baseline + m.ascender;
  // The middle row puts the top half a text height above the box centre: for a height of 80, (200
  // + 500 + 80) / 2 = 390.
  const float expectedTop = GetParam().row == 0   ? boxMax.y
                            : GetParam().row == 1 ? (boxMin.y + boxMax.y + layout.size.y) / 2
                                                  : boxMin.y + layout.size.y;
  EXPECT_NEAR(top, expectedTop, 1.0f);
  EXPECT_LT(layout.lines[1].baseline, layout.lines[0].baseline);  // lines run downwards
}

INSTANTIATE_TEST_SUITE_P(
    Anchors, TextAlignTest,
    ::testing::Values(AlignCase{TextAnchor::UpperLeft, 0, 0}, AlignCase{TextAnchor::UpperCenter, 1, 0},
                      AlignCase{TextAnchor::UpperRight, 2, 0}, AlignCase{TextAnchor::MiddleLeft, 0, 1},
                      AlignCase{TextAnchor::MiddleCenter, 1, 1}, AlignCase{TextAnchor::MiddleRight, 2, 1},
                      AlignCase{TextAnchor::LowerLeft, 0, 2}, AlignCase{TextAnchor::LowerCenter, 1, 2},
                      AlignCase{TextAnchor::LowerRight, 2, 2}));

TEST_F(TextLayoutTest, WrapsToTheBoxWidthOnlyWhenAsked) {
  ASSERT_NE(font_, nullptr);
  GlyphAtlas atlas(font_);
  TextSettings settings;
  const std::string text = "青峰剑客行走江湖";
  // The box is 136 wide: four characters of about 32 fit and a fifth does not, so eight characters
  // make two lines. Wrapping is on by default.
  const auto wrapped = LayoutText(atlas, text, settings, Vec2(0.0f), Vec2(4 * 32.0f + 8.0f, 400.0f));
  EXPECT_EQ(wrapped.lines.size(), 2u);
  for (const auto& g : wrapped.glyphs) EXPECT_LE(g.max.x, 4 * 32.0f + 8.0f);
  settings.wrap = false;
  const auto overflowing = LayoutText(atlas, text, settings, Vec2(0.0f), Vec2(4 * 32.0f + 8.0f, 400.0f));
  EXPECT_EQ(overflowing.lines.size(), 1u);
  // Eight characters on one line come to about 256 pixels, well past the box: without wrapping the
  // text is neither cut nor squeezed.
  EXPECT_GT(overflowing.size.x, 7 * 30.0f);
}

TEST_F(TextLayoutTest, RefreshUvsFollowsAGrownAtlas) {
  ASSERT_NE(font_, nullptr);
  GlyphAtlas atlas(font_, 64);
  auto layout = LayoutText(atlas, "青", TextSettings{}, Vec2(0.0f), Vec2(100.0f));
  for (char32_t c = 0x4E00; c < 0x4E00 + 100; ++c) atlas.Get(c, 32);
  // Growth is a precondition: if the generation had not changed, the refresh would have nothing to
  // do and the checks below would prove nothing.
  ASSERT_NE(layout.atlasGeneration, atlas.generation());
  // The size must be the one the layout was made with, here the default 32, since the glyphs are
  // looked up again by character and size.
  RefreshUvs(atlas, layout, 32);
  Vec2 uvMin, uvMax;
  atlas.Uv(atlas.Get(U'青', 32), uvMin, uvMax);
  // The glyph keeps its pixels but its coordinates are fractions of the texture: 32 pixels are 0.5
  // of a width of 64 and 0.125 of 256.
  EXPECT_EQ(layout.glyphs[0].uvMin, uvMin);
  EXPECT_EQ(layout.glyphs[0].uvMax, uvMax);
  EXPECT_EQ(layout.atlasGeneration, atlas.generation());
}

}  // namespace
}  // namespace qf
