// What the hub, the shops and the prepare window give the player, seen in the level that follows,
// played through the automation protocol with the real controls: props chosen before the level
// acting in it, a skill unlocked in the hub on the battle HUD, medicine and timed props taken from
// the bag in battle, and the smithy's work on the weapons the player strikes with.

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <stb_image.h>

#include "tests/support/driver/DriverClient.h"

namespace qf::test {
namespace {

using json = nlohmann::json;

constexpr const char* kWindows = "Canvas/UIManager/";
constexpr const char* kPropList = "PrepareWindow/PropWindow/PropPanel/PropList/";
constexpr const char* kBagItems = "BagWindow/Items/";

// A saved profile: attack 10, defence 0, weapon 10, with the fields a case changes.
std::string Profile(const json& changes = json::object()) {
  json profile = {{"name", "Player"},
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
                  {"mapUniformityDic", nullptr}};
  profile.update(changes);
  return profile.dump();
}

// One run of the game, started with some save files in its data folder, played from the title.
class GameRun {
 public:
  using Files = std::vector<std::pair<std::string, std::string>>;  // file name, text
  // A run that takes screenshots draws with OpenGL (see DriverClient).
  enum class Pictures { none, taken };
  explicit GameRun(const Files& files = {}, Pictures pictures = Pictures::none)
      : game(std::make_unique<DriverClient>(std::vector<std::string>{}, pictures == Pictures::taken)) {
    for (const auto& [name, text] : files) std::ofstream(game->dataFolder() / name) << text;
    Ok("step frames 10");
    Click(files.empty() ? "StartWindow/NewGameBtn" : "StartWindow/LoadGameBtn");
  }
  ~GameRun() { EXPECT_EQ(game->Quit(), 0); }

  json Ok(const std::string& request) {
    json reply = game->Request(request);
    EXPECT_TRUE(reply.value("ok", false)) << request << " -> " << reply.dump();
    return reply;
  }
  void Click(const std::string& path) {
    Ok("click " + std::string(kWindows) + path);
    Ok("step frames 2");
  }
  std::vector<std::string> Windows() { return Ok("windows")["windows"].get<std::vector<std::string>>(); }
  // The open windows but the notices that go by themselves (item tips, the scrolling report, an
  // event's timed dialog lines).
  std::vector<std::string> LastingWindows() {
    static const std::set<std::string> notices = {"GetItemTip", "CharacterGetWindow", "ScrollReportWindow",
                                                  "DialogWindow"};
    std::vector<std::string> lasting;
    for (const std::string& w : Windows())
      if (!notices.contains(w)) lasting.push_back(w);
    return lasting;
  }
  std::string TextAt(const std::string& path) {
    const json reply = Ok("inspect " + std::string(kWindows) + path);
    for (const auto& c : reply.value("components", json::array()))
      if (c["type"] == "Text") return c["fields"]["text"].get<std::string>();
    ADD_FAILURE() << path << " has no text";
    return {};
  }
  bool Active(const std::string& path) {
    return Ok("find " + std::string(kWindows) + path).value("activeInHierarchy", false);
  }
  std::vector<std::string> Children(const std::string& path) {
    return Ok("find " + std::string(kWindows) + path).value("children", std::vector<std::string>{});
  }
  std::vector<std::string> Log() {
    std::vector<std::string> lines;
    const json log = Ok("log");
    for (const auto& line : log["lines"]) lines.push_back(line["text"].get<std::string>());
    return lines;
  }
  std::filesystem::path Screenshot(const std::string& name) {
    const std::filesystem::path file = std::filesystem::temp_directory_path() / ("qingfeng-" + name + ".png");
    Ok("screenshot " + file.string());
    return file;
  }

