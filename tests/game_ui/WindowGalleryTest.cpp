#include <filesystem>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "engine/resources/ResourceStore.h"
#include "game/ui/WindowGallery.h"
#include "tests/engine_platform/GlDrivers.h"
#include "tests/support/EngineFixture.h"

namespace game::test {
namespace {

struct Rgb {
  int r, g, b;
};

class WindowGalleryTest : public qf::test::EngineFixture {
 protected:
  void SetUp() override { qf::test::KeepGlDriversLoaded(); }
  // A written picture, read back through a resource store rooted at the output folder.
  std::optional<qf::ImageData> Picture(const std::string& name) {
    qf::ResourceStore& store = qf::ResourceStore::Instance();
    const std::filesystem::path data = store.root();
    store.SetRoot(output.path());
    std::optional<qf::ImageData> image = store.LoadImage(name);
    store.SetRoot(data);
    return image;
  }
  static Rgb At(const qf::ImageData& image, int x, int yFromTop) {
    const std::size_t i = (static_cast<std::size_t>(yFromTop) * image.width + x) * 4;
    return {image.pixels[i], image.pixels[i + 1], image.pixels[i + 2]};
  }
  qf::test::TempFolder output;
};

TEST_F(WindowGalleryTest, WritesOnePictureOfEveryWindowAsItLooks) {
  ASSERT_EQ(RunWindowGallery(engine, output.path().string()), 0);
  for (const char* name : {"StartWindow",
                           "PrepareSelectLevelWindow",
                           "FightPanel",
                           "InnWindow",
                           "SmithyWindow",
                           "SelectLevelWindow",
                           "PrepareWindow",
                           "SkillPointWindow",
                           "BagWindow",
                           "ClearingWindow",
                           "PlayerDeadWindow",
                           "MessageTip",
                           "DialogWindow",
                           "ScrollReportWindow",
                           "CharacterGetWindow",
                           "GetItemTip",
                           "AnimationWindow",
                           "MapPlateWindow",
                           "GameRuleWindow",
                           "SettingWindow",
                           "StartWindow-KeyboardFocus",
                           "SelectLevelWindow-Occupation",
                           "PrepareWindow-Props"}) {
    const auto picture = Picture(name);
    ASSERT_TRUE(picture) << name;
    EXPECT_EQ(picture->width, 1920) << name;
    EXPECT_EQ(picture->height, 1080) << name;
  }
  // The HUD: the cinnabar attack disc bottom-right, the ink joystick knob bottom-left.
  const auto hud = Picture("FightPanel");
  ASSERT_TRUE(hud);
  const Rgb attack = At(*hud, 1690, 850);
  EXPECT_GT(attack.r, attack.g + 60);
  const Rgb knob = At(*hud, 300, 790);
  EXPECT_LT(knob.r + knob.g + knob.b, 250);
  // The inn: its cinnabar close button top-right over the paper.
  const auto inn = Picture("InnWindow");
  ASSERT_TRUE(inn);
  const Rgb close = At(*inn, 1775, 100);  // beside the cross
  EXPECT_GT(close.r, close.g + 60);
  const Rgb paper = At(*inn, 960, 1000);
  EXPECT_GT(paper.r + paper.g + paper.b, 550);
  // The title as a keyboard sees it: a cinnabar ring at the left end of the focused rules button,
  // in the column where the plain title has no cinnabar at all.
  const auto focused = Picture("StartWindow-KeyboardFocus");
  const auto plain = Picture("StartWindow");
  ASSERT_TRUE(focused && plain);
  auto cinnabarPixels = [this](const qf::ImageData& image) {
    int n = 0;
    for (int y = 250; y < 1000; ++y)
      for (int x = 120; x < 180; ++x) {
        const Rgb c = At(image, x, y);
        n += c.r > c.g + 70 && c.r > c.b + 70 ? 1 : 0;
      }
    return n;
  };
  EXPECT_GT(cinnabarPixels(*focused), 200);
  EXPECT_EQ(cinnabarPixels(*plain), 0);
}

}  // namespace
}  // namespace game::test
