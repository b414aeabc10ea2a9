// A level asked for with chosen events and kind through the driver: the kinds are made in the
// order asked, and a level asked for before the title has opened is not covered by it later, so
// the battle HUD's controls answer a finger.

#include <string>

#include "tests/app_events/EventDriver.h"

namespace qf::test {
namespace {

class LevelStartRequestTest : public EventDriverTest {};

TEST_F(LevelStartRequestTest, ALevelAskedForAtOnceWithEventsIsTheOnlyThingOnScreen) {
  const nlohmann::json started = Ok("level 3 2 foundState ChasePlayer DespoiTtreasury");
  EXPECT_EQ(started["events"], 2);
  EXPECT_EQ(EventKinds(), nlohmann::json::array({"ChasePlayer", "DespoiTtreasury"}));
  EXPECT_EQ(started["wins"], 2);
  Ok("step seconds 1");
  EXPECT_EQ(Ok("windows")["windows"], nlohmann::json::array({"FightPanel", "DialogWindow"}))
      << "the commander speaks; no title over the level";
  EXPECT_TRUE(Ok("press FightPanel/VerticalChangAn")["ok"].get<bool>());
  Ok("release FightPanel/VerticalChangAn");
  bool levelPart = false;
  for (const nlohmann::json& part : Ok("hash verbose")["parts"].get<std::vector<nlohmann::json>>()) {
    if (part["name"] == "level") {
      levelPart = true;
      EXPECT_EQ(part["value"]["type"], 1) << "a founding level";
    }
  }
  EXPECT_TRUE(levelPart);
}

}  // namespace
}  // namespace qf::test
