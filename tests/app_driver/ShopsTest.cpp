// The shops, the skills and the bag in the real game, played through the automation protocol with
// the real controls: buying at the inn while the coins last, an upgrade at the smithy that grants
// a skill point, unlocking skills, and the bag from the hub and over a battle.

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/driver/DriverClient.h"

namespace qf::test {
namespace {

// Drives the running game through text requests and checks what its windows then show. GameRun
// owns one DriverClient: it plants save files, steps the first frames, and turns clicks and
// lookups into requests whose replies it checks. RunAtShop builds on it, starting a fresh run per
// seed until a level bar offers the wanted shop, and the shop tests begin from there; the hub and
// battle tests build a GameRun directly. State lives in the game between requests, so the order of
// clicks within a test matters, and frames must be stepped before a result is read. The paths are
// relative to the prefix below.
constexpr const char* kWindows = "Canvas/UIManager/";

// One run of the game, started with some save files in its data folder; a run that takes
// screenshots draws with OpenGL (see DriverClient).
class GameRun {
 public:
  using Files = std::vector<std::pair<std::string, std::string>>;  // file name, text
  // The client must exist first because it supplies the data folder. Each file is written through
  // a temporary stream that closes at the end of its statement, so the text is on disk before the
  // first frames are stepped. Ten frames bring the game to its start window.
  explicit GameRun(const Files& files = {}, std::vector<std::string> arguments = {}, bool screenshots = true)
      : game(std::make_unique<DriverClient>(std::move(arguments), screenshots)) {
    for (const auto& [name, text] : files) std::ofstream(game->dataFolder() / name) << text;
    Ok("step frames 10");
  }
  // Quitting here checks the exit code even when a failed ASSERT has left the test body early.
  ~GameRun() { EXPECT_EQ(game->Quit(), 0); }

  // Uses EXPECT, since ASSERT cannot be used in a function that returns a value. A refused request
  // is therefore recorded and the caller still gets the reply, so a later lookup in it may fail as
  // well.
  nlohmann::json Ok(const std::string& request) {
    nlohmann::json reply = game->Request(request);
    EXPECT_TRUE(reply["ok"].get<bool>()) << request << " -> " << reply.dump();
    return reply;
  }
  // The two frames let the game act on the click before the next request looks at the result.
  void Click(const std::string& path) {
    Ok("click " + std::string(kWindows) + path);
    Ok("step frames 2");
  }
  std::vector<std::string> Windows() { return Ok("windows")["windows"].get<std::vector<std::string>>(); }
  // Gives the text of the first Text component on the node. Without one it records a failure and
  // returns an empty string, on which a following std::stoi would throw.
  std::string TextAt(const std::string& path) {
    const nlohmann::json reply = Ok("inspect " + std::string(kWindows) + path);
    for (const auto& c : reply["components"])
      if (c["type"] == "Text") return c["fields"]["text"].get<std::string>();
    ADD_FAILURE() << path << " has no text";
    return {};
  }
  bool Active(const std::string& path) { return Ok("find " + std::string(kWindows) + path)["activeInHierarchy"]; }
  std::vector<std::string> Children(const std::string& path) {
    return Ok("find " + std::string(kWindows) + path)["children"].get<std::vector<std::string>>();
  }
  // With the random draws seeded, the level selection; the bar whose shop is `shop` is taken.
  // False when neither bar has it.
  bool TakeBarWithShop(int seed, const std::string& shop) {
    // The seed has to be set before the click, because opening the selection is what draws the
    // shops.
    Ok("seed " + std::to_string(seed));
    Click("PrepareSelectLevelWindow/SelectLevelBtn");
    for (const char* bar : {"Bar1", "Bar2"}) {
      // Each bar's name is repeated down the path: Bar1 gives
      // SelectLevelWindow/Bar1/Bar1ShopSeal/Bar1Shop. Bar1 is tried first, so it wins when both
      // bars have the shop.
      if (TextAt(std::string("SelectLevelWindow/") + bar + "/" + bar + "ShopSeal/" + bar + "Shop") == shop) {
        Click(std::string("SelectLevelWindow/") + bar);
        return true;
      }
    }
    // The selection is left open here; RunAtShop drops the whole run instead of going back.
    return false;
  }
  std::filesystem::path Screenshot(const std::string& name) {
    const std::filesystem::path file = std::filesystem::temp_directory_path() / ("qingfeng-" + name + ".png");
    Ok("screenshot " + file.string());
    return file;
  }

