// The real game from its title screen, played through the automation protocol with the real
// controls only: a finger on the buttons, the keyboard, the gamepad.

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/driver/DriverClient.h"

namespace qf::test {
namespace {

// Plays the game's windows from the title screen by sending text requests and reading back JSON
// replies, the list of open windows and the save files. The base fixture owns the client, steps
// the opening frames and supplies the click, key and text helpers that the tests are built from.
// One derived fixture repeats a walk with keyboard and gamepad names, and another loads prepared
// saves to check the level selection. Prepared files have to be in the data folder before the
// first frame is stepped. The base destructor quits the game and checks its exit code.
constexpr const char* kWindows = "Canvas/UIManager/";

class FlowWindowsTest : public ::testing::Test {
 protected:
  // The game has started but not yet run a frame: files written now are there when it first looks.
  explicit FlowWindowsTest(bool boot = true) {
    // A derived fixture that passes false must step the opening frames itself, after its files are
    // written.
    if (boot) Ok("step frames 10");
  }
  // This body runs before the game member is destroyed, so the client can still answer. It also
  // runs after a failed ASSERT has ended a test early, so the exit code is checked then too.
  ~FlowWindowsTest() override { EXPECT_EQ(game.Quit(), 0); }

  // EXPECT records a refusal and lets the caller go on with the reply. A test that wants a refusal
  // calls game.Request directly instead.
  nlohmann::json Ok(const std::string& request) {
    nlohmann::json reply = game.Request(request);
    EXPECT_TRUE(reply["ok"].get<bool>()) << request << " -> " << reply.dump();
    return reply;
  }
  void Click(const std::string& path) {
    Ok("click " + std::string(kWindows) + path);
    Ok("step frames 2");
  }
  // Callers compare the whole vector, so an extra window or a different order fails the check.
  std::vector<std::string> Windows() { return Ok("windows")["windows"].get<std::vector<std::string>>(); }
  // The text of a Text component at a path under the window manager.
  std::string TextAt(const std::string& path) {
    // The reply is kept in a variable because the loop holds a reference into it; looping over
    // part of a temporary would leave that reference dangling.
    const nlohmann::json reply = Ok("inspect " + std::string(kWindows) + path);
    for (const auto& c : reply["components"])
      if (c["type"] == "Text") return c["fields"]["text"].get<std::string>();
    ADD_FAILURE() << path << " has no text";
    return {};
  }
  // Ok fails the test when the lookup does, so even an object expected to be inactive has to
  // exist.
  bool ActiveSelf(const std::string& path) {
    return Ok("find " + std::string(kWindows) + path)["activeSelf"].get<bool>();
  }
  // A key or pad button pressed and let go (a frame each), then a frame for the windows' set-up.
  void Tap(const std::string& device, const std::string& name) {
    Ok(device + " down " + name);
    Ok(device + " up " + name);
    Ok("step frames 1");
  }
  std::filesystem::path SaveFile(const char* name) const { return game.dataFolder() / name; }
  bool ProfileSaved() const {
    // The order matters, since file_size throws for a missing file. An empty file counts as no
    // save.
    return std::filesystem::exists(SaveFile("CharacterData.json")) &&
           std::filesystem::file_size(SaveFile("CharacterData.json")) > 0;
  }

