// Enemies fighting the player in a level of the real game, through the automation protocol: an
// enemy that sees him finds him, runs at him, circles and strikes; an archer's arrow parried by a
// block pressed on the HUD's 挡 at the right moment flies back and hurts the archer.

#include <set>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "tests/support/driver/DriverClient.h"

namespace qf::test {
namespace {

constexpr int kRun = 2;
constexpr int kAttack = 3;
constexpr int kSpecialAttack = 16;
constexpr int kWalkAround = 19;
const std::string kBlockBtn = "Canvas/UIManager/FightPanel/BlockBtn";  // 挡

class EnemyFightDriverTest : public ::testing::Test {
 protected:
  EnemyFightDriverTest() : game({"--seed", "7"}) {
    // The title is up before a level starts, as a player would find it.
    for (int frame = 0; frame < 120 && !TitleIsOpen(); ++frame) Ok("step frames 1");
  }
  bool TitleIsOpen() {
    const nlohmann::json open = Ok("windows");
    for (const auto& w : open["windows"])
      if (w == "StartWindow") return true;
    return false;
  }
  ~EnemyFightDriverTest() override { game.Quit(); }

  nlohmann::json Ok(const std::string& request) {
    nlohmann::json reply = game.Request(request);
    EXPECT_TRUE(reply.value("ok", false)) << request << ": " << reply.dump();
    return reply;
  }
  nlohmann::json Character(std::uint64_t id) {
    const nlohmann::json level = Ok("characters");
    for (const auto& c : level["characters"])
      if (c["id"] == id) return c;
    return nullptr;
  }
  nlohmann::json Player() {
    const nlohmann::json level = Ok("characters");
    for (const auto& c : level["characters"])
      if (c["camp"] == "myself") return c;
    return nullptr;
  }
  // The first living enemy of one of the templates on a land; null when the level has none.
  nlohmann::json EnemyOf(const std::set<std::string>& templates) {
    const nlohmann::json level = Ok("characters");
    for (const auto& c : level["characters"])
      if (c["camp"] == "enemy" && templates.count(c["name"].get<std::string>()) && !c["dead"].get<bool>()) return c;
    return nullptr;
  }
  // Starts levels on the lands in turn, after that many wins, until one has such an enemy.
  nlohmann::json LevelWith(const std::set<std::string>& templates, int wins = 0) {
    for (int land = 0; land < 10; ++land) {
      Ok("level " + std::to_string(land) + " " + std::to_string(wins));
      Ok("step seconds 0.5");
      if (nlohmann::json e = EnemyOf(templates); !e.is_null()) return e;
    }
    return nullptr;
  }
  // The enemy `distance` in front of the player (along +z from him), turned to face him.
  void FaceThePlayer(std::uint64_t enemy, float distance) {
    const nlohmann::json p = Player()["position"];
    Ok("place " + std::to_string(enemy) + " " + std::to_string(p[0].get<float>()) + " " +
       std::to_string(p[2].get<float>() + distance) + " 180");
  }

  DriverClient game;
};

TEST_F(EnemyFightDriverTest, AnEnemyThatSeesThePlayerFindsHimChasesCirclesAndHits) {
  const nlohmann::json enemy = LevelWith({"Enemy_1", "Enemy_2", "Enemy_3", "Enemy_5"});
  ASSERT_TRUE(enemy.is_object());
  const std::uint64_t id = enemy["id"].get<std::uint64_t>();
  EXPECT_FALSE(enemy["detected"].get<bool>()) << "it has not seen him yet";
  FaceThePlayer(id, 7.0f);
  const float hp = Player()["hp"].get<float>();
  std::set<int> states;
  bool detected = false, hit = false;
  for (int tick = 0; tick < 400 && !(hit && states.count(kWalkAround) && states.count(kRun)); ++tick) {
    Ok("step frames 6");
    const nlohmann::json e = Character(id);
    ASSERT_TRUE(e.is_object());
    detected = detected || e["detected"].get<bool>();
    states.insert(e["state"].get<int>());
    hit = hit || Player()["hp"].get<float>() < hp;
  }
  EXPECT_TRUE(detected) << "it found the player";
  EXPECT_TRUE(states.count(kRun)) << "it ran at him";
  EXPECT_TRUE(states.count(kWalkAround)) << "it circled him";
  EXPECT_TRUE(states.count(kAttack) || states.count(kSpecialAttack)) << "it attacked";
  EXPECT_TRUE(hit) << "and hurt him";
}

TEST_F(EnemyFightDriverTest, AnArrowParriedByAPerfectBlockFliesBackAndHurtsTheArcher) {
  const nlohmann::json archer = LevelWith({"Enemy_4"}, 6);  // archers come after a few wins
  ASSERT_TRUE(archer.is_object()) << "no land has an archer";
  const std::uint64_t id = archer["id"].get<std::uint64_t>();
  FaceThePlayer(id, 10.0f);
  const float archerHp = archer["hp"].get<float>();
  // Blocks pressed again and again: an arrow that meets the first moments of a block is parried.
  bool hurt = false;
  for (int block = 0; block < 200 && !hurt; ++block) {
    Ok("press " + kBlockBtn);
    Ok("step frames 8");
    Ok("release " + kBlockBtn);
    Ok("step frames 6");
    hurt = Character(id)["hp"].get<float>() < archerHp;
  }
  // The player only blocked: nothing but a parried arrow can have hurt the archer ten units away.
  EXPECT_TRUE(hurt) << "the archer was hurt by its own arrow";
}

TEST_F(EnemyFightDriverTest, PlaceRefusesWhatItCannotDo) {
  Ok("level 0 0");
  const std::string id = std::to_string(Player()["id"].get<std::uint64_t>());
  struct Case {
    std::string request;
    std::string error;
  };
  for (const Case& c :
       {Case{"place", "usage: place ID X Z YAW"}, Case{"place " + id + " 1 2", "usage: place ID X Z YAW"},
        Case{"place " + id + " 1 two 3", "usage: place ID X Z YAW (finite numbers)"},
        Case{"place " + id + " nan 2 3", "usage: place ID X Z YAW (finite numbers)"},
        Case{"place 4 1 2 3", "there is no character with id 4"}}) {
    SCOPED_TRACE(c.request);
    const nlohmann::json reply = game.Request(c.request);
    EXPECT_FALSE(reply.value("ok", true));
    EXPECT_EQ(reply.value("error", ""), c.error);
  }
  const nlohmann::json placed = Ok("place " + id + " 100 -80 90");
  EXPECT_NEAR(placed["character"]["position"][0].get<float>(), 100.0f, 1e-3f);
  EXPECT_NEAR(placed["character"]["position"][2].get<float>(), -80.0f, 1e-3f);
}

}  // namespace
}  // namespace qf::test
