// The sparring ground of the real game, played through the automation protocol: the player's
// attacks, combo, charge, perfect and held blocks, dodges and their gauge, the detect counter,
// executions and the skill's missing inner energy, each by pressing the battle HUD's controls the
// way a finger does.

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/driver/DriverClient.h"

namespace qf::test {
namespace {

// Character states as the game numbers them.
enum State : int {
  kIdle = 1,
  kAttack = 3,
  kHurt = 4,
  kDead = 5,
  kBlock = 6,
  kDodge = 7,
  kCharge = 8,
  kFlick = 10,
  kUnBalance = 11,
  kInvincible = 12,
  kSpecialAttack = 16,
  kBeDetect = 17,
  kDetect = 18,
  kExecuted = 25,
  kPerfectBlock = 27,
};

const std::string kPanel = "Canvas/UIManager/FightPanel/";
const std::string kSlash = kPanel + "VerticalChangAn";  // 斩
const std::string kBlockBtn = kPanel + "BlockBtn";      // 挡
const std::string kDodgeBtn = kPanel + "DodgeBtn";      // 闪
const std::string kSkillBtn = kPanel + "InitiativeSkillBtn";
const std::string kEnemy = "Enemy/Enemy1";
const std::string kPlayer = "Player";

class SparringTest : public ::testing::Test {
 protected:
  SparringTest() : game({"--test-scene", "--seed", "3"}) {}
  ~SparringTest() override { game.Quit(); }

  nlohmann::json Ok(const std::string& request) {
    nlohmann::json reply = game.Request(request);
    EXPECT_TRUE(reply.value("ok", false)) << request << ": " << reply.dump();
    return reply;
  }
  void Frames(int n) { Ok("step frames " + std::to_string(n)); }

  // A registered field of a fighter's character component.
  nlohmann::json Field(const std::string& path, const std::string& name) {
    const nlohmann::json reply = game.Request("inspect " + path);
    if (!reply.value("ok", false)) return nullptr;
    const std::string component = path == kPlayer ? "PlayerO" : "EnemyO";
    for (const auto& c : reply["components"])
      if (c["type"] == component) return c["fields"].value(name, nlohmann::json());
    return nullptr;
  }
  int StateOf(const std::string& path) {
    const nlohmann::json s = Field(path, "characterState");
    return s.is_number() ? s.get<int>() : -1;
  }
  float Number(const std::string& path, const std::string& name) {
    const nlohmann::json v = Field(path, name);
    return v.is_number() ? v.get<float>() : NAN;
  }
  float Distance() {
    const nlohmann::json a = game.Request("find " + kPlayer);
    const nlohmann::json b = game.Request("find " + kEnemy);
    if (!a.value("ok", false) || !b.value("ok", false)) return INFINITY;
    const auto& p = a["transform"]["position"];
    const auto& q = b["transform"]["position"];
    return std::hypot(p["x"].get<float>() - q["x"].get<float>(), p["z"].get<float>() - q["z"].get<float>());
  }
  // Steps frame by frame until the condition holds; false when it never did.
  bool Until(const std::function<bool()>& condition, int frames = 1800) {
    for (int i = 0; i < frames; ++i) {
      if (condition()) return true;
      Frames(1);
    }
    return condition();
  }
  // Waits for the enemy to begin one of the states (not to be in it already).
  bool NextEnemyMove(const std::vector<int>& states, int frames = 3600) {
    auto in = [&] {
      const int s = StateOf(kEnemy);
      return std::find(states.begin(), states.end(), s) != states.end();
    };
    if (!Until([&] { return !in(); }, frames)) return false;
    return Until(in, frames);
  }
  // Every state the fighters pass through in the next frames, in order (repeats dropped).
  std::vector<std::pair<int, int>> Watch(int frames) {
    std::vector<std::pair<int, int>> seen;
    for (int i = 0; i < frames; ++i) {
      Frames(1);
      const std::pair<int, int> now{StateOf(kPlayer), StateOf(kEnemy)};
      if (seen.empty() || seen.back() != now) seen.push_back(now);
    }
    return seen;
  }
  static bool Saw(const std::vector<std::pair<int, int>>& seen, int player, int enemy) {
    for (const auto& [p, e] : seen)
      if ((player < 0 || p == player) && (enemy < 0 || e == enemy)) return true;
    return false;
  }
  std::vector<std::string> Log() {
    std::vector<std::string> lines;
    const nlohmann::json reply = game.Request("log");
    for (const auto& l : reply["lines"]) lines.push_back(l["text"].get<std::string>());
    return lines;
  }
  static size_t Count(const std::vector<std::string>& lines, const std::string& text) {
    return static_cast<size_t>(std::count(lines.begin(), lines.end(), text));
  }
  // The enemy has come within reach and stands idle.
  void WaitForTheEnemyInReach() {
    ASSERT_TRUE(Until([&] { return Distance() < 2.2f && StateOf(kEnemy) == kIdle; })) << "the enemy never came close";
  }
  void Tap(const std::string& control) { Ok("click " + control); }
  std::string TextOf(const std::string& path) {
    const nlohmann::json reply = game.Request("inspect " + path);
    for (const auto& c : reply.value("components", nlohmann::json::array()))
      if (c["type"] == "Text") return c["fields"].value("text", std::string());
    return {};
  }

