// The training ground of `qingfeng --test-scene`, run headless and drawn offscreen.

#include <gtest/gtest.h>

#include "app/TestScene.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "game/combat/TrainingFighter.h"
#include "game/overlay/Lifebar.h"
#include "tests/engine_render/RenderFixture.h"
#include "tests/game_effects/EffectsFixture.h"

namespace game::test {
namespace {

// Counts lines, not occurrences, and takes the log as an argument because the fixtures here do not
// derive from EffectsFixture.
size_t Containing(const qf::LogCapture& logs, std::string_view text) {
  size_t n = 0;
  for (const qf::LogLine& l : logs.lines()) n += l.text.find(text) != std::string::npos;
  return n;
}

class TestSceneRun : public qf::test::EngineFixture {
 protected:
  // The types must be known before BuildTestScene creates its objects. The scene brings its own
  // ground and interface, so nothing else is prepared.
  TestSceneRun() { RegisterTestComponents(); }
};

// The fighter attacks by itself here: no test code starts a swing. The lower bounds on hits leave
// room for changes in the timing of swings.
TEST_F(TestSceneRun, TenSecondsOfTrainingHitTheDummyWithBarsAndNumbers) {
  const app::TestSceneObjects objects = app::BuildTestScene(engine);
  ASSERT_TRUE(objects.fighter && objects.dummy);
  auto* dummy = objects.dummy->GetComponent<TrainingFighter>();
  ASSERT_NE(dummy, nullptr);
  engine.RunFor(10.0f);
  EXPECT_EQ(Containing(logs, "训练场：TrainingFighter对TrainingDummy"), 1u);
  EXPECT_GE(Containing(logs, "TrainingDummy被TrainingFighter击中"), 4u);
  EXPECT_GE(dummy->hitsTaken, 4);
  qf::GameObject* lifebars = scene().Find("Canvas/Lifebars");
  ASSERT_NE(lifebars, nullptr);
  EXPECT_EQ(lifebars->GetComponentsInChildren<Lifebar>().size(), 2u) << "both fighters show their bars";
}

class TestScenePicture : public qf::test::RenderFixture {
 protected:
  void SetUp() override {
    RenderFixture::SetUp();
    // A failed ASSERT in the base SetUp returns only from that function. Without this check the
    // code below would go on to use a platform that may not have opened.
    if (HasFatalFailure()) return;
    RegisterTestComponents();
    platform->Resize(640, 360);
    engine.Service<qf::Input>().SetScreenSize(640, 360);
    objects = app::BuildTestScene(engine);
    ASSERT_TRUE(objects.fighter && objects.dummy);
  }
  app::TestSceneObjects objects;
};

// Draws the same moment with and without the dummy; no time is run in between, so the dummy's
// absence accounts for the difference.
TEST_F(TestScenePicture, ShowsTheDummyAndItsBar) {
  engine.RunFor(2.0f);
  Render();
  // A copy is needed because the next Render replaces the contents of frame.
  const qf::test::FramePixelsCopy withDummy{frame};
  objects.dummy->SetActive(false);
  Render();
  int changed = 0;
  for (int y = 0; y < frame.height; y += 2)
    for (int x = 0; x < frame.width; x += 2) {
      const qf::test::Rgb a = withDummy.Pixel(x, y), b = Pixel(x, y);
      // Every second pixel in both directions is compared, 57600 samples in all, and a brightness
      // difference up to 30 is ignored. The 300 samples demanded below stand for roughly 1200
      // pixels.
      changed += std::abs(a.brightness() - b.brightness()) > 30;
    }
  // The figure and its bar cover a good part of a 640 × 360 frame.
  EXPECT_GT(changed, 300);
}

}  // namespace
}  // namespace game::test
