// A level of the real game started directly and fought through the automation protocol: the
// characters it loads with their statistics by wins, the boss's team killed by the game's own hit
// resolution, the merit and drops that brings, and the victory settlement a second after the
// boss died.

#include <fstream>
#include <map>
#include <set>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "tests/support/driver/DriverClient.h"

namespace qf::test {
namespace {

// An unset or empty variable falls back to a path relative to the working directory, so the tests
// then have to run from the folder that holds data.
std::filesystem::path SourceData() {
  if (const char* env = std::getenv("QINGFENG_RESOURCES"); env && *env) return env;
  return "data";
}

// Item id -> count of every choice of a drop table.
std::map<int, int> DropChoices(const std::string& table) {
  // AwardIDs and counts are parallel arrays: entry i of one belongs to entry i of the other. An id
  // listed twice keeps its last count. A file that cannot be opened makes parse throw, which fails
  // the test.
  std::ifstream in(SourceData() / ("Json/" + table + ".json"));
  const nlohmann::json j = nlohmann::json::parse(in);
  std::map<int, int> choices;
  for (std::size_t i = 0; i < j["AwardIDs"].size(); ++i)
    choices[j["AwardIDs"][i].get<int>()] = j["counts"][i].get<int>();
  return choices;
}

class LevelDriverTest : public ::testing::Test {
 protected:
  LevelDriverTest() : game({"--seed", "7"}) {}
  ~LevelDriverTest() override { game.Quit(); }

  // A refused request is recorded as a failure but does not stop the test, and the reply is
  // returned all the same. A reply without "ok" counts as refused.
  nlohmann::json Ok(const std::string& request) {
    nlohmann::json reply = game.Request(request);
    EXPECT_TRUE(reply.value("ok", false)) << request << ": " << reply.dump();
    return reply;
  }
  nlohmann::json Characters() { return Ok("characters"); }
  static std::vector<nlohmann::json> Of(const nlohmann::json& level, const std::string& kind) {
    std::vector<nlohmann::json> out;
    for (const auto& c : level["characters"])
      if (c.value("kind", "") == kind) out.push_back(c);
    return out;
  }
  // Asks the game anew on each call, so the values are current. An unknown id gives a JSON null,
  // which callers can tell by is_object().
  nlohmann::json CharacterWithId(std::uint64_t id) {
    const nlohmann::json level = Characters();
    for (const auto& c : level["characters"])
      if (c["id"] == id) return c;
    return nullptr;
  }
  bool Windows(const std::string& window) {
    const nlohmann::json open = Ok("windows");
    for (const auto& w : open["windows"])
      if (w == window) return true;
    return false;
  }
  // Blows of the player's sword energy until the character has died (its death state ran).
  void KillWithHits(std::uint64_t id) {
    // At most 12 turns of 0.4 seconds, 4.8 seconds of game time in all. ASSERT_TRUE and FAIL leave
    // only this function; the calling test goes on.
    for (int blow = 0; blow < 12; ++blow) {
      const nlohmann::json c = CharacterWithId(id);
      ASSERT_TRUE(c.is_object()) << "character " << id << " is gone";
      if (c["dead"].get<bool>()) return;
      // A character can have no hit points left and not be dead yet; it is then given time to
      // reach its death state instead of another blow.
      if (c["hp"].get<float>() > 0.0f) {
        const nlohmann::json hit = Ok("hit " + std::to_string(id));
        EXPECT_TRUE(hit["landed"].get<bool>()) << hit.dump();
      }
      Ok("step seconds 0.4");
    }
    FAIL() << "character " << id << " did not die";
  }

