// A run from the title screen: a new game through a won level to the settlement and back to the
// hub, a save and its single load; the death window's one revive and giving up.

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "tests/app_run/RunFixture.h"

namespace qf::test {
namespace {

using WholeRunTest = RunFixture;

TEST_F(WholeRunTest, ANewGameWinsALevelIsPaidInTheHubAndItsSaveLoadsOnce) {
  Boot();
  Click("StartWindow/NewGameBtn");
  ASSERT_EQ(Windows(), std::vector<std::string>{"PrepareSelectLevelWindow"});
  ASSERT_EQ(TextAt("PrepareSelectLevelWindow/Purse/MoneyText"), "铜钱：1000");
  // Taken with the hub open and before any level has started, so it can serve as the baseline for
  // the comparison after the settlement, when the same window is open again.
  const nlohmann::json hubListeners = BusListeners();

  Click("PrepareSelectLevelWindow/SelectLevelBtn");
  Click("SelectLevelWindow/Bar1");
  CloseTheShopAndStart();
  const nlohmann::json started = Level();
  ASSERT_GT(started["characters"].size(), 2u);
  EXPECT_EQ(started["bosses"], 1);

  // The map is keyed by id, so its size counts distinct enemies, even those hit in several rounds
  // or already taken away. The level has to be read right after it, with no step between: once the
  // settlement opens, the characters are gone.
  const std::map<std::uint64_t, std::string> killed = KillEveryEnemy();
  const nlohmann::json won = Level();
  const int enemies = static_cast<int>(killed.size());
  int elites = 0;
  // The comparison adds 1 or 0. The boss is no elite, so it stays in the ordinary count below: of
  // six enemies with one elite and one boss, the settlement shows 5 and 1.
  for (const auto& [id, kind] : killed) elites += kind == "elite";
  EXPECT_EQ(won["kills"], enemies) << "every enemy died by the player's blows";
  const int merit = won["contribution"].get<int>();
  EXPECT_GT(merit, 0);
  int droppedCoins = 0;
  std::map<int, int> items;
  for (const auto& item : won["items"]) {
    // Counts are summed per id, since one kind may lie in the level more than once: coins of 30
    // and 20 become a single items[1] of 50.
    items[item["id"].get<int>()] += item["count"].get<int>();
    if (item["id"] == 1) droppedCoins += item["count"].get<int>();
  }

  // The settlement opens a second after the boss fell, over a level already cleared away.
  Ok("step seconds 1.1");
  ASSERT_EQ(LastingWindows(), std::vector<std::string>{"ClearingWindow"});
  EXPECT_TRUE(Level()["characters"].empty());
  EXPECT_EQ(TextAt("ClearingWindow/Panel/GetMoneyCountText"), "获得钱：" + std::to_string(merit));
  EXPECT_EQ(TextAt("ClearingWindow/Panel/KillEnemyCountTxt"), "击败数：" + std::to_string(enemies - elites));
  EXPECT_EQ(TextAt("ClearingWindow/Panel/KillLeaderCountTxt"), "击败精英数" + std::to_string(elites));
  // One entry per kind of item the level gave, the merit's coins among them; the hidden template
  // entry stays where it is.
  items[1] += merit;
  // By now key 1 exists even if no coins dropped, because adding the merit created it. Drops of
  // ids 1 and 2 plus the merit therefore make two entries, not three.
  const std::vector<std::string> entries =
      Ok("find " + std::string(kWindows) + "ClearingWindow/Panel/ItemParentObj")["children"]
          .get<std::vector<std::string>>();
  EXPECT_EQ(entries.size(), items.size());

  Click("ClearingWindow/Panel/EnterBtn");
  ASSERT_EQ(LastingWindows(), std::vector<std::string>{"PrepareSelectLevelWindow"});
  // The purse began at 1000, as checked above, and gains both the merit and the coins dropped: a
  // merit of 120 and 50 dropped coins would give 1170.
  const std::string coins = "铜钱：" + std::to_string(1000 + merit + droppedCoins);
  EXPECT_EQ(TextAt("PrepareSelectLevelWindow/Purse/MoneyText"), coins);
  EXPECT_EQ(BusListeners(), hubListeners) << "the level left no listener behind";
  // No amount is worked out for the iron; the text is kept to be compared with what the loaded
  // save shows.
  const std::string iron = TextAt("PrepareSelectLevelWindow/Purse/IronCountText");

  Click("PrepareSelectLevelWindow/SaveBtn");
  // The data folder started empty and this test writes no profile, so the file can only come from
  // the game's own save.
  EXPECT_FALSE(std::filesystem::exists(SaveFile("CharacterData.json"))) << "the save is asked first";
  Click("PrepareSelectLevelWindow/ConfirmWindow/ConfirmPanel/ConfirmBtn");
  EXPECT_TRUE(std::filesystem::exists(SaveFile("CharacterData.json")));
  EXPECT_EQ(TextAt("MessageTip/Panel/MessageText"), "保存成功");
  Click("MessageTip/Panel/EnterBtn");
  ASSERT_EQ(LastingWindows(), std::vector<std::string>{"StartWindow"});
  ASSERT_TRUE(ActiveSelf("StartWindow/LoadGameBtn"));
  EXPECT_EQ(TextAt("StartWindow/LoadGameBtn/Text"), "读取存档");

  Click("StartWindow/LoadGameBtn");
  ASSERT_EQ(LastingWindows(), std::vector<std::string>{"PrepareSelectLevelWindow"});
  EXPECT_EQ(TextAt("PrepareSelectLevelWindow/Purse/MoneyText"), coins);
  EXPECT_EQ(TextAt("PrepareSelectLevelWindow/Purse/IronCountText"), iron);
  EXPECT_FALSE(std::filesystem::exists(SaveFile("CharacterData.json"))) << "a save loads once";
  Click("PrepareSelectLevelWindow/SelectLevelBtn");
  EXPECT_EQ(TextAt("SelectLevelWindow/Title/LevelText"), "第2关") << "the win was kept";
}

TEST_F(WholeRunTest, TheDeathWindowRevivesOnceAndGivingUpEndsTheRunAtTheTitle) {
  // The profile must be written before Boot, whose frames let the title find it. With 1 of 100 hit
  // points the player starts the level almost dead; the other fields keep their defaults.
  WriteProfile({.hp = 1.0f});
  Boot();
  // The title's own listeners, read before the load is clicked; giving up leads back to this
  // window, where the two must match.
  const nlohmann::json titleListeners = BusListeners();
  Click("StartWindow/LoadGameBtn");
  Click("PrepareSelectLevelWindow/SelectLevelBtn");
  Click("SelectLevelWindow/Bar2");
  CloseTheShopAndStart();
  // Both ids are read once and used across the revive, so the later checks follow the same player
  // and the same boss strikes both times.
  const std::uint64_t boss = IdOf(Level(), "enemy", "boss");
  const std::uint64_t player = IdOf(Level(), "myself");

  StrikeThePlayerDown(boss);
  ASSERT_EQ(Windows(), (std::vector<std::string>{"FightPanel", "PlayerDeadWindow"}));
  EXPECT_TRUE(ActiveSelf("PlayerDeadWindow/Panel/ResurgenceBtn"));
  EXPECT_TRUE(ActiveSelf("PlayerDeadWindow/Panel/ResurgenceText"));
  Click("PlayerDeadWindow/Panel/ResurgenceBtn");
  Ok("step seconds 1");
  EXPECT_EQ(Windows(), std::vector<std::string>{"FightPanel"});
  const nlohmann::json revived = CharacterWithId(player);
  EXPECT_FALSE(revived["dead"].get<bool>());
  // The profile came in with 1 hit point, so equality with maxHp shows that the revive fills the
  // hit points instead of restoring the old value.
  EXPECT_EQ(revived["hp"], revived["maxHp"]);

  // The player now has full hit points, so this fall may take more blows than the first; the
  // helper allows twenty, half a second apart.
  StrikeThePlayerDown(boss);
  ASSERT_EQ(Windows(), (std::vector<std::string>{"FightPanel", "PlayerDeadWindow"}));
  EXPECT_FALSE(ActiveSelf("PlayerDeadWindow/Panel/ResurgenceBtn")) << "one revive per run";
  EXPECT_FALSE(ActiveSelf("PlayerDeadWindow/Panel/ResurgenceText"));
  Click("PlayerDeadWindow/Panel/OverBtn");
  EXPECT_EQ(Windows(), std::vector<std::string>{"StartWindow"});
  // Asked through Request and not Ok, because here the refusal is the expected answer and Ok would
  // count it as a failure.
  EXPECT_EQ(game->Request("characters").value("error", ""), "there is no level");
  EXPECT_EQ(BusListeners(), titleListeners) << "nothing of the run still listens";
  EXPECT_FALSE(ActiveSelf("StartWindow/LoadGameBtn")) << "the loaded save was used up and nothing was saved";
}

// The state hash's parts of the game now, the clock left out.
nlohmann::json StateWithoutClock(const nlohmann::json& hash) {
  // Parts are keyed by name, so the comparison doesn't depend on the order in which they are
  // listed, and a single value can be reached as ["level"]["merit"].
  nlohmann::json parts = nlohmann::json::object();
  for (const auto& part : hash["parts"])
    if (part["name"] != "clock") parts[part["name"].get<std::string>()] = part["value"];
  return parts;
}

// Two games, one after the other, each in a process of its own as a player would start them.
TEST_F(WholeRunTest, TheSameSeedAndTheSameControlsWinTheSameLevelTwice) {
  std::vector<nlohmann::json> settled;
  for (int run = 0; run < 2; ++run) {
    SCOPED_TRACE(run);
    // The fixture's constructor has already started the game for the first run. Restart passes the
    // same seed and gives the second run a fresh data folder, so nothing saved carries over.
    if (run > 0) Restart();
    Boot();
    Click("StartWindow/NewGameBtn");
    Click("PrepareSelectLevelWindow/SelectLevelBtn");
    Click("SelectLevelWindow/Bar1");
    CloseTheShopAndStart();
    KillEveryEnemy();
    Ok("step seconds 1.1");
    ASSERT_EQ(LastingWindows(), std::vector<std::string>{"ClearingWindow"});
    // Recorded while the settlement is open, at the same point of both runs and before its button
    // is clicked.
    settled.push_back(StateWithoutClock(Ok("hash verbose")));
    Click("ClearingWindow/Panel/EnterBtn");
    Click("PrepareSelectLevelWindow/OverBtn");
    Click("PrepareSelectLevelWindow/ConfirmWindow/ConfirmPanel/ConfirmBtn");
    ASSERT_EQ(LastingWindows(), std::vector<std::string>{"StartWindow"});
  }
  // Both entries exist here: a failed ASSERT in the loop's own body leaves the test before this
  // line.
  EXPECT_EQ(settled[0], settled[1]);
  // Two runs in which nothing was earned could also be equal; a merit above 0 shows that the
  // compared state comes from a level that was really fought.
  EXPECT_GT(settled[0]["level"]["merit"].get<int>(), 0) << settled[0].dump();
}

}  // namespace
}  // namespace qf::test
