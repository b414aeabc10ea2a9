/*
 * Tweens the anchored position, size and colour of UI components and reads the values back after a
 * fixed number of frames. It also checks that a tween on a component ends when the owning object
 * is destroyed.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiTweens.h"
#include "tests/support/EngineFixture.h"

namespace qf::test {
namespace {

class UiTweenTest : public EngineFixture {
 protected:
  static constexpr float kFrame = 0.125f;
};

// The size tween runs from 0.25 s to 0.75 s and overlaps the slide. After 4 frames the slide is
// done but the size is not; after 6 both are.
TEST_F(UiTweenTest, PlateSlidesAndShrinksOnItsRectTransform) {
  GameObject* plate = scene().CreateObject("plate");
  auto* rt = plate->AddComponent<RectTransform>();
  rt->SetAnchoredPosition(Vec2(300, -200));
  rt->SetSizeDelta(Vec2(1800, 1200));
  auto seq = tween::NewSequence();
  seq->Append(tween::AnchorPos(*rt, Vec2(0, 0), 0.5f)).Insert(0.25f, tween::Size(*rt, Vec2(900, 600), 0.5f));
  StepFrames(4, kFrame);
  EXPECT_EQ(rt->anchoredPosition(), Vec2(0, 0));
  EXPECT_NE(rt->sizeDelta(), Vec2(900, 600));
  StepFrames(2, kFrame);
  EXPECT_EQ(rt->sizeDelta(), Vec2(900, 600));
}

TEST_F(UiTweenTest, FadeAndColourChangeTheGraphicAndDieWithIt) {
  GameObject* g = scene().CreateObject("tip");
  g->AddComponent<RectTransform>();
  auto* image = g->AddComponent<Image>();
  image->color = Vec4(1, 1, 1, 1);
  tween::Color(*image, Vec4(1, 0, 0, 1), 0.25f);
  StepFrames(2, kFrame);
  EXPECT_EQ(image->color, Vec4(1, 0, 0, 1));
  // The fade needs 8 frames and the object is destroyed after one, so the fade cannot have ended
  // by itself.
  auto fade = tween::Fade(*image, 0.0f, 1.0f);
  StepFrames(1, kFrame);
  scene().Destroy(g);
  StepFrames(3, kFrame);
  EXPECT_FALSE(fade->IsActive());
}

}  // namespace
}  // namespace qf::test