  // The hub's level selection with the draws seeded; the bar is taken and its shop left at once.
  void ToThePrepareWindow(int seed = 1, const std::string& bar = "Bar2") {
    Ok("seed " + std::to_string(seed));
    Click("PrepareSelectLevelWindow/SelectLevelBtn");
    Click("SelectLevelWindow/" + bar);
    const std::vector<std::string> shop = Windows();
    ASSERT_EQ(shop.size(), 1u);
    Click(shop[0] + "/CloseBtn");
    ASSERT_EQ(Windows(), std::vector<std::string>{"PrepareWindow"});
  }
  // The prepare window's props chosen one by one on its prop panel.
  void ChooseProps(const std::vector<int>& ids) {
    Click("PrepareWindow/UsePropBtn");
    for (int id : ids) {
      Click(kPropList + ("Prop" + std::to_string(id)));
      ASSERT_EQ(TextAt("PrepareWindow/PropWindow/PropPanel/UseBtn/Text"), "使用") << id;
      Click("PrepareWindow/PropWindow/PropPanel/UseBtn");
    }
    Click("PrepareWindow/PropWindow/PropPanel/ClosePropWindowBtn");
  }
  // 出发, and the level's first frames.
  void StartTheLevel() {
    Click("PrepareWindow/StartGameBtn");
    Ok("step frames 5");
    ASSERT_EQ(LastingWindows(), std::vector<std::string>{"FightPanel"});
  }

  json Characters() { return Ok("characters"); }
  json Player() {
    const json level = Characters();
    for (const auto& c : level["characters"])
      if (c["camp"] == "myself") return c;
    ADD_FAILURE() << "the level has no player";
    return json::object();
  }
  int Attack() { return Player().value("attack", -1); }
  float Hp() { return Player().value("hp", -1.0f); }
  // Blows of the player's sword energy until the character has died.
  void KillWithHits(std::uint64_t id) {
    for (int blow = 0; blow < 12; ++blow) {
      json character;
      const json level = Characters();
      for (const auto& c : level["characters"])
        if (c["id"] == id) character = c;
      ASSERT_TRUE(character.is_object()) << "character " << id << " is gone";
      if (character["dead"].get<bool>()) return;
      if (character["hp"].get<float>() > 0.0f) Ok("hit " + std::to_string(id));
      Ok("step seconds 0.4");
    }
    FAIL() << "character " << id << " did not die";
  }
  std::vector<std::uint64_t> EnemiesOfKind(const std::string& kind) {
    std::vector<std::uint64_t> ids;
    const json level = Characters();
    for (const auto& c : level["characters"])
      if (c["camp"] == "enemy" && c.value("kind", "") == kind) ids.push_back(c["id"].get<std::uint64_t>());
    return ids;
  }
  // The lines the scrolling report shows one after another over the next seconds.
  std::set<std::string> ReportsOver(float seconds) {
    std::set<std::string> shown;
    for (float t = 0.0f; t < seconds; t += 0.5f) {
      // The report is made when it first has something to say.
      const json report = game->Request("find " + std::string(kWindows) + "ScrollReportWindow/Text");
      if (report.value("activeInHierarchy", false)) shown.insert(TextAt("ScrollReportWindow/Text"));
      Ok("step seconds 0.5");
    }
    return shown;
  }
  // Takes an item from the battle HUD's bag (opened and closed around it when asked).
  void TakeFromTheBag(int id) {
    const std::string cell = kBagItems + ("Item" + std::to_string(id));
    Click(cell);
    ASSERT_TRUE(Active("BagWindow/ItemDetail/TakeBtn")) << id;
    Click("BagWindow/ItemDetail/TakeBtn");
  }

