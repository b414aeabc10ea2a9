// The battle HUD's minimap in a level with two events, in the real game: the markers of the
// events' teams, the fanatic's marker hidden while he is, shown once the village head has asked
// for help; and the HUD drawn through the driver's screenshot with the event markers on the map.

#include <stb_image.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/app_events/EventDriver.h"

namespace qf::test {
namespace {

constexpr const char* kMap = "Canvas/UIManager/FightPanel/MiniMapObj/Map/";

class EventMiniMapTest : public EventDriverTest {
 protected:
  EventMiniMapTest() : EventDriverTest({"--seed", "7"}, /*draws=*/true) {}

  bool MarkerShown(const std::string& marker) {
    const nlohmann::json found = game.Request("find " + std::string(kMap) + marker);
    return found.value("ok", false) && found["activeSelf"].get<bool>();
  }
};

TEST_F(EventMiniMapTest, TheEventsTeamsHaveMarkersAndTheHiddenFanaticsMarkerShowsWhenHeDoes) {
  Start("0 DespoiTtreasury FightOvermatch");
  Ok("step frames 3");
  const std::vector<nlohmann::json> raid = PeopleOf("DespoiTtreasury");
  const std::vector<nlohmann::json> fight = PeopleOf("FightOvermatch");
  const nlohmann::json guards = Only(raid, "camp", "enemy");
  const nlohmann::json fighter = Only(fight, "camp", "enemy");
  const std::string guardsMarker = "EnemyTeam" + std::to_string(guards["team"].get<int>());
  const std::string fighterMarker = "EnemyTeam" + std::to_string(fighter["team"].get<int>());
  EXPECT_TRUE(MarkerShown(guardsMarker));
  EXPECT_FALSE(MarkerShown(fighterMarker)) << "hidden like the fighter";
  EXPECT_TRUE(MarkerShown("0")) << "the passer-by's team";
  EXPECT_TRUE(MarkerShown("1")) << "the village head's team";

  const std::filesystem::path file = game.dataFolder() / "minimap-two-events.png";
  ASSERT_TRUE(Ok("screenshot " + file.string())["ok"].get<bool>());
  int width = 0, height = 0, channels = 0;
  unsigned char* pixels = stbi_load(file.string().c_str(), &width, &height, &channels, 4);
  ASSERT_NE(pixels, nullptr) << file;
  // The event teams' markers are pure blue; the only such pixels of the HUD are on the minimap,
  // in the top-right corner.
  int blueOnMap = 0, blueElsewhere = 0;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const unsigned char* p =
          pixels + (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4;
      if (!(p[0] < 40 && p[1] < 40 && p[2] > 200)) continue;
      (x > width - 240 && y < 240 ? blueOnMap : blueElsewhere) += 1;
    }
  }
  stbi_image_free(pixels);
  EXPECT_GT(blueOnMap, 10) << "the event markers are drawn on the minimap";
  EXPECT_LT(blueElsewhere, blueOnMap);

  const nlohmann::json head = Only(fight, "camp", "neutrality");
  Warp(std::to_string(head["id"].get<std::uint64_t>()));
  Ok("step seconds 1");
  EXPECT_TRUE(MarkerShown(fighterMarker)) << "shown with the fighter once the village head has asked";
}

}  // namespace
}  // namespace qf::test