  // This member rules out copying, and the declared destructor suppresses the implicit move, so
  // RunAtShop hands a run over by unique_ptr.
  std::unique_ptr<DriverClient> game;
};

// A run at the shop of a level bar: seeds are tried until one of the two bars has it.
std::unique_ptr<GameRun> RunAtShop(const std::string& shop, const GameRun::Files& files, bool loadSave) {
  // A rejected run is destroyed at the end of its pass, which quits that game before the next seed
  // starts a new one. Twelve misses end in a recorded failure and a null pointer, so callers must
  // check the result before using it.
  for (int seed = 1; seed <= 12; ++seed) {
    auto run = std::make_unique<GameRun>(files);
    run->Click(loadSave ? "StartWindow/LoadGameBtn" : "StartWindow/NewGameBtn");
    if (run->TakeBarWithShop(seed, shop)) return run;
  }
  ADD_FAILURE() << "no seed gave a bar with " << shop;
  return nullptr;
}

// Reads the number after a fixed label: "持有金：1000" gives 1000. The rfind from position 0 tests for
// a prefix, and the label is cut off by its byte length, which works for UTF-8 text as both sides
// use the same bytes.
int Number(const std::string& text, const std::string& label) {
  EXPECT_EQ(text.rfind(label, 0), 0u) << text;
  return std::stoi(text.substr(label.size()));
}

// Keeps its own count of the coins and compares it with the window after each purchase, so a wrong
// deduction shows at once.
TEST(ShopsTest, TheInnSellsWhileTheCoinsLastThenSaysNotEnoughMoneyAndTakesNothing) {
  const std::unique_ptr<GameRun> run = RunAtShop("客栈", {}, false);
  ASSERT_TRUE(run);
  ASSERT_EQ(run->Windows(), std::vector<std::string>{"InnWindow"});
  const std::string goods = "InnWindow/GoodsPanel/ItemParent";
  int coins = Number(run->TextAt("InnWindow/PlayerPanel/HoldMoney"), "持有金：");
  EXPECT_EQ(coins, 1000);
  // The loop ends at the first good that costs more than the coins left; the limit of ten stops it
  // if that never happens. With 1000 coins and a price of 300, the window must next show 700.
  for (int purchase = 0;; ++purchase) {
    ASSERT_LT(purchase, 10) << "the coins never ran out";
    const size_t left = run->Children(goods).size();
    ASSERT_GT(left, 0u);
    // The same path serves for each purchase, as a sold good leaves the list and another takes its
    // place.
    run->Click(goods + "/ItemToggle");
    const int price = std::stoi(run->TextAt(goods + "/ItemToggle/PriseText"));
    run->Click("InnWindow/BuyBtn");
    // A price equal to the coins left still counts as affordable and must bring the count to 0.
    if (price <= coins) {
      coins -= price;
      EXPECT_EQ(run->TextAt("InnWindow/PlayerPanel/HoldMoney"), "持有金：" + std::to_string(coins));
      EXPECT_EQ(run->Children(goods).size(), left - 1) << "each good sells once";
      continue;
    }
    EXPECT_EQ(run->Windows(), (std::vector<std::string>{"InnWindow", "MessageTip"}));
    EXPECT_EQ(run->TextAt("MessageTip/Panel/MessageText"), "钱不够");
    EXPECT_EQ(run->TextAt("InnWindow/PlayerPanel/HoldMoney"), "持有金：" + std::to_string(coins)) << "nothing paid";
    EXPECT_EQ(run->Children(goods).size(), left) << "nothing taken";
    // The message has to be dismissed first, or it would still be listed when the inn is closed
    // below.
    run->Click("MessageTip/Panel/EnterBtn");
    break;
  }
  // Proves that at least one purchase went through, which the loop alone would not if the first
  // good were already too dear.
  EXPECT_LT(coins, 1000);
  run->Screenshot("inn");
  run->Click("InnWindow/CloseBtn");
  EXPECT_EQ(run->Windows(), std::vector<std::string>{"PrepareWindow"});
}

// A saved game whose sword has been forged to 28 power, with iron to spare and no skill point.
GameRun::Files ForgedSwordSave() {
  // The bag appears both in the profile and in bag.json, with the same counts, and weaponsID
  // matches the ID in the weapon file. Change these together. Entry 2 is the iron that the smithy
  // shows as 400.
  const nlohmann::json profile = {{"name", "Player"},
                                  {"mixHP", 100.0},
                                  {"HP", 100.0},
                                  {"attack", 10},
                                  {"defense", 0},
                                  {"weaponsID", 10},
                                  {"winCount", 0},
                                  {"isIndependent", false},
                                  {"skillPoints", 0},
                                  {"ZhenQiMix", 10},
                                  {"ResurgenceChangeCount", 1},
                                  {"alreadyResurgenceCount", 0},
                                  {"ownedPropDic", nlohmann::json::object()},
                                  {"unlockSkillIDic", nlohmann::json::object()},
                                  {"mapUniformityDic", nullptr},
                                  {"bag", {{"1", 500}, {"2", 400}, {"10", 1}}}};
  return {{"CharacterData.json", profile.dump()},
          {"bag.json", R"({"1": 500, "2": 400, "10": 1})"},
          {"Knife1WeaponData.json", R"({"ID": 10, "power": 28})"}};
}

// Starts at 28 power so that one upgrade can cross thirty, and with no skill points, so the single
// point seen later must come from that upgrade.
TEST(ShopsTest, ASmithyUpgradePastThirtyPowerGrantsASkillPointThatUnlocksASkill) {
  const std::unique_ptr<GameRun> run = RunAtShop("铁匠铺", ForgedSwordSave(), true);
  ASSERT_TRUE(run);
  ASSERT_EQ(run->Windows(), std::vector<std::string>{"SmithyWindow"});
  EXPECT_EQ(run->TextAt("SmithyWindow/WeaponPanel/AttackTxt"), "攻击力：28");
  EXPECT_EQ(run->TextAt("SmithyWindow/WeaponPanel/IronCountTxt"), "铁块：400");
  const std::string goods = "SmithyWindow/GoodsPanel/ItemParent";
  run->Click(goods + "/ItemToggle");
  // Price and gain are read before buying, so the expected figures come from the offer and not
  // from the result.
  const int price = std::stoi(run->TextAt(goods + "/ItemToggle/PriseText"));
  const std::string tip = run->TextAt("SmithyWindow/GoodsPanel/TipBox/ItemTipText");
  // Skips the leading "增加" by its byte length; std::stoi then stops at the first character that is
  // not a digit. A gain of 5 would make the expected power 33.
  const int gain = std::stoi(tip.substr(std::string("增加").size()));
  run->Click("SmithyWindow/BuyBtn");

  EXPECT_EQ(run->TextAt("SmithyWindow/WeaponPanel/AttackTxt"), "攻击力：" + std::to_string(28 + gain));
  EXPECT_EQ(run->TextAt("SmithyWindow/WeaponPanel/IronCountTxt"), "铁块：" + std::to_string(400 - price));
  EXPECT_EQ(run->Windows(), (std::vector<std::string>{"SmithyWindow", "MessageTip"}));
  EXPECT_EQ(run->TextAt("MessageTip/Panel/MessageText"), "获得1技能点");
  run->Screenshot("smithy");
  run->Click("MessageTip/Panel/EnterBtn");

  // The point is there to spend: the skills open over the smithy.
  run->Click("SmithyWindow/SkillPointWindowBtn");
  EXPECT_EQ(run->TextAt("SkillPointWindow/SkillPointCountText"), "技能点：1");
  run->Click("SkillPointWindow/Columns/Column3/Grid3/Skill3");
  ASSERT_TRUE(run->Active("SkillPointWindow/UnlockButton"));
  run->Click("SkillPointWindow/UnlockButton");
  EXPECT_EQ(run->TextAt("SkillPointWindow/SkillPointCountText"), "技能点：0");
  // An unlocked skill shows an empty price, and the button now offers to take the skill off
  // ("卸下"), so unlocking has also put it in use.
  EXPECT_EQ(run->TextAt("SkillPointWindow/Columns/Column3/Grid3/Skill3/PriseText"), "");
  EXPECT_EQ(run->TextAt("SkillPointWindow/UseButton/Text"), "卸下");
  run->Screenshot("skills");
  run->Click("SkillPointWindow/CloseButton");
  run->Click("SmithyWindow/CloseBtn");
  EXPECT_EQ(run->Windows(), std::vector<std::string>{"PrepareWindow"});
}

TEST(ShopsTest, TheHubsSkillsUnlockWithTheOnePointAndRefuseTheNextWithoutIt) {
  // No picture is taken in this test, so the run goes without screenshots.
  GameRun run({}, {}, /*screenshots=*/false);
  run.Click("StartWindow/NewGameBtn");
  run.Click("PrepareSelectLevelWindow/SkillBtn");
  EXPECT_EQ(run.TextAt("SkillPointWindow/SkillPointCountText"), "技能点：1");
  EXPECT_EQ(run.TextAt("SkillPointWindow/Columns/Column1/Grid1/Skill1/PriseText"), "1");
  run.Click("SkillPointWindow/Columns/Column1/Grid1/Skill1");
  run.Click("SkillPointWindow/UnlockButton");
  EXPECT_EQ(run.TextAt("SkillPointWindow/SkillPointCountText"), "技能点：0");
  EXPECT_FALSE(run.Active("SkillPointWindow/UnlockButton"));
  run.Click("SkillPointWindow/Columns/Column2/Grid2/Skill2");
  run.Click("SkillPointWindow/UnlockButton");
  EXPECT_EQ(run.Windows(), (std::vector<std::string>{"PrepareSelectLevelWindow", "SkillPointWindow", "MessageTip"}));
  EXPECT_EQ(run.TextAt("MessageTip/Panel/MessageText"), "技能点不够");
  // The price still stands, unlike the empty text of an unlocked skill, so the refusal left this
  // one locked.
  EXPECT_EQ(run.TextAt("SkillPointWindow/Columns/Column2/Grid2/Skill2/PriseText"), "1");
}

TEST(ShopsTest, TheHubsBagListsTheBagAndOffersNoTakeForMoney) {
  GameRun run;
  run.Click("StartWindow/NewGameBtn");
  run.Click("PrepareSelectLevelWindow/BagBtn");
  ASSERT_EQ(run.Windows(), (std::vector<std::string>{"PrepareSelectLevelWindow", "BagWindow"}));
  // The order is by number; sorted as text, Item10 would come before Item2.
  EXPECT_EQ(run.Children("BagWindow/Items"), (std::vector<std::string>{"Item1", "Item2", "Item10"}));
  EXPECT_EQ(run.TextAt("BagWindow/Items/Item1/Count"), "1000");
  EXPECT_EQ(run.TextAt("BagWindow/Items/Item2/Count"), "100");
  // The detail must open for both, so the missing take button is not just a panel that never
  // appeared.
  for (const char* money : {"Item1", "Item2"}) {
    run.Click(std::string("BagWindow/Items/") + money);
    EXPECT_TRUE(run.Active("BagWindow/ItemDetail"));
    EXPECT_FALSE(run.Active("BagWindow/ItemDetail/TakeBtn")) << money;
  }
  run.Screenshot("bag");
  run.Click("BagWindow/CloseBtn");
  EXPECT_EQ(run.Windows(), std::vector<std::string>{"PrepareSelectLevelWindow"});
}

// The joystick's knob, where a drag has left it.
nlohmann::json Knob(GameRun& run) {
  return run.Ok("find Canvas/UIManager/FightPanel/Rocker/RockAxis/RockerKnob")["transform"]["localPosition"];
}
// One finger goes down, moves by 60 and 50, and is held for four frames so the game can respond.
// No frame is stepped after the release, so a following Knob call reads the position straight
// away.
void Drag(GameRun& run) {
  run.Ok("touch down 1 200 200");
  run.Ok("touch move 1 260 250");
  run.Ok("step frames 4");
  run.Ok("touch up 1 260 250");
}

TEST(ShopsTest, TheBagOpensOverABattleAndTheJoystickRestsUntilItCloses) {
  // The bag is written out of order, 1, 42, 21, so the sorted list expected below cannot come from
  // the file's own order.
  GameRun run({{"bag.json", R"({"1": 300, "42": 2, "21": 1})"}}, {"--test-scene"});
  run.Click("FightPanel/BagBtn");
  ASSERT_EQ(run.Windows(), (std::vector<std::string>{"FightPanel", "BagWindow"}));
  EXPECT_EQ(run.Children("BagWindow/Items"), (std::vector<std::string>{"Item1", "Item21", "Item42"}));
  // This resting position serves both comparisons: the same drag must leave it unchanged under the
  // bag and change it once the bag is closed.
  const nlohmann::json before = Knob(run);
  Drag(run);
  EXPECT_EQ(Knob(run), before) << "the joystick rests under the bag";
  run.Screenshot("battle-bag");
  run.Click("BagWindow/CloseBtn");
  EXPECT_EQ(run.Windows(), std::vector<std::string>{"FightPanel"});
  Drag(run);
  EXPECT_NE(Knob(run), before) << "the joystick works again";
}

}  // namespace
}  // namespace qf::test