  std::unique_ptr<DriverClient> game;
};

struct Picture {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;
  bool operator==(const Picture&) const = default;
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

TEST(ShopsInLevelTest, PropsChosenInThePrepareWindowActOnThePlayerOfTheLevelThatStarts) {
  // 魔心丹 adds a third of attack and weapon power (10 + 20) to the attack of 30; 御心丹 adds 6
  // defence while the profile's defence is at most 18. Owned and not chosen, a prop does nothing.
  struct Case {
    std::vector<int> chosen;
    int defense;  // the profile's
    int attack;
    int levelDefense;
    std::vector<std::string> started;
  };
  const Case cases[] = {
      {{}, 0, 30, 0, {}},
      {{38}, 0, 40, 0, {"道具：MoXinDan Init"}},
      {{40}, 0, 30, 6, {"道具：YuXinDan Init"}},
      {{40, 38}, 18, 40, 24, {"道具：YuXinDan Init", "道具：MoXinDan Init"}},
      {{40}, 19, 30, 19, {"道具：YuXinDan Init"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.chosen) + " at defence " + std::to_string(c.defense));
    GameRun run({{"CharacterData.json", Profile({{"defense", c.defense}})},
                 {"OwnedPropDic.json", R"({"38": 2, "40": 1})"},
                 {"bag.json", R"({"1": 500, "2": 100, "10": 1})"}});
    ASSERT_NO_FATAL_FAILURE(run.ToThePrepareWindow());
    ASSERT_NO_FATAL_FAILURE(run.ChooseProps(c.chosen));
    run.Log();
    ASSERT_NO_FATAL_FAILURE(run.StartTheLevel());
    const json player = run.Player();
    EXPECT_EQ(player.value("attack", -1), c.attack);
    EXPECT_EQ(player.value("defense", -1), c.levelDefense);
    std::vector<std::string> started;
    for (const std::string& line : run.Log())
      if (line.rfind("道具：", 0) == 0) started.push_back(line);
    EXPECT_EQ(started, c.started) << "each chosen prop comes into effect once, in the order chosen";
  }
}

TEST(ShopsInLevelTest, ATreasureMapChosenBeforeTheLevelAddsATeamOfTreasureCarriersThatDropWhenKilled) {
  GameRun run({{"CharacterData.json", Profile()},
               {"OwnedPropDic.json", R"({"36": 1})"},
               {"bag.json", R"({"1": 500, "10": 1})"}});
  ASSERT_NO_FATAL_FAILURE(run.ToThePrepareWindow());
  ASSERT_NO_FATAL_FAILURE(run.ChooseProps({36}));
  ASSERT_NO_FATAL_FAILURE(run.StartTheLevel());
  // The carriers join the population after the level's events have placed theirs and before the
  // player: the team listed right before the player, 1 to 3 named characters of a team of their own.
  const json level = run.Characters();
  const json& all = level["characters"];
  const auto player = std::find_if(all.begin(), all.end(), [](const json& c) { return c["camp"] == "myself"; });
  ASSERT_NE(player, all.end());
  ASSERT_NE(player, all.begin());
  const int team = std::prev(player)->value("team", -1);
  std::vector<std::uint64_t> carriers;
  for (auto c = std::prev(player);; --c) {
    if ((*c)["camp"] != "enemy" || (*c)["team"] != team) break;
    EXPECT_EQ(c->value("kind", ""), "character") << c->dump();
    carriers.push_back((*c)["id"].get<std::uint64_t>());
    if (c == all.begin()) break;
  }
  const auto ofTheTeam = std::count_if(all.begin(), all.end(), [team](const json& c) { return c["team"] == team; });
  EXPECT_EQ(ofTheTeam, static_cast<std::ptrdiff_t>(carriers.size())) << "team " << team << " is theirs alone";
  ASSERT_GE(carriers.size(), 1u);
  EXPECT_LE(carriers.size(), 3u);
  EXPECT_TRUE(run.ReportsOver(6.0f).contains("发现携带宝物的敌人")) << "when the minimap is ready";

  ASSERT_NO_FATAL_FAILURE(run.KillWithHits(carriers[0]));
  EXPECT_TRUE(run.ReportsOver(12.0f).contains("击败藏宝敌人"));
}

int Number(const std::string& text, const std::string& label) {
  EXPECT_EQ(text.rfind(label, 0), 0u) << text;
  return text.rfind(label, 0) == 0 ? std::stoi(text.substr(label.size())) : -1;
}

TEST(ShopsInLevelTest, LastingPropsBoughtAtTheInnComeIntoEffectForTheNextLevel) {
  // Coins for everything the inn offers; seeds are tried until it offers 魔心丹 or 御心丹.
  const GameRun::Files save = {{"CharacterData.json", Profile()}, {"bag.json", R"({"1": 100000, "10": 1})"}};
  const std::string goods = "InnWindow/GoodsPanel/ItemParent";
  const std::map<int, std::string> lasting = {{37, "BodyArmor"},   {38, "MoXinDan"},   {39, "ShenSuDan"},
                                              {40, "YuXinDan"},    {41, "GoldDagger"}, {30, "BaiHuDan"},
                                              {31, "QingLongDan"}, {32, "XuanWuDan"},  {34, "RewardOrder"}};
  for (int seed = 1; seed <= 20; ++seed) {
    GameRun run(save);
    run.Ok("seed " + std::to_string(seed));
    run.Click("PrepareSelectLevelWindow/SelectLevelBtn");
    std::string bar;
    for (const std::string b : {"Bar1", "Bar2"})
      if (run.TextAt("SelectLevelWindow/" + b + "/" + b + "ShopSeal/" + b + "Shop") == "客栈") bar = b;
    if (bar.empty()) continue;
    run.Click("SelectLevelWindow/" + bar);
    ASSERT_EQ(run.Windows(), std::vector<std::string>{"InnWindow"});
    // Everything, in the order offered; each good sells once.
    std::vector<std::string> bought;
    bool moXin = false, yuXin = false;
    for (int purchase = 0; !run.Children(goods).empty(); ++purchase) {
      ASSERT_LT(purchase, 12) << "a good did not sell";
      const json entry = run.Ok("inspect " + std::string(kWindows) + goods + "/ItemToggle");
      int id = -1;
      for (const auto& c : entry["components"])
        if (c["type"] == "ShopItem") id = c["fields"]["intValue"].get<int>();
      run.Click(goods + "/ItemToggle");
      run.Click("InnWindow/BuyBtn");
      if (const auto prop = lasting.find(id); prop != lasting.end())
        bought.push_back("道具：" + prop->second + " Init");
      moXin |= id == 38;
      yuXin |= id == 40;
    }
    if (!moXin && !yuXin) continue;
    SCOPED_TRACE("seed " + std::to_string(seed));
    const int attack = Number(run.TextAt("InnWindow/PlayerPanel/AttackTxt"), "自身攻击力：");
    const int defense = Number(run.TextAt("InnWindow/PlayerPanel/DefensekText"), "自身防御力：");
    run.Log();
    run.Click("InnWindow/CloseBtn");
    std::vector<std::string> started;
    for (const std::string& line : run.Log())
      if (line.rfind("道具：", 0) == 0) started.push_back(line);
    EXPECT_EQ(started, bought) << "the props bought come into effect when the inn closes, in the order bought";
    ASSERT_EQ(run.Windows(), std::vector<std::string>{"PrepareWindow"});
    ASSERT_NO_FATAL_FAILURE(run.StartTheLevel());
    const json player = run.Player();
    const int weapon = 20;
    EXPECT_EQ(player.value("attack", -1), attack + weapon + (moXin ? (attack + weapon) / 3 : 0));
    EXPECT_EQ(player.value("defense", -1), defense + (yuXin && defense <= 18 ? 6 : 0));
    return;
  }
  FAIL() << "no seed gave an inn with 魔心丹 or 御心丹";
}

TEST(ShopsInLevelTest, KillCountingPillsChosenBeforeTheLevelActOnItsSeventhKill) {
  // 白虎丹 and 玄武丹: attack and defence, which nothing else in a level changes.
  GameRun run({{"CharacterData.json", Profile()},
               {"OwnedPropDic.json", R"({"30": 1, "32": 1})"},
               {"bag.json", R"({"1": 500, "2": 100, "10": 1})"}},
              GameRun::Pictures::taken);
  ASSERT_NO_FATAL_FAILURE(run.ToThePrepareWindow());
  ASSERT_NO_FATAL_FAILURE(run.ChooseProps({30, 32}));
  EXPECT_EQ(run.TextAt("PrepareWindow/PropWindow/PropPanel/PropList/Prop30/PriseText"), "[30, 1]");
  ASSERT_NO_FATAL_FAILURE(run.StartTheLevel());
  const auto defense = [&run] { return run.Player().value("defense", -1); };
  ASSERT_EQ(run.Attack(), 30);
  ASSERT_EQ(defense(), 0);

  const std::vector<std::uint64_t> normal = run.EnemiesOfKind("normal");
  ASSERT_GE(normal.size(), 7u);
  for (size_t kill = 0; kill < 6; ++kill) ASSERT_NO_FATAL_FAILURE(run.KillWithHits(normal[kill]));
  ASSERT_EQ(run.Characters()["kills"], 6);
  EXPECT_EQ(run.Attack(), 30) << "six kills are not seven";
  EXPECT_EQ(defense(), 0);
  const std::set<std::string> before = run.ReportsOver(6.0f);
  EXPECT_FALSE(before.contains("白虎丹发动，增加1攻击力")) << ::testing::PrintToString(before);

  ASSERT_NO_FATAL_FAILURE(run.KillWithHits(normal[6]));
  ASSERT_EQ(run.Characters()["kills"], 7);
  EXPECT_EQ(run.Attack(), 31) << "白虎丹: +1 attack";
  EXPECT_EQ(defense(), 1) << "玄武丹: +1 defence";
  run.Screenshot("pill-report");
  // The reports take their turns with whatever else the level reports.
  const std::set<std::string> reports = run.ReportsOver(12.0f);
  EXPECT_TRUE(reports.contains("白虎丹发动，增加1攻击力")) << ::testing::PrintToString(reports);
  EXPECT_TRUE(reports.contains("玄武丹发动，增加1防御力")) << ::testing::PrintToString(reports);
}

TEST(ShopsInLevelTest, ASkillUnlockedInTheHubIsOnTheBattleHudOfTheNextLevel) {
  // The new game's one skill point; a skill taken off again (卸下) is not on the HUD.
  struct Case {
    const char* name;
    const char* unlock;  // entry in the skill window, or none
    bool takeOff;
    bool onTheHud;
  };
  const Case cases[] = {
      {"none", nullptr, false, false},
      {"青锋剑气", "Columns/Column3/Grid3/Skill3", false, true},
      {"青锋剑气 taken off", "Columns/Column3/Grid3/Skill3", true, false},
      {"a passive skill", "Columns/Column0/Grid0/Skill0", false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameRun run({}, c.onTheHud ? GameRun::Pictures::taken : GameRun::Pictures::none);
    if (c.unlock) {
      run.Click("PrepareSelectLevelWindow/SkillBtn");
      run.Click(std::string("SkillPointWindow/") + c.unlock);
      run.Click("SkillPointWindow/UnlockButton");
      ASSERT_EQ(run.TextAt("SkillPointWindow/SkillPointCountText"), "技能点：0");
      if (c.takeOff) {
        ASSERT_EQ(run.TextAt("SkillPointWindow/UseButton/Text"), "卸下");
        run.Click("SkillPointWindow/UseButton");
        ASSERT_EQ(run.TextAt("SkillPointWindow/UseButton/Text"), "使用");
      }
      run.Click("SkillPointWindow/CloseButton");
    }
    ASSERT_NO_FATAL_FAILURE(run.ToThePrepareWindow());
    ASSERT_NO_FATAL_FAILURE(run.StartTheLevel());
    const std::string button = "FightPanel/InitiativeSkillBtn";
    ASSERT_EQ(run.Active(button), c.onTheHud);
    EXPECT_EQ(run.TextAt("FightPanel/ZhenQiCountTxt"), "气：10 / 10");
    if (!c.onTheHud) {
      EXPECT_FALSE(run.game->Request("click " + std::string(kWindows) + button).value("ok", true));
      continue;
    }
    EXPECT_EQ(run.TextAt(button + "/Text"), "青锋剑气");
    EXPECT_EQ(run.TextAt(button + "/InitiativeSkillConsumptionTxt"), "3");
    run.Screenshot("skill-button");
    run.Click(button);
    run.Ok("step frames 30");
    EXPECT_EQ(run.TextAt("FightPanel/ZhenQiCountTxt"), "气：7 / 10") << "the skill cost its 3 inner energy";
  }
}

TEST(ShopsInLevelTest, MedicineTakenFromTheBagInBattleRaisesHitPointsUpToTheMaximum) {
  GameRun run({{"CharacterData.json", Profile({{"HP", 30.0}})}, {"bag.json", R"({"1": 500, "3": 2, "10": 1})"}});
  ASSERT_NO_FATAL_FAILURE(run.ToThePrepareWindow());
  ASSERT_NO_FATAL_FAILURE(run.StartTheLevel());
  // The HUD's life bar: its fill reaches as far as the hit points do.
  const auto lifebar = [&run] {
    const json fill = run.Ok("inspect Canvas/UIManager/FightPanel/Lifebar/HealthBar/HealthValue");
    return fill["components"][0]["fields"]["anchorMax"]["x"].get<float>();
  };
  ASSERT_EQ(run.Hp(), 30.0f);
  EXPECT_NEAR(lifebar(), 0.3f, 1e-4f);
  run.Click("FightPanel/BagBtn");
  ASSERT_EQ(run.LastingWindows(), (std::vector<std::string>{"FightPanel", "BagWindow"}));
  ASSERT_NO_FATAL_FAILURE(run.TakeFromTheBag(3));
  EXPECT_EQ(run.Hp(), 90.0f) << "金疮药 restores 60";
  EXPECT_NEAR(lifebar(), 0.9f, 1e-4f);
  EXPECT_EQ(run.TextAt(std::string(kBagItems) + "Item3/Count"), "1");
  ASSERT_NO_FATAL_FAILURE(run.TakeFromTheBag(3));
  EXPECT_EQ(run.Hp(), 100.0f) << "no more than the maximum";
  const std::vector<std::string> cells = run.Children("BagWindow/Items");
  EXPECT_EQ(std::count(cells.begin(), cells.end(), "Item3"), 0) << "used up, its cell goes";
  std::ifstream bag(run.game->dataFolder() / "bag.json");
  EXPECT_FALSE(json::parse(bag).contains("3")) << "the bag file is written when an item is used up";
  run.Click("BagWindow/CloseBtn");
  EXPECT_EQ(run.LastingWindows(), std::vector<std::string>{"FightPanel"});
}

TEST(ShopsInLevelTest, TimedPropsFromTheBagShowTheirBarsOnTheHudForTheirTimeAndThenEnd) {
  GameRun run({{"CharacterData.json", Profile()},
               {"UnlockSkillIDic.json", R"({"3": true})"},
               {"bag.json", R"({"1": 500, "10": 1, "21": 1, "22": 1})"}},
              GameRun::Pictures::taken);
  ASSERT_NO_FATAL_FAILURE(run.ToThePrepareWindow());
  ASSERT_NO_FATAL_FAILURE(run.StartTheLevel());
  const std::string skillCost = "FightPanel/InitiativeSkillBtn/InitiativeSkillConsumptionTxt";
  ASSERT_EQ(run.TextAt(skillCost), "3");
  const auto bars = [&run] {
    const std::vector<std::string> children = run.Children("FightPanel");
    return std::count(children.begin(), children.end(), "TimingBar");
  };
  ASSERT_EQ(bars(), 0);

  run.Click("FightPanel/BagBtn");
  ASSERT_NO_FATAL_FAILURE(run.TakeFromTheBag(21));
  EXPECT_EQ(run.Attack(), 60) << "虎威符 doubles the attack of 30";
  ASSERT_NO_FATAL_FAILURE(run.TakeFromTheBag(22));
  EXPECT_EQ(run.TextAt(skillCost), "0") << "醉仙酿: the skill costs nothing";
  run.Click("BagWindow/CloseBtn");
  EXPECT_EQ(bars(), 2);
  // The first bar is the dagger's (cinnabar), in the first slot; the liquor's is 15 units below.
  const json dagger = run.Ok("inspect Canvas/UIManager/FightPanel/TimingBar");
  EXPECT_EQ(dagger["components"][0]["fields"]["anchoredPosition"]["y"], -120.0);
  run.Screenshot("timing-bars");

  run.Click("FightPanel/InitiativeSkillBtn");
  run.Ok("step frames 30");
  EXPECT_EQ(run.TextAt("FightPanel/ZhenQiCountTxt"), "气：10 / 10") << "released without cost";
  const auto fill = [&run] {
    return run.Ok("inspect Canvas/UIManager/FightPanel/TimingBar/Fill")["components"][0]["fields"]["anchorMax"]["x"]
        .get<float>();
  };
  run.Ok("step seconds 10");
  EXPECT_NEAR(fill(), 2.0f / 3.0f, 0.02f) << "the dagger's bar shrinks with its 30 s";
  run.Ok("step seconds 5");
  EXPECT_EQ(bars(), 1) << "the liquor's 15 s are over";
  EXPECT_EQ(run.TextAt(skillCost), "3") << "the skill has its cost back";
  EXPECT_EQ(run.Attack(), 60);
  run.Ok("step seconds 15.5");
  EXPECT_EQ(bars(), 0);
  EXPECT_EQ(run.Attack(), 30) << "the dagger's 30 s are over";
}

TEST(ShopsInLevelTest, TheSmithysWorkIsWhatTheWeaponsStrikeWithInTheNextLevel) {
  // Weapon 10 forged to 28 and weapon 11 at 35, with iron for two upgrades of any size.
  const GameRun::Files save = {{"CharacterData.json", Profile()},
                               {"bag.json", R"({"1": 500, "2": 700, "10": 1, "11": 1})"},
                               {"Knife1WeaponData.json", R"({"ID": 10, "power": 28})"},
                               {"Knife2WeaponData.json", R"({"ID": 11, "power": 35})"}};
  // A seed whose level selection offers the smithy.
  std::unique_ptr<GameRun> run;
  std::string bar;
  for (int seed = 1; seed <= 12 && bar.empty(); ++seed) {
    run = std::make_unique<GameRun>(save);
    run->Ok("seed " + std::to_string(seed));
    run->Click("PrepareSelectLevelWindow/SelectLevelBtn");
    for (const std::string b : {"Bar1", "Bar2"})
      if (run->TextAt("SelectLevelWindow/" + b + "/" + b + "ShopSeal/" + b + "Shop") == "铁匠铺") bar = b;
  }
  ASSERT_FALSE(bar.empty()) << "no seed gave a bar with the smithy";
  run->Click("SelectLevelWindow/" + bar);
  ASSERT_EQ(run->Windows(), std::vector<std::string>{"SmithyWindow"});

  const std::string goods = "SmithyWindow/GoodsPanel/ItemParent/";
  const std::string power = "SmithyWindow/WeaponPanel/AttackTxt";
  int points = 0;
  // Buys the first upgrade for the weapon worked on; true when the power passed a multiple of 10.
  const auto upgrade = [&](int from) {
    run->Click(goods + "ItemToggle");
    const std::string tip = run->TextAt("SmithyWindow/GoodsPanel/TipBox/ItemTipText");
    const int gain = std::stoi(tip.substr(std::string("增加").size()));
    run->Click("SmithyWindow/BuyBtn");
    EXPECT_EQ(run->TextAt(power), "攻击力：" + std::to_string(from + gain));
    const bool point = from / 10 < (from + gain) / 10;
    const std::vector<std::string> open = run->Windows();
    EXPECT_EQ(std::count(open.begin(), open.end(), "MessageTip"), point ? 1 : 0) << from << " + " << gain;
    if (point) {
      EXPECT_EQ(run->TextAt("MessageTip/Panel/MessageText"), "获得1技能点");
      run->Click("MessageTip/Panel/EnterBtn");
      ++points;
    }
    return from + gain;
  };
  EXPECT_EQ(run->TextAt(power), "攻击力：28");
  const int power10 = upgrade(28);
  EXPECT_EQ(points, 1) << "28 and any upgrade pass 30";
  // The weapon list: weapon 11 becomes the one worked on.
  run->Click("SmithyWindow/ChangeWeaponBtn");
  EXPECT_EQ(run->Children("SmithyWindow/GoodsPanel/ItemParent")[1], "Weapon11");
  run->Click(goods + "Weapon11");
  run->Click("SmithyWindow/BuyBtn");
  EXPECT_EQ(run->TextAt(power), "攻击力：35");
  run->Click("SmithyWindow/ChangeWeaponBtn");
  const int power11 = upgrade(35);
  run->Click("SmithyWindow/CloseBtn");
  run->Click("PrepareWindow/SkillBtn");
  EXPECT_EQ(run->TextAt("SkillPointWindow/SkillPointCountText"), "技能点：" + std::to_string(points));
  run->Click("SkillPointWindow/CloseButton");

  ASSERT_NO_FATAL_FAILURE(run->StartTheLevel());
  EXPECT_EQ(run->Attack(), 10 + power10) << "the level's player holds weapon 10 as forged";
  run->Click("FightPanel/BagBtn");
  ASSERT_NO_FATAL_FAILURE(run->TakeFromTheBag(11));
  EXPECT_EQ(run->Attack(), 10 + power11) << "weapon 11 as forged";
  ASSERT_NO_FATAL_FAILURE(run->TakeFromTheBag(10));
  EXPECT_EQ(run->Attack(), 10 + power10) << "and back";
}

TEST(ShopsInLevelTest, AScreenshotOfTheLevelAfterOneOfThePrepareWindowDrawsTheHudsTextsWhereTheyBelong) {
  // The prepare window's texts fill the glyph atlas so far that the level's floating names grow it
  // while the level's first picture is drawn: that picture must be the one drawn again at once.
  GameRun run({}, GameRun::Pictures::taken);
  ASSERT_NO_FATAL_FAILURE(run.ToThePrepareWindow());
  run.Screenshot("prepare");
  ASSERT_NO_FATAL_FAILURE(run.StartTheLevel());
  const Picture first = Load(run.Screenshot("level-first"));
  const Picture again = Load(run.Screenshot("level-again"));
  ASSERT_GT(first.width, 0);
  EXPECT_TRUE(first == again) << "two pictures of one frame differ";
}

}  // namespace
}  // namespace qf::test
