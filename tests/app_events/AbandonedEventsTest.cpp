// An event left unfinished pays nothing and leaves nothing on the bus: each fight event and the
// raid, played part of the way (the level runs, its people meet the player), then the level given
// up for another; the bus then holds exactly the listeners of a level that never had the event.

#include <string>
#include <vector>

#include "tests/app_events/EventDriver.h"

namespace qf::test {
namespace {

class AbandonedEventsTest : public EventDriverTest {};

TEST_F(AbandonedEventsTest, AnUnfinishedEventPaysNothingAndLeavesNoListenerOnTheBus) {
  Start("0");
  Ok("step frames 3");
  const nlohmann::json plainLevel = Bus();

  for (const std::string kind :
       {"ShanZeiElite", "FightOvermatch", "ChasePlayer", "protectVillage", "DespoiTtreasury"}) {
    SCOPED_TRACE(kind);
    Start("0 " + kind, 11);
    Ok("step seconds 1");
    // Its neutral character meets the player, so that the event listens to more than at first.
    for (const nlohmann::json& c : PeopleOf(kind)) {
      if (c["camp"] == "neutrality") Warp(std::to_string(c["id"].get<std::uint64_t>()));
    }
    Ok("step seconds 4");
    EXPECT_NE(Bus(), plainLevel) << "the event listens while the level runs";

    Start("0");
    Ok("step frames 3");
    EXPECT_EQ(Bus(), plainLevel) << "the same level without the event holds the same listeners";
    EXPECT_EQ(LogCount(kind + "获得任务奖励"), 0);
  }
}

}  // namespace
}  // namespace qf::test
