// The start-up of the real game, seen through the automation protocol.

#include <algorithm>
#include <cctype>

#include <gtest/gtest.h>

#include "tests/support/driver/DriverClient.h"

namespace qf::test {
namespace {

// Checks the state of the game just after launch, using raw DriverClient requests. Each test
// starts its own game, steps frames where the check depends on them, inspects the log, windows or
// scene nodes, and ends by expecting a zero exit code. LogTexts and Lower serve the sign-in test,
// which scans the log text.
std::vector<std::string> LogTexts(DriverClient& game) {
  std::vector<std::string> texts;
  const nlohmann::json reply = game.Request("log");
  for (const auto& line : reply["lines"]) texts.push_back(line["text"].get<std::string>());
  return texts;
}

// The unsigned char parameter matters: the log holds UTF-8 bytes above 127, and std::tolower is
// undefined for negative values.
std::string Lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text;
}

TEST(StartupTest, OfflineSignInLogsItsStepsInOrderAndNeverAToken) {
  DriverClient game;
  ASSERT_TRUE(game.Request("step frames 10")["ok"].get<bool>());
  const std::vector<std::string> lines = LogTexts(game);
  const std::vector<std::string> expected = {
      "当前未登录",
      "encounter exception:80002 message:",
      "登录取消",
  };
  size_t at = 0;
  for (const std::string& text : lines) {
    // Matches prefixes in order and lets other lines fall between them. The index moves on only at
    // a match, so reaching 3 means that all three were seen in sequence.
    if (at < expected.size() && text.rfind(expected[at], 0) == 0) ++at;
    EXPECT_EQ(Lower(text).find("token"), std::string::npos) << text;
  }
  EXPECT_EQ(at, expected.size()) << "sign-in lines missing or out of order; the log was:\n"
                                 << testing::PrintToString(lines);
  EXPECT_EQ(game.Quit(), 0);
}

TEST(StartupTest, TheStartWindowIsOpenOnceTheSignInHasFinished) {
  DriverClient game;
  ASSERT_TRUE(game.Request("step frames 10")["ok"].get<bool>());
  const auto reply = game.Request("windows");
  ASSERT_TRUE(reply["ok"].get<bool>()) << reply.dump();
  EXPECT_EQ(reply["windows"], nlohmann::json::array({"StartWindow"}));
  EXPECT_TRUE(game.Request("find Canvas/UIManager/StartWindow/NewGameBtn")["ok"].get<bool>());
  EXPECT_EQ(game.Quit(), 0);
}

TEST(StartupTest, TheSceneHasItsFixedObjects) {
  DriverClient game;
  for (const char* path :
       {"Canvas", "Canvas/Lifebars", "Canvas/UIManager", "Enemy", "Map", "Main Camera", "Launcher"}) {
    const auto reply = game.Request(std::string("find ") + path);
    EXPECT_TRUE(reply["ok"].get<bool>()) << path << ": " << reply.dump();
  }
  // Lifebars come before the window manager's node, so windows draw over them.
  const auto canvas = game.Request("find Canvas");
  // Must be an ASSERT, because indexing a const JSON array past its end is undefined.
  ASSERT_GE(canvas["children"].size(), 2u);
  EXPECT_EQ(canvas["children"][0], "Lifebars");
  EXPECT_EQ(game.Quit(), 0);
}

TEST(StartupTest, ANodeThatTakesNoTouchCannotBeClicked) {
  DriverClient game;
  game.Request("step frames 2");
  const auto reply = game.Request("click Lifebars");
  EXPECT_FALSE(reply["ok"].get<bool>());
  // The error quotes the name as it was sent, here a bare node name without its Canvas path.
  EXPECT_EQ(reply["error"], "control 'Lifebars' is not interactable");
  EXPECT_EQ(game.Quit(), 0);
}

}  // namespace
}  // namespace qf::test
