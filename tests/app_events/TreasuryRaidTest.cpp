// The treasury raid in a seeded level of the real game, played through the driver: the building on
// a cell of a door colour with its guards before the door, the passer-by met first, the captain's
// death opening the door and paying the raid once, the boxes inside paying when the player's
// sword strikes them through the battle HUD's attack control, and nothing when he only walks in.

#include <cmath>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "tests/app_events/EventDriver.h"

namespace qf::test {
namespace {

using Lines = std::vector<std::string>;

constexpr const char* kTreasury = "Map/Treasury";
constexpr const char* kAttack = "FightPanel/VerticalChangAn";

class TreasuryRaidTest : public EventDriverTest {
 protected:
  // The centre of the cell in front of the treasury's door: the door faces north (+z) before the
  // building turns by its yaw.
  glm::vec3 CellBeforeTheDoor() {
    const nlohmann::json t = Ok(std::string("find ") + kTreasury)["transform"];
    const float yaw = glm::radians(t["eulerAngles"]["y"].get<float>());
    const glm::vec3 centre(t["position"]["x"].get<float>(), 0.0f, t["position"]["z"].get<float>());
    return centre + glm::vec3(std::sin(yaw), 0.0f, std::cos(yaw)) * kCell;
  }
  // One slash with the HUD's attack control, held for a few frames.
  void Slash() {
    Ok(std::string("press ") + kAttack);
    Ok("step frames 3");
    Ok(std::string("release ") + kAttack);
    Ok("step seconds 1.2");
  }
  static std::string Box(int n) { return std::string(kTreasury) + "/TreasureBox" + std::to_string(n); }
};

TEST_F(TreasuryRaidTest, ThePasserbyMetFirstTheCaptainsDeathOpensTheDoorAndPaysTheRaidOnce) {
  Start("0 DespoiTtreasury");
  ASSERT_TRUE(Exists(kTreasury));
  ASSERT_TRUE(Exists(std::string(kTreasury) + "/Door"));
  const std::vector<nlohmann::json> people = PeopleOf("DespoiTtreasury");
  ASSERT_EQ(people.size(), 2u) << "of the guards only the captain belongs to the event, and the passer-by";
  const nlohmann::json captain = Only(people, "camp", "enemy");
  const nlohmann::json passerby = Only(people, "camp", "neutrality");
  EXPECT_EQ(captain["kind"], "character");
  EXPECT_EQ(passerby["name"], "Passerby");
  const glm::vec3 guardsCell = CellBeforeTheDoor();
  for (const nlohmann::json& c : Characters()) {
    if (c["camp"] != "enemy" || c["team"] != captain["team"]) continue;
    const nlohmann::json& p = c["position"];
    EXPECT_LT(std::hypot(p[0].get<float>() - guardsCell.x, p[2].get<float>() - guardsCell.z), kCell * 0.5f)
        << "the guards stand on the cell before the door";
  }

  Warp(std::to_string(passerby["id"].get<std::uint64_t>()));
  Watch(2.0f);
  EXPECT_EQ(lines, (Lines{"喂那边的那个，前面有个宝库，要不要大干一场"}));

  Kill(captain["id"].get<std::uint64_t>());
  const int meritAtDeath = Contribution();
  Ok("step frames 2");
  EXPECT_FALSE(Exists(std::string(kTreasury) + "/Door")) << "the captain's death opens the door";
  Watch(6.0f);
  EXPECT_EQ(lines, (Lines{"喂那边的那个，前面有个宝库，要不要大干一场", "啊，失守了~", "干得不错嘛"}));
  EXPECT_EQ(Contribution() - meritAtDeath, 300);
  Watch(2.0f);
  EXPECT_EQ(LogCount("DespoiTtreasury获得任务奖励"), 1);
}

TEST_F(TreasuryRaidTest, EveryBoxPaysOnceWhenTheSwordStrikesItAndNothingWhenThePlayerWalksIntoIt) {
  Start("0 DespoiTtreasury");
  Kill(Only(PeopleOf("DespoiTtreasury"), "camp", "enemy")["id"].get<std::uint64_t>());
  Watch(6.0f);
  EXPECT_TRUE(lines.empty()) << "the passer-by was never met: the raid says nothing";
  EXPECT_EQ(LogCount("DespoiTtreasury获得任务奖励"), 0) << "and pays nothing";
  EXPECT_FALSE(Exists(std::string(kTreasury) + "/Door")) << "the door opens all the same";

  Warp(kTreasury, "0");
  Ok("step seconds 1");
  Warp(Box(3), "0.3");
  Ok("step seconds 1");
  EXPECT_TRUE(Exists(Box(3))) << "walking into a box pays nothing";
  EXPECT_EQ(WindowCount("GetItemTip"), 0);

  for (int box : {1, 2}) {
    Warp(kTreasury, "0");
    Ok("step frames 2");
    Warp(Box(box), "1.3");
    Ok("step frames 2");
    Slash();
    EXPECT_FALSE(Exists(Box(box))) << "box " << box << " is emptied by the blow";
    EXPECT_EQ(WindowCount("GetItemTip"), box) << "each box pays its own award";
  }
  for (int box = 3; box <= 8; ++box) EXPECT_TRUE(Exists(Box(box))) << "box " << box << " was not struck";
}

}  // namespace
}  // namespace qf::test
