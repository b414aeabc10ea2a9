#pragma once
// A seeded level of the real game with chosen in-level events, played through the automation
// protocol: the events' people by the kind they carry, the dialog lines as the dialog window shows
// them, kills by the game's own hit resolution, the log's award lines and the bus's listeners.

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "tests/support/driver/DriverClient.h"

namespace qf::test {

class EventDriverTest : public ::testing::Test {
 protected:
  static constexpr const char* kDialogText = "Canvas/UIManager/DialogWindow/Panel/DialogText";
  // The side of a cell in world units.
  static constexpr float kCell = 15.0f;

  explicit EventDriverTest(std::vector<std::string> arguments = {"--seed", "7"}, bool draws = false)
      : game(std::move(arguments), draws) {}
  ~EventDriverTest() override { game.Quit(); }

  nlohmann::json Ok(const std::string& request) {
    nlohmann::json reply = game.Request(request);
    EXPECT_TRUE(reply.value("ok", false)) << request << ": " << reply.dump();
    return reply;
  }

  // A level of land 3 begun with the seed, as `level` takes it ("0 ChasePlayer"); the first is
  // asked for before the title has opened.
  nlohmann::json Start(const std::string& levelArguments, int seed = 7) {
    Ok("seed " + std::to_string(seed));
    nlohmann::json started = Ok("level 3 " + levelArguments);
    TakeLog();
    return started;
  }

  std::vector<nlohmann::json> Characters() {
    const nlohmann::json reply = Ok("characters");
    return {reply["characters"].begin(), reply["characters"].end()};
  }
  int Contribution() { return Ok("characters")["contribution"].get<int>(); }
  // The kinds of the level's in-level events, in their order.
  nlohmann::json EventKinds() {
    const nlohmann::json reply = Ok("characters");
    nlohmann::json kinds = nlohmann::json::array();
    for (const nlohmann::json& event : reply["events"]) kinds.push_back(event["kind"]);
    return kinds;
  }
  nlohmann::json Character(std::uint64_t id) {
    for (const nlohmann::json& c : Characters())
      if (c["id"] == id) return c;
    return nullptr;
  }
  // The characters of an in-level event kind, in the order the level made them.
  std::vector<nlohmann::json> PeopleOf(const std::string& kind) {
    std::vector<nlohmann::json> people;
    for (const nlohmann::json& c : Characters())
      if (c.value("event", "") == kind) people.push_back(c);
    return people;
  }
  static nlohmann::json Only(const std::vector<nlohmann::json>& people, const std::string& field,
                             const std::string& value) {
    for (const nlohmann::json& c : people)
      if (c.value(field, "") == value) return c;
    ADD_FAILURE() << "nobody with " << field << " " << value;
    return nlohmann::json::object();
  }
  static float GroundDistance(const nlohmann::json& a, const nlohmann::json& b) {
    return std::hypot(a[0].get<float>() - b[0].get<float>(), a[2].get<float>() - b[2].get<float>());
  }
  nlohmann::json Player() {
    for (const nlohmann::json& c : Characters())
      if (c["camp"] == "myself") return c;
    return nullptr;
  }

  // The dialog line on screen, or empty.
  std::string DialogText() {
    const nlohmann::json reply = game.Request(std::string("inspect ") + kDialogText);
    if (!reply.value("ok", false)) return {};
    for (const nlohmann::json& c : reply["components"])
      if (c["type"] == "Text") return c["fields"].value("text", "");
    return {};
  }
  // Steps `seconds` of game time in quarters, noting each new line the dialog window shows.
  void Watch(float seconds) {
    for (int quarter = 0; quarter < static_cast<int>(seconds * 4.0f); ++quarter) {
      NoteLine();
      Ok("step seconds 0.25");
    }
    NoteLine();
  }
  void NoteLine() {
    const std::string text = DialogText();
    if (!text.empty() && (lines.empty() || lines.back() != text)) lines.push_back(text);
  }
  // Blows of the player's sword energy until the character has died, noting the lines shown.
  void Kill(std::uint64_t id) {
    for (int blow = 0; blow < 16; ++blow) {
      const nlohmann::json c = Character(id);
      ASSERT_TRUE(c.is_object()) << "character " << id << " is gone";
      if (c["dead"].get<bool>()) return;
      if (c["hp"].get<float>() > 0.0f) Ok("hit " + std::to_string(id));
      NoteLine();
      Ok("step seconds 0.4");
    }
    FAIL() << "character " << id << " did not die";
  }
  void Warp(const std::string& target, const std::string& how = "") {
    Ok("warp " + target + (how.empty() ? "" : " " + how));
  }

  // The log lines written since the last call, kept.
  void TakeLog() {
    const nlohmann::json reply = Ok("log");
    for (const nlohmann::json& line : reply["lines"]) log.push_back(line["text"].get<std::string>());
  }
  int LogCount(const std::string& text) {
    TakeLog();
    return static_cast<int>(std::count(log.begin(), log.end(), text));
  }
  // How many listeners each bus event has, as the state hash names them.
  nlohmann::json Bus() {
    const nlohmann::json reply = Ok("hash verbose");
    for (const nlohmann::json& part : reply["parts"])
      if (part["name"] == "bus") return part["value"];
    ADD_FAILURE() << "the state hash has no bus part";
    return nullptr;
  }
  bool WindowOpen(const std::string& window) {
    const nlohmann::json reply = Ok("windows");
    for (const nlohmann::json& w : reply["windows"])
      if (w == window) return true;
    return false;
  }
  int WindowCount(const std::string& window) {
    int n = 0;
    const nlohmann::json reply = Ok("windows");
    for (const nlohmann::json& w : reply["windows"]) n += w == window ? 1 : 0;
    return n;
  }
  bool Exists(const std::string& path) { return game.Request("find " + path).value("ok", false); }

  DriverClient game;
  std::vector<std::string> lines;  // the dialog lines seen, in order
  std::vector<std::string> log;
};

}  // namespace qf::test