  DriverClient game;
};

TEST_F(SparringTest, ATapOfTheSlashStartsAnAttackThatLandsOnTheEnemyInReach) {
  WaitForTheEnemyInReach();
  const float hp = Number(kEnemy, "HP");
  Tap(kSlash);
  EXPECT_EQ(StateOf(kPlayer), kAttack);
  Frames(30);
  EXPECT_FLOAT_EQ(Number(kEnemy, "HP"), hp - 250.0f) << "one blow of the test player's 250 attack";
  EXPECT_EQ(StateOf(kPlayer), kAttack) << "the swing is still recovering";
}

TEST_F(SparringTest, ThreeTimedTapsChainThreeComboSteps) {
  WaitForTheEnemyInReach();
  const float hp = Number(kEnemy, "HP");
  Log();
  for (int step = 0; step < 3; ++step) {
    Tap(kSlash);
    Frames(22);
  }
  Frames(40);
  const std::vector<std::string> lines = Log();
  EXPECT_EQ(Count(lines, "执行了转蓄力方法"), 3u) << "each combo step passes its charge point";
  // 斩 1 and 2 strike with 1.0, the third with 1.3.
  EXPECT_FLOAT_EQ(Number(kEnemy, "HP"), hp - 250.0f - 250.0f - 325.0f);
}

TEST_F(SparringTest, HoldingPastTheChargePointChargesAndTheStageFollowsTheHold) {
  WaitForTheEnemyInReach();
  Log();
  Ok("press " + kSlash);
  Frames(20);
  EXPECT_EQ(StateOf(kPlayer), kCharge);
  Frames(55);  // the charge's single stage of 0.8 s completes while held
  Ok("release " + kSlash);
  const std::vector<std::string> lines = Log();
  EXPECT_EQ(Count(lines, "蓄力阶段：1"), 1u);
  EXPECT_EQ(Count(lines, "蓄力阶段：0"), 0u);
}

TEST_F(SparringTest, ReleasingBeforeTheChargePointOnlyAttacks) {
  WaitForTheEnemyInReach();
  Log();
  Ok("press " + kSlash);
  Frames(3);
  Ok("release " + kSlash);
  const std::vector<std::pair<int, int>> seen = Watch(45);
  EXPECT_FALSE(Saw(seen, kCharge, -1));
  EXPECT_EQ(Count(Log(), "执行了转蓄力方法"), 1u) << "the charge point passed, nothing held";
}

TEST_F(SparringTest, ABlockPressedJustBeforeTheBlowIsAPerfectBlockThatFlicksTheAttacker) {
  ASSERT_TRUE(NextEnemyMove({kAttack}));
  Frames(22);  // the blow lands about 0.6 s into the attack
  const float hp = Number(kPlayer, "HP");
  Ok("press " + kBlockBtn);
  const std::vector<std::pair<int, int>> seen = Watch(24);
  Ok("release " + kBlockBtn);
  EXPECT_TRUE(Saw(seen, kPerfectBlock, -1));
  EXPECT_TRUE(Saw(seen, -1, kFlick)) << "the parried enemy recoils";
  EXPECT_FLOAT_EQ(Number(kPlayer, "HP"), hp);
  EXPECT_FLOAT_EQ(Number(kEnemy, "balance"), 250.0f) << "a parry unsettles the attacker by the player's attack";
}

TEST_F(SparringTest, ABlockHeldFromTheStartOnlyWithstands) {
  ASSERT_TRUE(NextEnemyMove({kAttack}));
  const float hp = Number(kPlayer, "HP");
  Ok("press " + kBlockBtn);
  const std::vector<std::pair<int, int>> seen = Watch(60);
  Ok("release " + kBlockBtn);
  EXPECT_FALSE(Saw(seen, kPerfectBlock, -1));
  EXPECT_FALSE(Saw(seen, kHurt, -1));
  EXPECT_FALSE(Saw(seen, -1, kFlick));
  EXPECT_FLOAT_EQ(Number(kPlayer, "HP"), hp) << "the blow was withstood";
  // The withstood blow weighs on the player by the enemy's attack (20), and restarts the delay
  // before the balance drains, so at least that much is there a moment later.
  EXPECT_GE(Number(kPlayer, "balance"), 19.9f);
}

TEST_F(SparringTest, ThreeDodgesEmptyTheGaugeAndAFourthWaitsForItToRecover) {
  Frames(10);
  for (int i = 0; i < 3; ++i) {
    Tap(kDodgeBtn);
    EXPECT_EQ(StateOf(kPlayer), kDodge) << "dodge " << i + 1;
    Frames(4);
  }
  const float empty = Number(kPlayer, "dodgeEvergyCurrent");
  EXPECT_LT(empty, 1.0f);
  Frames(30);  // the third dodge is over
  ASSERT_NE(StateOf(kPlayer), kDodge);
  Tap(kDodgeBtn);
  EXPECT_NE(StateOf(kPlayer), kDodge) << "not a full unit of energy";
  ASSERT_TRUE(Until([&] { return Number(kPlayer, "dodgeEvergyCurrent") >= 1.0f; }, 120));
  Tap(kDodgeBtn);
  EXPECT_EQ(StateOf(kPlayer), kDodge) << "one unit recovered";
  const nlohmann::json gauge = game.Request("find " + kPanel + "DodgeGauge/DodgeEvergyImg");
  EXPECT_TRUE(gauge.value("activeInHierarchy", false)) << "the gauge shows after a dodge";
}

TEST_F(SparringTest, ADodgeIntoAThrustSeesItThroughWithTheDetectCounter) {
  ASSERT_TRUE(NextEnemyMove({kSpecialAttack})) << "the enemy never thrust";
  const float hp = Number(kEnemy, "HP");
  Frames(30);
  Tap(kDodgeBtn);
  const std::vector<std::pair<int, int>> seen = Watch(50);
  EXPECT_TRUE(Saw(seen, kDetect, kBeDetect)) << "the player counters while the enemy is seen through";
  EXPECT_LT(Number(kEnemy, "HP"), hp) << "the counter lands";
}

TEST_F(SparringTest, AnUnbalancedEnemyInReachIsExecutedAndDies) {
  // Each perfect block unsettles the enemy by the player's attack without costing it hit points,
  // and its counter adds its blow: the balance fills faster than the hit points fall. A perfect
  // block parries the thrust too.
  bool unbalanced = false;
  for (int exchange = 0; exchange < 10 && !unbalanced; ++exchange) {
    ASSERT_TRUE(NextEnemyMove({kAttack, kSpecialAttack, kUnBalance}));
    const int move = StateOf(kEnemy);
    if (move == kUnBalance) {
      unbalanced = true;
      break;
    }
    Frames(move == kSpecialAttack ? 48 : 22);  // just before the thrust or the blow lands
    Ok("press " + kBlockBtn);
    Frames(20);
    Ok("release " + kBlockBtn);
    unbalanced = StateOf(kEnemy) == kUnBalance;
    // The counter, while it cannot kill (an execution wants the enemy standing).
    if (StateOf(kEnemy) == kFlick && Number(kEnemy, "HP") > 600.0f) Tap(kSlash);
  }
  ASSERT_TRUE(unbalanced) << "the enemy never lost its balance";
  const float hp = Number(kEnemy, "HP");
  ASSERT_GT(hp, 0.0f);
  ASSERT_LT(Distance(), 2.75f);
  Tap(kSlash);
  const std::vector<std::pair<int, int>> seen = Watch(115);  // the body is taken away 2 s after death
  EXPECT_TRUE(Saw(seen, kInvincible, -1)) << "the attack became an execution";
  EXPECT_TRUE(Saw(seen, -1, kDead));
  EXPECT_FLOAT_EQ(Number(kEnemy, "HP"), 0.0f) << "executed whatever its " << hp << " hit points";
}

TEST_F(SparringTest, TheSkillWithTooLittleInnerEnergyShakesTheButton) {
  WaitForTheEnemyInReach();
  Log();
  Tap(kSkillBtn);  // 4 of 4: released
  Frames(70);
  EXPECT_FLOAT_EQ(Number(kPlayer, "ZhenQi"), 1.0f);
  EXPECT_EQ(TextOf(kPanel + "ZhenQiCountTxt"), "气：1 / 10");
  Tap(kSkillBtn);  // 1 of 3: the button shakes
  const std::vector<std::string> lines = Log();
  EXPECT_EQ(Count(lines, " 真气不足"), 1u);
  EXPECT_EQ(Count(lines, "dwSequence.IsActive(): false"), 1u);
  EXPECT_FLOAT_EQ(Number(kPlayer, "ZhenQi"), 1.0f) << "nothing is consumed";
}

TEST_F(SparringTest, TheSparringGroundShowsThePlayerTheEnemyAndTheBattleHud) {
  WaitForTheEnemyInReach();
  const nlohmann::json windows = Ok("windows");
  EXPECT_EQ(windows["windows"], nlohmann::json::array({"FightPanel"}));
  const std::string file = (game.dataFolder() / "sparring.png").string();
  const nlohmann::json shot = game.Request("screenshot " + file);
  ASSERT_TRUE(shot.value("ok", false)) << shot.dump();
  EXPECT_GT(std::filesystem::file_size(file), 20000u);
}

}  // namespace
}  // namespace qf::test
