// The demo scene drawn offscreen: the pieces are there and seen together.

#include "app/Demo.h"
#include "engine/anim/Animator.h"
#include "engine/input/Input.h"
#include "engine/render/BoneFigure.h"
#include "tests/engine_render/RenderFixture.h"

namespace qf {
namespace {

class DemoSceneTest : public test::RenderFixture {
 protected:
  void SetUp() override {
    RenderFixture::SetUp();
    if (HasFatalFailure()) return;
    // Large enough for the fighter to cover some pixels. The application gives the input (and so
    // the UI) the screen size; so does this test.
    platform->Resize(640, 360);
    engine.Service<Input>().SetScreenSize(640, 360);
    app::BuildDemoScene(engine);
    StepFrames(30);
    Render();
    figure = scene().FindObjectOfType<BoneFigure>();
    ASSERT_NE(figure, nullptr);
  }
  BoneFigure* figure = nullptr;
};

TEST_F(DemoSceneTest, FighterIsPosedByTheAnimatorsClip) {
  auto* animator = figure->GetComponent<Animator>();
  ASSERT_NE(animator, nullptr);
  const auto pose = animator->SampledPose();
  ASSERT_FALSE(pose.empty()) << "the demo clip gives no pose";
  for (const char* bone : {"RightArm", "LeftThigh", "Sword"}) {
    ASSERT_TRUE(pose.count(bone)) << bone;
    const Quat have = figure->Bone(bone)->localRotation();
    EXPECT_NEAR(std::abs(glm::dot(have, pose.at(bone))), 1.0f, 1e-3f) << bone;
    EXPECT_LT(std::abs(glm::dot(have, IdentityQuat())), 0.9999f) << bone << " is still at rest";
  }
}

TEST_F(DemoSceneTest, FrameShowsTheFighterTheShadowsAndThePanel) {
  Camera* camera = Camera::Main(scene());
  ASSERT_NE(camera, nullptr);
  const FrameStats& s = renderer->stats();
  EXPECT_GT(s.shadowDrawCalls, 10);
  EXPECT_GT(s.uiQuads, 20);
  // The fighter covers the pixels where the camera projects its chest: hiding it changes them.
  const Vec3 chest = figure->Bone("Spine")->TransformPoint(Vec3(0.0f, 0.3f, 0.0f));
  const Vec3 screen = camera->WorldToScreenPoint(chest);
  ASSERT_GT(screen.z, 0.0f);
  const int x = static_cast<int>(screen.x), y = frame.height - 1 - static_cast<int>(screen.y);
  ASSERT_GE(x, 3);
  ASSERT_LT(x, frame.width - 3);
  const test::FramePixelsCopy withFighter{frame};
  figure->gameObject()->SetActive(false);
  Render();
  int changed = 0;
  for (int dy = -3; dy <= 3; ++dy) {
    for (int dx = -3; dx <= 3; ++dx) {
      const test::Rgb a = withFighter.Pixel(x + dx, y + dy), b = Pixel(x + dx, y + dy);
      changed += std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) > 30 ? 1 : 0;
    }
  }
  EXPECT_GT(changed, 49 * 3 / 4);
  // The panel's ink border in the top-left corner, over the scene.
  int ink = 0;
  for (int i = 0; i < 40; ++i) ink += withFighter.Pixel(2 + i, 2 + i).brightness() < 3 * 60 ? 1 : 0;
  EXPECT_GT(ink, 0);
}

}  // namespace
}  // namespace qf