  DriverClient game;
};

TEST_F(LevelDriverTest, EnemiesAreLoadedWithTheStatisticsOfTheirKindByWins) {
  struct Kind {
    const char* name;
    int hp[3];  // at 0, 19 and 20 wins
    int attack[3];
    int defense[3];
  };
  // The columns follow from the wins. Hit points grow by 3, 4, 7 and 8 a win in the order of the
  // rows, attack by 1, 1, 2 and 2, and defense by half a point rounded down. A boss at 19 wins has
  // 64 + 19 * 8 = 216 hit points, 10 + 19 * 2 = 48 attack and 19 / 2 = 9 defense.
  const Kind kinds[] = {{"normal", {8, 65, 68}, {5, 24, 25}, {0, 9, 10}},
                        {"captain", {16, 92, 96}, {6, 25, 26}, {0, 9, 10}},
                        {"character", {40, 173, 180}, {8, 46, 48}, {0, 9, 10}},
                        {"boss", {64, 216, 224}, {10, 48, 50}, {0, 9, 10}}};
  // Entry w belongs to column w of the tables above. The odd 19 shows that defense is rounded
  // down, since 19 and 20 wins would otherwise not give 9 and 10.
  const int wins[] = {0, 19, 20};
  for (int w = 0; w < 3; ++w) {
    SCOPED_TRACE(wins[w]);
    // All three levels start in the same game process, so the checks for one player and one boss
    // also show that nobody is left over from the level before.
    const nlohmann::json started = Ok("level 3 " + std::to_string(wins[w]));
    EXPECT_EQ(started["land"], 3);
    EXPECT_EQ(started["wins"], wins[w]);
    Ok("step frames 2");
    const nlohmann::json level = Characters();
    int players = 0;
    for (const auto& c : level["characters"]) players += c["camp"] == "myself";
    EXPECT_EQ(players, 1);
    EXPECT_EQ(Of(level, "boss").size(), 1u);
    EXPECT_EQ(Of(level, "boss")[0]["team"], 0) << "the boss's team is team 0";
    for (const Kind& k : kinds) {
      const std::vector<nlohmann::json> of = Of(level, k.name);
      ASSERT_FALSE(of.empty()) << k.name;
      for (const auto& c : of) {
        EXPECT_EQ(c["hp"].get<float>(), k.hp[w]) << k.name;
        EXPECT_EQ(c["maxHp"].get<float>(), k.hp[w]) << k.name;
        EXPECT_EQ(c["attack"], k.attack[w]) << k.name;
        EXPECT_EQ(c["defense"], k.defense[w]) << k.name;
      }
    }
  }
}

TEST_F(LevelDriverTest, KillingTheBossesTeamEarnsMeritAndDropsAndWinsTheLevelOneSecondLater) {
  Ok("level 0 0");
  Ok("step seconds 1");
  const nlohmann::json level = Characters();
  const std::vector<nlohmann::json> named = Of(level, "character");
  ASSERT_GE(named.size(), 3u);
  // The named characters first (their drops are the richer table), then the boss's team: the boss.
  int merit = 0;
  for (const auto& c : named) {
    KillWithHits(c["id"].get<std::uint64_t>());
    // Three named characters, the least the test accepts, make 720 merit; the boss's 300 below
    // would bring that to 1020.
    merit += 240;
  }
  const nlohmann::json afterNamed = Characters();
  EXPECT_EQ(afterNamed["contribution"], merit);
  EXPECT_EQ(afterNamed["kills"], static_cast<int>(named.size()));
  // Killing the named characters alone must not win the level.
  EXPECT_FALSE(Windows("ClearingWindow"));

  const std::uint64_t boss = Of(level, "boss")[0]["id"].get<std::uint64_t>();
  ASSERT_TRUE(Ok("hit " + std::to_string(boss))["landed"].get<bool>());
  bool dead = false;
  // Steps single frames instead of using KillWithHits, whose steps of 0.4 seconds would blur the
  // moment of death from which the settlement's delay is measured. 600 frames are ten seconds.
  for (int frame = 0; frame < 600 && !dead; ++frame) {
    const nlohmann::json c = CharacterWithId(boss);
    // Strikes again only every 30th frame, at frames 29, 59 and so on, and not while the boss is
    // in state 5 or out of hit points.
    if (c["hp"].get<float>() > 0.0f && c["state"] != 5 && frame % 30 == 29) Ok("hit " + std::to_string(boss));
    dead = c["dead"].get<bool>();
    // No frame passes once death is seen, so the waiting time below starts from there.
    if (!dead) Ok("step frames 1");
  }
  ASSERT_TRUE(dead) << "the boss died";
  const nlohmann::json won = Characters();
  merit += 300;
  EXPECT_EQ(won["contribution"], merit);
  EXPECT_EQ(won["bosses"], 0);
  EXPECT_EQ(won["killed"].back(), "boss");
  EXPECT_EQ(won["kills"], static_cast<int>(named.size()) + 1);
  // Every item the level gave came from the drop table of bosses and named characters, as counted.
  const std::map<int, int> choices = DropChoices("popUpAwardData1");
  ASSERT_FALSE(won["items"].empty()) << "four rich drops in a row gave nothing";
  for (const auto& item : won["items"]) {
    const auto it = choices.find(item["id"].get<int>());
    ASSERT_NE(it, choices.end()) << item.dump();
    // The count has to equal that of a single choice, so an entry that added up two drops would
    // fail.
    EXPECT_EQ(item["count"], it->second) << item.dump();
  }
  const nlohmann::json lines = Ok("log")["lines"];
  bool bossKilled = false;
  for (const auto& l : lines) bossKilled = bossKilled || l["text"] == "Boss被击杀从Boss列表中移除 bossCount: 0";
  EXPECT_TRUE(bossKilled) << "killed reached the game manager";

  Ok("step seconds 0.9");
  EXPECT_FALSE(Windows("ClearingWindow"));
  // 0.9 + 0.15 = 1.05 seconds since the death was seen: the two checks close in on the one second
  // from both sides.
  Ok("step seconds 0.15");
  EXPECT_TRUE(Windows("ClearingWindow")) << "the settlement opens a second after the boss died";
  // The request itself still succeeds with an empty list, unlike the "there is no level" that it
  // gets before the first level.
  EXPECT_FALSE(Ok("characters")["characters"].size()) << "the level was cleaned up";
}

TEST_F(LevelDriverTest, RequestsAboutLevelsRefuseWhatTheyCannotDo) {
  // These run before any level is started, which the answers to "warp 12", "hit 12" and
  // "characters" depend on. "warp 1 101" and "hit 1 2 3" get the usage text although there is no
  // player either, so arguments are checked first.
  const std::pair<const char*, const char*> cases[] = {
      {"level", "usage: level LAND [WINS] [TYPE] [EVENT ...]"},
      {"level 10", "usage: level LAND [WINS] [TYPE] [EVENT ...] (LAND 0 to 9)"},
      {"level 2 -1", "usage: level LAND [WINS] [TYPE] [EVENT ...] (WINS 0 to 1000)"},
      {"level x", "usage: level LAND [WINS] [TYPE] [EVENT ...] (LAND 0 to 9)"},
      {"level 2 none", "usage: level LAND [WINS] [TYPE] [EVENT ...] (WINS 0 to 1000)"},
      {"level 2 0 SaveDog Flying", "there is no in-level event 'Flying' to start"},
      {"level 2 GetProp", "there is no in-level event 'GetProp' to start"},
      {"level 2 0 ShanZeiElite foundState", "there is no in-level event 'foundState' to start"},
      {"warp", "usage: warp ID|PATH [DISTANCE [front]] (DISTANCE 0 to 100)"},
      {"warp 1 101", "usage: warp ID|PATH [DISTANCE [front]] (DISTANCE 0 to 100)"},
      {"warp 1 2 behind", "usage: warp ID|PATH [DISTANCE [front]] (DISTANCE 0 to 100)"},
      {"warp 12", "there is no player to move"},
      {"hit", "usage: hit ID [ATTACKER]"},
      {"hit 1 2 3", "usage: hit ID [ATTACKER]"},
      {"hit 12", "there is no player to strike with"},
      {"characters", "there is no level"},
  };
  for (const auto& [request, error] : cases) {
    const nlohmann::json reply = game.Request(request);
    // The default is true here, the reverse of Ok(), so a reply without "ok" fails this check too.
    EXPECT_FALSE(reply.value("ok", true)) << request;
    EXPECT_EQ(reply.value("error", ""), error) << request;
  }
  // With a level and its player in place, the same requests get past the check for a player and on
  // to looking up their target.
  Ok("level 1");
  const nlohmann::json reply = game.Request("hit 1");
  EXPECT_EQ(reply.value("error", ""), "there is no character with id 1");
  EXPECT_EQ(game.Request("warp 1").value("error", ""), "there is no character with id 1");
  EXPECT_EQ(game.Request("warp Map/Nowhere").value("error", ""), "no such object 'Map/Nowhere'");
  const nlohmann::json level = Characters();
  std::uint64_t playerId = 0;
  for (const auto& c : level["characters"])
    if (c["camp"] == "myself") playerId = c["id"].get<std::uint64_t>();
  // 0 means that no character of the player's camp was found; the requests below would then be
  // about the wrong id.
  ASSERT_NE(playerId, 0u);
  const std::string me = std::to_string(playerId);
  EXPECT_EQ(game.Request("hit " + me + " " + me).value("error", ""), "a character cannot strike itself");
  // The target exists this time and the attacker does not, so the second id is looked up as well.
  EXPECT_EQ(game.Request("hit " + me + " 1").value("error", ""), "there is no character with id 1");
}

}  // namespace
}  // namespace qf::test
