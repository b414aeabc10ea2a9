// What a player sees when the real game starts: the binary is stepped until the start window is
// open, the frame is drawn through the driver's screenshot, and the picture is looked at.

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <stb_image.h>

#include "tests/support/driver/DriverClient.h"

namespace qf::test {
namespace {

using json = nlohmann::json;

struct Picture {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;

  // x from the left, y from the top; both as fractions of the picture.
  const std::uint8_t* At(float fx, float fy) const {
    const int x = std::min(width - 1, static_cast<int>(fx * static_cast<float>(width)));
    const int y = std::min(height - 1, static_cast<int>(fy * static_cast<float>(height)));
    return &rgba[(static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4];
  }
};

Picture Load(const std::filesystem::path& file) {
  Picture picture;
  int channels = 0;
  unsigned char* pixels = stbi_load(file.string().c_str(), &picture.width, &picture.height, &channels, 4);
  if (!pixels) return picture;
  picture.rgba.assign(pixels, pixels + static_cast<size_t>(picture.width) * static_cast<size_t>(picture.height) * 4);
  stbi_image_free(pixels);
  return picture;
}

// Ink: the near-black of the title's characters.
bool Ink(const std::uint8_t* p) {
  return p[0] < 90 && p[1] < 90 && p[2] < 90;
}
// Cinnabar: the red of the title's ribbons and the seal.
bool Cinnabar(const std::uint8_t* p) {
  return p[0] > 140 && p[1] < 90 && p[2] < 90;
}

// Share of the pixels in a region (fractions of the picture) that pass a test.
template <class Test>
float ShareIn(const Picture& picture, float left, float top, float right, float bottom, Test test) {
  int hits = 0;
  int all = 0;
  for (float y = top; y < bottom; y += 1.0f / static_cast<float>(picture.height)) {
    for (float x = left; x < right; x += 1.0f / static_cast<float>(picture.width)) {
      ++all;
      if (test(picture.At(x, y))) ++hits;
    }
  }
  return all > 0 ? static_cast<float>(hits) / static_cast<float>(all) : 0.0f;
}

bool StartWindowOpen(DriverClient& game) {
  return game.Request("windows")["windows"] == json::array({"StartWindow"});
}

// Steps frame by frame until the sign-in has finished and the start window is open.
bool StepUntilTheStartWindowIsOpen(DriverClient& game) {
  for (int frame = 0; frame < 300; ++frame) {
    if (StartWindowOpen(game)) return true;
    game.Request("step frames 1");
  }
  return false;
}

TEST(TitleScreenTest, TheRealGameDrawsItsStartWindow) {
  DriverClient game({}, /*drawsWithOpenGl=*/true);
  ASSERT_TRUE(StepUntilTheStartWindowIsOpen(game));
  const std::filesystem::path file = game.dataFolder() / "title.png";
  const json shot = game.Request("screenshot " + file.string());
  ASSERT_TRUE(shot["ok"].get<bool>()) << shot.dump();

  // The frame drew the interface: the window's pieces in a few batched draws.
  const json stats = game.Request("stats");
  ASSERT_TRUE(stats["ok"].get<bool>()) << stats.dump();
  EXPECT_GT(stats["uiDrawCalls"].get<int>(), 0) << stats.dump();
  EXPECT_GT(stats["uiQuads"].get<int>(), 20) << stats.dump();

  const Picture picture = Load(file);
  ASSERT_GT(picture.width, 0) << "no picture at " << file;
  std::set<std::uint32_t> colours;
  for (size_t i = 0; i < picture.rgba.size(); i += 4)
    colours.insert(static_cast<std::uint32_t>(picture.rgba[i]) << 16 | picture.rgba[i + 1] << 8 | picture.rgba[i + 2]);
  EXPECT_GT(colours.size(), 500u) << "a flat picture: nothing but the background was drawn";

  // The banner at the top centre carries the game's name in ink between two cinnabar ribbons;
  // the paper in the middle of the screen has neither.
  EXPECT_GT(ShareIn(picture, 0.40f, 0.08f, 0.60f, 0.30f, Ink), 0.01f);
  EXPECT_GT(ShareIn(picture, 0.20f, 0.08f, 0.80f, 0.30f, Cinnabar), 0.01f);
  EXPECT_LT(ShareIn(picture, 0.40f, 0.45f, 0.60f, 0.60f, Ink), 0.001f);
  EXPECT_LT(ShareIn(picture, 0.40f, 0.45f, 0.60f, 0.60f, Cinnabar), 0.001f);
  EXPECT_EQ(game.Quit(), 0);
}

// Windows are reached by their path under the window manager's node, "StartWindow/NewGameBtn",
// as well as by the full scene path; a finger there reaches the button, which does its work. Each
// click runs in a game of its own with a saved game (so that the load button shows), since most
// of the buttons leave the title.
TEST(TitleScreenTest, TheTitleButtonsAreReachedByTheirShortAndFullPaths) {
  struct Button {
    const char* name;
    json windowsAfter;
  };
  const std::vector<Button> buttons = {
      {"NewGameBtn", json::array({"PrepareSelectLevelWindow"})},
      {"LoadGameBtn", json::array({"PrepareSelectLevelWindow"})},
      {"GameRuleBtn", json::array({"StartWindow", "GameRuleWindow"})},
      {"SettingBtn", json::array({"StartWindow", "SettingWindow"})},
  };
  auto clickInAGameOfItsOwn = [](const std::string& path, json& windows) {
    DriverClient game;
    std::ofstream(game.dataFolder() / "CharacterData.json")
        << R"({"name":"侠客","mixHP":100.0,"HP":100.0,"attack":10,"defense":0,"weaponsID":10,"winCount":1,)"
        << R"("isIndependent":false,"skillPoints":1,"ZhenQiMix":10,"ResurgenceChangeCount":1,)"
        << R"("alreadyResurgenceCount":0,"ownedPropDic":{},"unlockSkillIDic":{},"mapUniformityDic":null,"bag":{}})";
    EXPECT_TRUE(StepUntilTheStartWindowIsOpen(game));
    json reply = game.Request("click " + path);
    game.Request("step frames 2");
    windows = game.Request("windows")["windows"];
    EXPECT_EQ(game.Quit(), 0);
    return reply;
  };
  for (const Button& button : buttons) {
    json shortWindows, fullWindows;
    const json shortPath = clickInAGameOfItsOwn(std::string("StartWindow/") + button.name, shortWindows);
    ASSERT_TRUE(shortPath["ok"].get<bool>()) << button.name << ": " << shortPath.dump();
    const json fullPath = clickInAGameOfItsOwn(std::string("Canvas/UIManager/StartWindow/") + button.name, fullWindows);
    ASSERT_TRUE(fullPath["ok"].get<bool>()) << button.name << ": " << fullPath.dump();
    EXPECT_EQ(shortPath["x"], fullPath["x"]) << button.name;
    EXPECT_EQ(shortPath["y"], fullPath["y"]) << button.name;
    EXPECT_EQ(shortWindows, button.windowsAfter) << button.name;
    EXPECT_EQ(fullWindows, button.windowsAfter) << button.name;
  }
}

}  // namespace
}  // namespace qf::test