  DriverClient game;
};

TEST_F(FlowWindowsTest, NewGameLeadsThroughTheHubAndTheLevelSelectionToABarsShop) {
  EXPECT_EQ(Windows(), std::vector<std::string>{"StartWindow"});
  EXPECT_FALSE(ActiveSelf("StartWindow/LoadGameBtn")) << "no save yet";
  Click("StartWindow/NewGameBtn");
  EXPECT_EQ(Windows(), std::vector<std::string>{"PrepareSelectLevelWindow"});
  EXPECT_EQ(TextAt("PrepareSelectLevelWindow/Purse/MoneyText"), "铜钱：1000");
  EXPECT_EQ(TextAt("PrepareSelectLevelWindow/Purse/IronCountText"), "铁块：100");
  Click("PrepareSelectLevelWindow/SelectLevelBtn");
  EXPECT_EQ(Windows(), std::vector<std::string>{"SelectLevelWindow"});
  EXPECT_EQ(TextAt("SelectLevelWindow/Title/LevelText"), "第1关");
  const std::string land = TextAt("SelectLevelWindow/Bar1/Bar1Name");
  // Read before the click, because this text decides which window is expected: 客栈 leads to
  // InnWindow, 铁匠铺 to SmithyWindow.
  const std::string shop = TextAt("SelectLevelWindow/Bar1/Bar1ShopSeal/Bar1Shop");
  EXPECT_FALSE(land.empty());
  EXPECT_NE(land, TextAt("SelectLevelWindow/Bar2/Bar2Name")) << "two different lands";
  // Without this stop, an unknown shop name would fall through the conditional below and be
  // treated as the smithy.
  ASSERT_TRUE(shop == "客栈" || shop == "铁匠铺") << shop;
  Click("SelectLevelWindow/Bar1");
  EXPECT_EQ(Windows(), std::vector<std::string>{shop == "客栈" ? "InnWindow" : "SmithyWindow"});
}

TEST_F(FlowWindowsTest, TheSettingsSliderSetsTheVolumeAndClosingWritesItDown) {
  Click("StartWindow/SettingBtn");
  // The extra parentheses keep the macro from splitting the braced list at its comma.
  EXPECT_EQ(Windows(), (std::vector<std::string>{"StartWindow", "SettingWindow"}));
  EXPECT_EQ(TextAt("SettingWindow/Panel/AudioVolumeSliderText"), "100");
  // A finger on the middle of the slider.
  Click("SettingWindow/Panel/AudioVolumeSlider");
  const std::string shown = TextAt("SettingWindow/Panel/AudioVolumeSliderText");
  const int percent = std::stoi(shown);
  EXPECT_NEAR(percent, 50, 1) << shown;
  Click("SettingWindow/Panel/CloseBtn");
  EXPECT_EQ(Windows(), std::vector<std::string>{"StartWindow"});
  std::ifstream in(SaveFile("SettingData.json"));
  // Stops here if the file did not open, because parsing an unreadable stream would throw.
  ASSERT_TRUE(in);
  // The stored volume is compared with the percentage that was shown, not with a fixed half: a
  // slider that reads 49 must be saved as 0.49.
  EXPECT_NEAR(nlohmann::json::parse(in)["audioVolume"].get<double>(), percent / 100.0, 1e-6);
}

TEST_F(FlowWindowsTest, TheRulesTurnTheirPagesWithNextAndPrevious) {
  Click("StartWindow/GameRuleBtn");
  const std::string first = TextAt("GameRuleWindow/Panel/DescText");
  // Searching backwards from position 0 can match only at the start, so this tests for a prefix.
  EXPECT_EQ(first.rfind("关于战斗：", 0), 0u);
  EXPECT_FALSE(ActiveSelf("GameRuleWindow/Panel/LastBtn"));
  // Two steps forward reach the last page and two steps back must restore the first text, so the
  // rules span three pages.
  Click("GameRuleWindow/Panel/NextBtn");
  Click("GameRuleWindow/Panel/NextBtn");
  EXPECT_EQ(TextAt("GameRuleWindow/Panel/DescText").rfind("关于关卡：", 0), 0u);
  EXPECT_FALSE(ActiveSelf("GameRuleWindow/Panel/NextBtn"));
  // Sent without Ok, which would count the expected refusal as a failure.
  const nlohmann::json refused = game.Request("click " + std::string(kWindows) + "GameRuleWindow/Panel/NextBtn");
  EXPECT_FALSE(refused["ok"].get<bool>()) << "no page after the last";
  Click("GameRuleWindow/Panel/LastBtn");
  Click("GameRuleWindow/Panel/LastBtn");
  EXPECT_EQ(TextAt("GameRuleWindow/Panel/DescText"), first);
  EXPECT_TRUE(ActiveSelf("GameRuleWindow/Panel/NextBtn"));
  Click("GameRuleWindow/Panel/CloseBtn");
  EXPECT_EQ(Windows(), std::vector<std::string>{"StartWindow"});
}

TEST_F(FlowWindowsTest, ASaveFromTheHubLoadsOnceIntoTheSameProfileAndItsFileIsGone) {
  Click("StartWindow/NewGameBtn");
  // The purse is remembered from before the save, so the check after loading needs no fixed
  // amounts.
  const std::string coins = TextAt("PrepareSelectLevelWindow/Purse/MoneyText");
  const std::string iron = TextAt("PrepareSelectLevelWindow/Purse/IronCountText");
  Click("PrepareSelectLevelWindow/SaveBtn");
  EXPECT_EQ(TextAt("PrepareSelectLevelWindow/ConfirmWindow/ConfirmPanel/ConfirmTxt"), "是否保存并回到主菜单");
  EXPECT_FALSE(ProfileSaved()) << "asked first";
  Click("PrepareSelectLevelWindow/ConfirmWindow/ConfirmPanel/ConfirmBtn");
  EXPECT_TRUE(ProfileSaved());
  EXPECT_EQ(Windows(), (std::vector<std::string>{"StartWindow", "MessageTip"}));
  EXPECT_EQ(TextAt("MessageTip/Panel/MessageText"), "保存成功");
  Click("MessageTip/Panel/EnterBtn");
  EXPECT_EQ(Windows(), std::vector<std::string>{"StartWindow"});
  ASSERT_TRUE(ActiveSelf("StartWindow/LoadGameBtn"));
  EXPECT_EQ(TextAt("StartWindow/LoadGameBtn/Text"), "读取存档");

  Click("StartWindow/LoadGameBtn");
  EXPECT_EQ(Windows(), std::vector<std::string>{"PrepareSelectLevelWindow"});
  EXPECT_EQ(TextAt("PrepareSelectLevelWindow/Purse/MoneyText"), coins);
  EXPECT_EQ(TextAt("PrepareSelectLevelWindow/Purse/IronCountText"), iron);
  // ProfileSaved is false for a missing file and for an empty one, so either way of clearing the
  // save passes.
  EXPECT_FALSE(ProfileSaved()) << "a save loads once";
}

TEST_F(FlowWindowsTest, GivingUpFromTheHubAsksAndReturnsToTheTitleWithoutASave) {
  Click("StartWindow/NewGameBtn");
  Click("PrepareSelectLevelWindow/OverBtn");
  EXPECT_EQ(TextAt("PrepareSelectLevelWindow/ConfirmWindow/ConfirmPanel/ConfirmTxt"), "是否结束本次冒险");
  Click("PrepareSelectLevelWindow/ConfirmWindow/ConfirmPanel/ConfirmBtn");
  // The exact list also shows that no MessageTip opens here, unlike after a confirmed save.
  EXPECT_EQ(Windows(), std::vector<std::string>{"StartWindow"});
  EXPECT_FALSE(ProfileSaved());
}

// The same way with keys only, and with a gamepad only.
struct Controls {
  const char* name;
  const char* device;
  // The next three are directions, not press states. Tap adds the press words itself, so the
  // gamepad's down becomes "pad down dpdown" and then "pad up dpdown".
  const char* up;
  const char* down;
  const char* right;
  const char* press;
  const char* cancel;
};

class OnlyControlsTest : public FlowWindowsTest, public ::testing::WithParamInterface<Controls> {};

TEST_P(OnlyControlsTest, TitleToHubToLevelSelectionToABarWithoutTouchingTheScreen) {
  const Controls& c = GetParam();
  // The title: down to the rules and back up to a new game.
  Tap(c.device, c.down);
  Tap(c.device, c.press);
  EXPECT_EQ(Windows(), (std::vector<std::string>{"StartWindow", "GameRuleWindow"}));
  Tap(c.device, c.cancel);
  EXPECT_EQ(Windows(), std::vector<std::string>{"StartWindow"});
  // One up undoes the single down above, so the press lands on the new game entry.
  Tap(c.device, c.up);
  Tap(c.device, c.press);
  ASSERT_EQ(Windows(), std::vector<std::string>{"PrepareSelectLevelWindow"});
  // The hub: save is asked and cancelled, then the level selection.
  Tap(c.device, c.down);
  Tap(c.device, c.down);
  Tap(c.device, c.press);
  EXPECT_TRUE(ActiveSelf("PrepareSelectLevelWindow/ConfirmWindow"));
  Tap(c.device, c.cancel);
  EXPECT_FALSE(ActiveSelf("PrepareSelectLevelWindow/ConfirmWindow"));
  EXPECT_FALSE(ProfileSaved());
  // Two ups retrace the two downs, which counts on the selection being back on the save entry once
  // the question has closed.
  Tap(c.device, c.up);
  Tap(c.device, c.up);
  Tap(c.device, c.press);
  ASSERT_EQ(Windows(), std::vector<std::string>{"SelectLevelWindow"});
  // The second bar.
  const std::string shop = TextAt("SelectLevelWindow/Bar2/Bar2ShopSeal/Bar2Shop");
  Tap(c.device, c.right);
  Tap(c.device, c.press);
  EXPECT_EQ(Windows(), std::vector<std::string>{shop == "客栈" ? "InnWindow" : "SmithyWindow"});
}

// The lambda's result becomes the last part of the test name, as in "/Keyboard", so names must be
// unique and use only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Devices, OnlyControlsTest,
                         ::testing::Values(Controls{"Keyboard", "key", "Up", "Down", "Right", "Return", "Escape"},
                                           Controls{"Gamepad", "pad", "dpup", "dpdown", "dpright", "a", "b"}),
                         [](const auto& info) { return std::string(info.param.name); });

// A saved game prepared in the data folder before the first frame, loaded from the title: the level
// selection offers what the profile has earned on every third level.
struct SavedGame {
  const char* name;
  // The level on offer is one more than this: 2 wins lead to 第3关.
  int winCount;
  bool isIndependent;
  const char* lands;  // MapUniformityDic.json
  const char* level;
  std::string firstBarEnds;
  // Whether the region map is expected to be active; in the four cases below it equals
  // isIndependent.
  bool regionMap;
};

class PreparedProfileTest : public FlowWindowsTest, public ::testing::WithParamInterface<SavedGame> {
 protected:
  // The base constructor runs first, so false is needed to stop it stepping frames before the
  // files below exist.
  PreparedProfileTest() : FlowWindowsTest(false) {
    const SavedGame& g = GetParam();
    nlohmann::json profile = {{"name", "侠客"},
                              {"mixHP", 100.0},
                              {"HP", 80.0},
                              {"attack", 12},
                              {"defense", 2},
                              {"weaponsID", 10},
                              {"winCount", g.winCount},
                              {"isIndependent", g.isIndependent},
                              {"skillPoints", 1},
                              {"ZhenQiMix", 10},
                              {"ResurgenceChangeCount", 1},
                              {"alreadyResurgenceCount", 0},
                              {"ownedPropDic", nlohmann::json::object()},
                              {"unlockSkillIDic", nlohmann::json::object()},
                              {"mapUniformityDic", nullptr},
                              {"bag", {{"1", 2400}, {"2", 30}, {"10", 1}}}};
    // The temporary stream closes at the end of the statement, so the text is on file before the
    // game runs its first frames.
    std::ofstream(SaveFile("CharacterData.json")) << profile.dump();
    // Holds the same counts as the bag inside the profile above; a change to one belongs in both.
    std::ofstream(SaveFile("bag.json")) << R"({"1": 2400, "2": 30, "10": 1})";
    std::ofstream(SaveFile("MapUniformityDic.json")) << g.lands;
    Ok("step frames 10");
  }
};

TEST_P(PreparedProfileTest, TheLevelSelectionOffersWhatTheSavedProfileHasEarned) {
  const SavedGame& g = GetParam();
  ASSERT_TRUE(ActiveSelf("StartWindow/LoadGameBtn"));
  Click("StartWindow/LoadGameBtn");
  // The 2400 is the count stored under item 1 in the prepared bag.
  EXPECT_EQ(TextAt("PrepareSelectLevelWindow/Purse/MoneyText"), "铜钱：2400");
  Click("PrepareSelectLevelWindow/SelectLevelBtn");
  EXPECT_EQ(TextAt("SelectLevelWindow/Title/LevelText"), g.level);
  const std::string desc = TextAt("SelectLevelWindow/Bar1/Bar1Desc");
  EXPECT_TRUE(desc.ends_with(g.firstBarEnds)) << desc;
  EXPECT_EQ(ActiveSelf("SelectLevelWindow/RegionMap"), g.regionMap);
}

// Wins of 2, 5 and 8 lead to levels 3, 6 and 9, the multiples of three. The last case has 3 wins
// and so lands on level 4, between them.
INSTANTIATE_TEST_SUITE_P(
    EveryThirdLevel, PreparedProfileTest,
    ::testing::Values(SavedGame{"Founding", 2, false, "{}", "第3关", "一大波山贼入侵村庄\n村庄危在旦夕", false},
                      SavedGame{"Occupation", 5, true, R"({"2": 10, "6": 20})", "第6关",
                                "\n此地陷入混乱可统一该地区，进行占领战", true},
                      SavedGame{"Defence", 8, true,
                                R"({"0": 10, "1": 10, "2": 10, "3": 10, "4": 10, "5": 10, "6": 10, "7": 10,
                                    "8": 10, "9": 10})",
                                "第9关", "\n有势力攻打该地区，可在此打防守战", true},
                      SavedGame{"Ordinary", 3, true, R"({"4": 10})", "第4关", "", true}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace qf::test
