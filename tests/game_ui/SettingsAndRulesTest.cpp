// The settings window's volume and the rules window's pages.

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/audio/AudioSource.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "game/core/PathData.h"
#include "game/ui/GameRuleWindow.h"
#include "game/ui/SettingWindow.h"
#include "game/ui/UiRoot.h"
#include "tests/game_ui/FlowFixture.h"

namespace game::test {
namespace {

class SettingsTest : public FlowFixture {
 protected:
  // The slider takes its value from gm().audioVolume on opening, so a test that needs a certain
  // volume sets it before this call.
  SettingWindow* OpenSettings() {
    manager->OpenSettingWindow();
    StepFrames(1);
    return manager->settingWindow.get();
  }
  // A finger pressed at a fraction of the slider's length.
  void PressSliderAt(qf::Slider& slider, float fraction) {
    // The point is worked out from the slider's present place on the screen: a fraction of 0.25
    // lies a quarter of the width from the left edge, at half the height.
    const qf::UiRect r = qf::RectOf(*slider.gameObject()).ScreenRect();
    const qf::Vec2 at(r.min.x + r.width() * fraction, r.center().y);
    qf::Input& input = engine.Service<qf::Input>();
    input.InjectTouchDown(0, at);
    // Press and release each get their own frame, so the interface handles the finger going down
    // before it goes up.
    StepFrames(1);
    input.InjectTouchUp(0, at);
    StepFrames(1);
  }
  // Reads the file on disk and not the game's memory, so it shows what was really written. A
  // missing or malformed file, or one without the key, makes the JSON library throw and the test
  // fail.
  static float SavedVolume() {
    std::ifstream in(PathData::SaveFile(PathData::SettingDataPath));
    return nlohmann::json::parse(in).at("audioVolume").get<float>();
  }
};

TEST_F(SettingsTest, TheSliderShowsTheVolumeInPercentAndSetsTheInterfacesAtOnce) {
  gm().audioVolume = 0.6f;
  SettingWindow* settings = OpenSettings();
  ASSERT_NE(settings, nullptr);
  // The game holds the volume from 0 to 1 and the slider in percent, so 0.6 shows as 60.
  EXPECT_FLOAT_EQ(settings->audioVolumeSlider->value(), 60.0f);
  EXPECT_EQ(settings->audioVolumeSliderText->text(), "60");
  PressSliderAt(*settings->audioVolumeSlider, 0.25f);
  const float value = settings->audioVolumeSlider->value();
  // The press need not land on exactly 25, so the checks below use the value the slider really
  // took.
  EXPECT_NEAR(value, 25.0f, 2.0f);
  EXPECT_EQ(value, std::floor(value)) << "whole percent";
  EXPECT_EQ(settings->audioVolumeSliderText->text(), SettingWindow::VolumeText(value));
  EXPECT_FLOAT_EQ(manager->audioSource->volume, value / 100.0f);
  EXPECT_FLOAT_EQ(gm().audioVolume, 0.6f) << "the game keeps its volume until the window closes";
}

TEST_F(SettingsTest, ClosingKeepsTheVolumeForTheGameAndWritesTheSettings) {
  SettingWindow* settings = OpenSettings();
  PressSliderAt(*settings->audioVolumeSlider, 0.5f);
  // Read before the click, because closing takes the window and its slider away.
  const float value = settings->audioVolumeSlider->value();
  Click(settings->CloseBtn.get());
  EXPECT_FALSE(manager->settingWindow);
  EXPECT_FLOAT_EQ(gm().audioVolume, value / 100.0f);
  EXPECT_FLOAT_EQ(SavedVolume(), value / 100.0f);
}

TEST_F(SettingsTest, TheArrowsMoveTheFocusedSliderByTenPercent) {
  gm().audioVolume = 0.5f;
  SettingWindow* settings = OpenSettings();
  // No click comes first: the slider has the focus as soon as the window opens. Each press takes
  // off 10, so 50 goes to 40 and then 30. Escape closes the window and keeps the volume just as
  // the close button does.
  TapKey("Left");
  TapKey("Left");
  EXPECT_FLOAT_EQ(settings->audioVolumeSlider->value(), 30.0f);
  EXPECT_EQ(settings->audioVolumeSliderText->text(), "30");
  TapKey("Escape");
  EXPECT_FALSE(manager->settingWindow);
  EXPECT_NEAR(gm().audioVolume, 0.3f, 1e-6f);
}

TEST_F(SettingsTest, TheInterfaceSoundsStartAtTheVolumeTheSettingsKeep) {
  gm().audioVolume = 0.35f;
  // The interface built by the fixture is already there, with the volume it started with. It is
  // destroyed and built again after the volume changes, so that the new manager has to take 0.35
  // from the game.
  scene().Destroy(canvas);
  StepFrames(1);
  const UiRoot root = BuildUiRoot(scene());
  StepFrames(1);
  ASSERT_TRUE(root.manager->audioSource);
  EXPECT_FLOAT_EQ(root.manager->audioSource->volume, 0.35f);
}

TEST(SettingsVolumeText, WholeNumbersWithoutAPointAndOthersInTheirShortestForm) {
  EXPECT_EQ(SettingWindow::VolumeText(100.0f), "100");
  EXPECT_EQ(SettingWindow::VolumeText(0.0f), "0");
  EXPECT_EQ(SettingWindow::VolumeText(55.5f), "55.5");
}

class RulesTest : public FlowFixture {
 protected:
  // Opens the rules at their first page. The pointer is good until the window's close button is
  // pressed.
  GameRuleWindow* OpenRules() {
    manager->OpenGameRuleWindow();
    StepFrames(1);
    return manager->gameRuleWindow.get();
  }
};

TEST_F(RulesTest, NextAndPreviousTurnThePagesAndHideAtTheEnds) {
  GameRuleWindow* rules = OpenRules();
  ASSERT_NE(rules, nullptr);
  struct Step {
    const char* press;  // "next", "last" or "" for the first page
    int page;
    bool lastShown;
    bool nextShown;
  };
  // Walks the pages 0, 1, 2, 1, 0, 1, so both ends are reached and left again. "last" means the
  // previous page: its button is hidden on page 0, and the next button on page 2.
  const std::vector<Step> steps = {{"", 0, false, true},    {"next", 1, true, true},  {"next", 2, true, false},
                                   {"last", 1, true, true}, {"last", 0, false, true}, {"next", 1, true, true}};
  for (const Step& s : steps) {
    if (std::string(s.press) == "next") Click(rules->NextBtn.get());
    if (std::string(s.press) == "last") Click(rules->LastBtn.get());
    EXPECT_EQ(rules->currentIndex, s.page) << s.press;
    EXPECT_EQ(rules->DescText->text(), GameRuleWindow::Pages()[static_cast<size_t>(s.page)]);
    EXPECT_EQ(rules->LastBtn->gameObject()->activeSelf(), s.lastShown) << "page " << s.page;
    EXPECT_EQ(rules->NextBtn->gameObject()->activeSelf(), s.nextShown) << "page " << s.page;
  }
  Click(rules->CloseBtn.get());
  EXPECT_FALSE(manager->gameRuleWindow);
}

TEST(RulePages, ThreePagesWhoseParagraphsAreIndentedAndApartByAnEmptyLine) {
  const auto& pages = GameRuleWindow::Pages();
  ASSERT_EQ(pages.size(), 3u);
  EXPECT_TRUE(pages[0].starts_with("关于战斗："));
  EXPECT_TRUE(pages[2].starts_with("关于关卡："));
  for (const std::string& page : pages) {
    size_t at = page.find("\n\n");
    ASSERT_NE(at, std::string::npos);
    int paragraphs = 0;
    while (at != std::string::npos) {
      // The indent is U+3000, three bytes long in UTF-8, so three bytes are compared right after
      // the two line breaks.
      EXPECT_EQ(page.compare(at + 2, 3, "\u3000"), 0) << page.substr(at, 20);
      ++paragraphs;
      // Goes on behind the pair just found. What is counted are the breaks, so the heading before
      // the first one is not a paragraph, and at least two have to follow it.
      at = page.find("\n\n", at + 2);
    }
    EXPECT_GE(paragraphs, 2);
    EXPECT_EQ(page.find("\n\n\n"), std::string::npos);
  }
}

}  // namespace
}  // namespace game::test
