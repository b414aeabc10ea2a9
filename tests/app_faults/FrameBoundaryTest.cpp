// An exception thrown by a component during a frame of the real game: the game goes back to the
// title with a message, touches no save file, and the driver run still fails loudly.

#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include <gtest/gtest.h>

#include "tests/app_faults/GameProcess.h"
#include "tests/support/driver/DriverClient.h"

namespace qf::test {
namespace {

namespace fs = std::filesystem;

// The save files: every file of the folder but the log the driver client keeps there.
std::map<std::string, std::string> FolderContents(const fs::path& folder) {
  std::map<std::string, std::string> contents;
  for (const auto& entry : fs::directory_iterator(folder)) {
    if (entry.path().filename() == "stderr.txt") continue;  // the driver client's capture of the game's log
    std::ifstream in(entry.path(), std::ios::binary);
    contents[entry.path().filename().string()] =
        std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  return contents;
}

// The value of a registered field of the first component that has it.
nlohmann::json Field(const nlohmann::json& inspected, const std::string& name) {
  for (const auto& component : inspected["components"])
    if (component["fields"].contains(name)) return component["fields"][name];
  return nullptr;
}

TEST(FrameBoundaryTest, AComponentThatThrowsReturnsTheGameToTheTitleWithAMessageAndSavesNothing) {
  DriverClient game;
  ASSERT_TRUE(game.Request("step frames 10")["ok"].get<bool>());
  ASSERT_EQ(game.Request("windows")["windows"], nlohmann::json::array({"StartWindow"}));
  std::ofstream(game.dataFolder() / "bag.json") << R"({"1":1000,"2":100})";
  std::ofstream(game.dataFolder() / "SettingData.json") << R"({"audioVolume":0.5})";
  const auto saves = FolderContents(game.dataFolder());

  EXPECT_TRUE(game.Request("fault a component broke")["armed"].get<bool>());
  const auto failed = game.Request("step frames 30");
  EXPECT_FALSE(failed["ok"].get<bool>());
  EXPECT_NE(failed["error"].get<std::string>().find("a component broke"), std::string::npos) << failed.dump();

  EXPECT_EQ(game.Request("windows")["windows"], nlohmann::json::array({"StartWindow", "MessageTip"}));
  const auto message = game.Request("inspect Canvas/UIManager/MessageTip");
  ASSERT_TRUE(message["ok"].get<bool>()) << message.dump();
  EXPECT_EQ(Field(message, "text"), "游戏出现错误，已返回标题画面");
  bool logged = false;
  const auto log = game.Request("log");
  for (const auto& line : log["lines"])
    logged = logged || (line["level"] == "error" &&
                        line["text"].get<std::string>().find("a component broke") != std::string::npos);
  EXPECT_TRUE(logged) << "the error goes to the log: " << log.dump();

  // The game goes on from the title, and no save file was touched.
  EXPECT_TRUE(game.Request("step frames 30")["ok"].get<bool>());
  EXPECT_TRUE(game.Request("find Canvas/UIManager/StartWindow/NewGameBtn")["ok"].get<bool>());
  EXPECT_EQ(FolderContents(game.dataFolder()), saves);
  EXPECT_EQ(game.Quit(), 1) << "a driver run that met a fault ends failing";
}

TEST(FrameBoundaryTest, ARunWithoutFaultsStillEndsWithZero) {
  DriverClient game;
  EXPECT_TRUE(game.Request("step frames 5")["ok"].get<bool>());
  EXPECT_FALSE(game.Request("click NoSuchButton")["ok"].get<bool>()) << "a bad request is not a fault";
  EXPECT_EQ(game.Quit(), 0);
}

TEST(FrameBoundaryTest, InTheTrainingGroundAFrameErrorEndsTheRunWithOneLine) {
  TempFolder data;
  GameProcess game({"--headless", "--driver", "--test-scene", "--data-dir", data.path().string()});
  ASSERT_TRUE(game.ReadLine(std::chrono::seconds(60))) << game.StandardError();
  game.WriteLine("fault the training ground broke");
  ASSERT_TRUE(game.ReadLine(std::chrono::seconds(60)));
  game.WriteLine("step frames 2");
  const std::optional<std::string> reply = game.ReadLine(std::chrono::seconds(60));
  ASSERT_TRUE(reply);
  EXPECT_FALSE(nlohmann::json::parse(*reply)["ok"].get<bool>());
  EXPECT_EQ(game.Wait(std::chrono::seconds(60)), 2) << "the training ground has no title to go back to";
  const std::vector<std::string> errors = Lines(game.StandardError());
  ASSERT_FALSE(errors.empty());
  EXPECT_EQ(errors.back(), "qingfeng: frame 1: the training ground broke");
}

}  // namespace
}  // namespace qf::test
