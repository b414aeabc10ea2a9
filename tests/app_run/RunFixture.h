#pragma once
// Whole runs of the real game from its title screen, through the automation protocol: a finger on
// the windows' buttons, the keyboard or a gamepad, and the driver's hit tool (a blow of sword
// energy resolved by the victim's own hit resolution) for the fighting.

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "tests/support/driver/DriverClient.h"

namespace qf::test {

inline constexpr const char* kWindows = "Canvas/UIManager/";

// What a saved profile holds; written into the data folder before the game's first frame.
struct SavedProfile {
  int winCount = 0;
  bool isIndependent = false;
  float hp = 100.0f;
  const char* lands = "{}";  // MapUniformityDic.json
};

class RunFixture : public ::testing::Test {
 protected:
  RunFixture() { game.emplace(std::vector<std::string>{"--seed", "7"}); }
  ~RunFixture() override { EXPECT_EQ(game->Quit(), 0); }
  // Ends the game and starts it again, a new process with a fresh data folder.
  void Restart() {
    EXPECT_EQ(game->Quit(), 0);
    game.reset();
    game.emplace(std::vector<std::string>{"--seed", "7"});
  }

  nlohmann::json Ok(const std::string& request) {
    nlohmann::json reply = game->Request(request);
    EXPECT_TRUE(reply.value("ok", false)) << request << " -> " << reply.dump();
    return reply;
  }
  // The game's first frames; a profile written before them is there when the title looks for it.
  void Boot() { Ok("step frames 10"); }
  void WriteProfile(const SavedProfile& p) {
    const nlohmann::json profile = {{"name", "侠客"},
                                    {"mixHP", 100.0},
                                    {"HP", p.hp},
                                    {"attack", 12},
                                    {"defense", 2},
                                    {"weaponsID", 10},
                                    {"winCount", p.winCount},
                                    {"isIndependent", p.isIndependent},
                                    {"skillPoints", 1},
                                    {"ZhenQiMix", 10},
                                    {"ResurgenceChangeCount", 1},
                                    {"alreadyResurgenceCount", 0},
                                    {"ownedPropDic", nlohmann::json::object()},
                                    {"unlockSkillIDic", nlohmann::json::object()},
                                    {"mapUniformityDic", nullptr},
                                    {"bag", {{"1", 2400}, {"2", 30}, {"10", 1}}}};
    std::ofstream(SaveFile("CharacterData.json")) << profile.dump();
    std::ofstream(SaveFile("bag.json")) << R"({"1": 2400, "2": 30, "10": 1})";
    std::ofstream(SaveFile("MapUniformityDic.json")) << p.lands;
  }

  void Click(const std::string& path) {
    Ok("click " + std::string(kWindows) + path);
    Ok("step frames 2");
  }
  // A key or pad button pressed and let go (a frame each), then a frame for the windows' set-up.
  void Tap(const std::string& device, const std::string& name) {
    Ok(device + " down " + name);
    Ok(device + " up " + name);
    Ok("step frames 1");
  }
  std::vector<std::string> Windows() { return Ok("windows")["windows"].get<std::vector<std::string>>(); }
  // The windows without the notices that go by themselves (item tips, the names of people met,
  // the scrolling report, timed dialog lines).
  std::vector<std::string> LastingWindows() {
    static const std::set<std::string> notices = {"GetItemTip", "CharacterGetWindow", "ScrollReportWindow",
                                                  "DialogWindow"};
    std::vector<std::string> lasting;
    for (const std::string& w : Windows())
      if (!notices.contains(w)) lasting.push_back(w);
    return lasting;
  }
  std::string TextAt(const std::string& path) {
    const nlohmann::json reply = Ok("inspect " + std::string(kWindows) + path);
    for (const auto& c : reply["components"])
      if (c["type"] == "Text") return c["fields"]["text"].get<std::string>();
    ADD_FAILURE() << path << " has no text";
    return {};
  }
  bool ActiveSelf(const std::string& path) {
    return Ok("find " + std::string(kWindows) + path)["activeSelf"].get<bool>();
  }
  std::filesystem::path SaveFile(const char* name) const { return game->dataFolder() / name; }

  // The listeners on the bus, per event (a part of the state hash).
  nlohmann::json BusListeners() {
    const nlohmann::json hash = Ok("hash verbose");
    for (const auto& part : hash["parts"])
      if (part["name"] == "bus") return part["value"];
    ADD_FAILURE() << "the state hash has no part 'bus'";
    return nullptr;
  }

  nlohmann::json Level() { return Ok("characters"); }
  std::uint64_t IdOf(const nlohmann::json& level, const std::string& camp, const std::string& kind = "") {
    for (const auto& c : level["characters"])
      if (c["camp"] == camp && (kind.empty() || c.value("kind", "") == kind)) return c["id"].get<std::uint64_t>();
    ADD_FAILURE() << "no " << camp << " " << kind << " in the level";
    return 0;
  }
  nlohmann::json CharacterWithId(std::uint64_t id) {
    const nlohmann::json level = Level();
    for (const auto& c : level["characters"])
      if (c["id"] == id) return c;
    return nullptr;
  }

  // The shop the bar opened is closed, and the level starts from the prepare window.
  void CloseTheShopAndStart() {
    const std::vector<std::string> shop = Windows();
    ASSERT_EQ(shop.size(), 1u);
    ASSERT_TRUE(shop[0] == "InnWindow" || shop[0] == "SmithyWindow") << shop[0];
    Click(shop[0] + "/CloseBtn");
    ASSERT_EQ(Windows(), std::vector<std::string>{"PrepareWindow"});
    Click("PrepareWindow/StartGameBtn");
    // A rescue's people may speak while the level loads; their lines go by themselves.
    ASSERT_EQ(LastingWindows(), std::vector<std::string>{"FightPanel"});
  }

  // Rounds of one blow at every enemy still standing until all have died, the boss last, as a
  // fighter who clears the field before the leader would. An enemy knocked to 0 loses its balance
  // and dies in its own time; one that got up again takes another blow. Returns the kind of every
  // enemy seen on the way by its id (the dead are taken away after a while).
  std::map<std::uint64_t, std::string> KillEveryEnemy() {
    std::map<std::uint64_t, std::string> seen;
    for (int round = 0; round < 20; ++round) {
      std::vector<std::uint64_t> standing;
      bool othersStand = false;
      const nlohmann::json level = Level();
      for (const auto& c : level["characters"]) {
        if (c["camp"] != "enemy") continue;
        seen[c["id"].get<std::uint64_t>()] = c.value("kind", "");
        if (c["dead"].get<bool>() || c["state"] == 5) continue;
        othersStand = othersStand || c.value("kind", "") != "boss";
        standing.push_back(c["id"].get<std::uint64_t>());
      }
      if (standing.empty()) return seen;
      for (std::uint64_t id : standing) {
        if (othersStand && seen[id] == "boss") continue;
        const nlohmann::json hit = Ok("hit " + std::to_string(id));
        EXPECT_TRUE(hit["landed"].get<bool>()) << hit.dump();
      }
      Ok("step seconds 0.4");
    }
    ADD_FAILURE() << "enemies still stand after twenty rounds of blows";
    return seen;
  }

  // Blows of a character of the level at the player until the death window opens.
  void StrikeThePlayerDown(std::uint64_t attacker) {
    const std::uint64_t player = IdOf(Level(), "myself");
    for (int blow = 0; blow < 20; ++blow) {
      EXPECT_TRUE(Ok("hit " + std::to_string(player) + " " + std::to_string(attacker))["landed"].get<bool>());
      Ok("step seconds 0.5");
      const std::vector<std::string> open = Windows();
      if (std::find(open.begin(), open.end(), "PlayerDeadWindow") != open.end()) return;
    }
    FAIL() << "the player did not fall";
  }

  std::optional<DriverClient> game;
};

}  // namespace qf::test
