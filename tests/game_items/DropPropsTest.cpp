// The golden dagger raises the drops of bosses and treasure carriers; the treasure map adds a team
// of treasure carriers to the level's population, whose members drop treasure when they die.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>

#include "game/core/DropTreasuresEvent.h"
#include "game/hud/MiniMap.h"
#include "game/items/GoldDagger.h"
#include "game/items/TreasureInformation.h"
#include "tests/game_items/LevelFixture.h"

namespace game::test {
namespace {

// Puts props into use and checks them through the events they listen to. A drop travels as a
// pointer to an AwardInfo, which the golden dagger changes in place before it is paid. The
// treasure map first adds its team when the level is populated, then reacts to sightings, hits,
// deaths and the minimap being ready. It therefore has to be in use before Populate runs, and
// CleanSence ends it together with the level.
struct DropCase {
  int dropped;
  int paid;
};

class GoldDaggerTest : public LevelFixture, public ::testing::WithParamInterface<DropCase> {};

TEST_P(GoldDaggerTest, RaisesAManualToItsTopTierAndReportsEveryDrop) {
  UseProp("GoldDagger");
  AwardInfo drop{GetParam().dropped, 1};
  EventCenter::Broadcast<AwardInfo*>(EventName::dropTreasures, &drop);
  EXPECT_EQ(drop.id, GetParam().paid);
  EXPECT_EQ(drop.count, 1);
  EXPECT_EQ(ReportsOf("金匕首发动，提高道具品质"), 1u);
}

// Within 15 to 17, 18 to 20 and 24 to 26 an item becomes the highest of its group, so 15 and 16
// both give 17. Items 17, 21 and 3 keep their id but are still reported.
INSTANTIATE_TEST_SUITE_P(Drops, GoldDaggerTest,
                         ::testing::Values(DropCase{15, 17}, DropCase{16, 17}, DropCase{17, 17}, DropCase{18, 20},
                                           DropCase{19, 20}, DropCase{24, 26}, DropCase{25, 26}, DropCase{21, 21},
                                           DropCase{3, 3}),
                         [](const auto& info) { return "Item" + std::to_string(info.param.dropped); });

class TreasureInformationTest : public LevelFixture {
 protected:
  explicit TreasureInformationTest(bool withPlayer = true) : LevelFixture(withPlayer) {}
  std::vector<LevelCharacterIData> Populate() {
    return gm().CreateLevelCharacterIData(GM::ResourcesJsonToObj<MapData>(PathData::mapDatas[0]));
  }
};

TEST_F(TreasureInformationTest, AddsATeamOfOneToThreeNamedCharactersOnACellOfItsOwn) {
  std::set<int> sizes;
  // Each round is a level of its own, ended by CleanSence. Twelve rounds give the set a chance to
  // collect all three team sizes, which the last check demands.
  for (int level = 0; level < 12; ++level) {
    const std::shared_ptr<TreasureInformation> map = UseProp<TreasureInformation>("TreasureInformation");
    const std::vector<LevelCharacterIData> characters = Populate();
    // An assertion that ends the test, because teamid is used as an index into the team list on
    // the next line.
    ASSERT_GE(map->teamid, 1) << "team 0 is the boss's";
    const CharacterTeamData& team = gm().enemyTeamDataList.at(static_cast<size_t>(map->teamid));
    EXPECT_EQ(team.teamID, map->teamid);
    EXPECT_EQ(team.grid0, map->grid);
    int members = 0;
    for (const LevelCharacterIData& c : characters) {
      if (c.characterCamp != CharacterCamp::enemy || c.teamID != map->teamid) continue;
      ++members;
      EXPECT_EQ(c.characterKind, CharacterKind::character);
      // The id must equal the character's index in the list, found here by pointer difference.
      // That works only because the loop takes references; a copy would have an unrelated address.
      EXPECT_EQ(c.id, static_cast<int>(&c - characters.data()));
      // Rows of the grid run towards negative z, so z is negated before comparing: cell (2, 3)
      // lies at x = 2 and z = -3 cell lengths.
      EXPECT_LT(glm::distance(glm::vec2(c.position.x, -c.position.z), map->grid * gm().mapGridLength),
                gm().mapGridLength)
          << "on the team's cell";
    }
    EXPECT_EQ(members, team.enemyCount);
    EXPECT_GE(members, 1);
    EXPECT_LE(members, 3);
    sizes.insert(members);
    for (const CharacterTeamData& other : gm().enemyTeamDataList) {
      if (other.teamID != map->teamid && other.teamID != 0) {
        EXPECT_NE(other.grid0, map->grid) << "a cell of its own";
      }
    }
    // Five listeners are held before the level is populated; the one for the population is gone
    // afterwards.
    EXPECT_EQ(map->heldListenerCount(), 4u) << "the population is heard once";
    gm().CleanSence();
  }
  EXPECT_EQ(sizes.size(), 3u) << "teams of one, two and three";
}

TEST_F(TreasureInformationTest, EachMemberDropsItsTreasureRaisedByAGoldenDaggerWhenItDies) {
  UseProp("GoldDagger");
  const std::shared_ptr<TreasureInformation> map = UseProp<TreasureInformation>("TreasureInformation");
  Populate();
  // Replaces the award table with a single certain entry, so the drop no longer depends on chance:
  // item 16, which the dagger turns into 17.
  map->awardData = AwardData{90, {16}, {1.0}, {1}, 0, 0};  // every carrier drops the middle attack manual
  Character* carrier = MakeEnemy(CharacterCamp::enemy, map->teamid);
  Character* bandit = MakeEnemy(CharacterCamp::enemy, map->teamid + 1);
  bandit->SendDeadEvent();
  EXPECT_TRUE(seen.tips.empty()) << "only the treasure team carries treasure";
  carrier->SendDeadEvent();
  ASSERT_EQ(seen.tips.size(), 1u);
  EXPECT_EQ(seen.tips[0], (AwardInfo{17, 1})) << "the golden dagger raised the drop before it was paid";
  EXPECT_EQ(ReportsOf("金匕首发动，提高道具品质"), 1u);
  EXPECT_EQ(ReportsOf("击败藏宝敌人"), 1u);
  MakeEnemy(CharacterCamp::enemy, map->teamid)->SendDeadEvent();
  EXPECT_EQ(seen.tips.size(), 2u) << "every member drops once";
}

TEST_F(TreasureInformationTest, TheFirstCarrierToSeeThePlayerIsReported) {
  const std::shared_ptr<TreasureInformation> map = UseProp<TreasureInformation>("TreasureInformation");
  Populate();
  Character* bandit = MakeEnemy(CharacterCamp::enemy, map->teamid + 1);
  // A sighting by another team must neither be reported nor use up the single report kept for the
  // first carrier.
  EventCenter::Broadcast<Character*>(EventName::discoveredPlayer, bandit);
  EXPECT_EQ(ReportsOf("发现携带宝物的敌人"), 0u);
  Character* carrier = MakeEnemy(CharacterCamp::enemy, map->teamid);
  EventCenter::Broadcast<Character*>(EventName::discoveredPlayer, carrier);
  EventCenter::Broadcast<Character*>(EventName::discoveredPlayer, carrier);
  EXPECT_EQ(ReportsOf("发现携带宝物的敌人"), 1u);
}

// The level populated before its HUD opens, as a level start does it: the minimap shows the team.
class TreasureMarkerTest : public TreasureInformationTest {
 protected:
  // The order matters: the prop must be listening and its team must exist before MakeLevelPlayer
  // opens the HUD, or the minimap's ready event would find no team to mark. The minimap pointer is
  // taken only after that.
  TreasureMarkerTest() : TreasureInformationTest(false) {
    map = UseProp<TreasureInformation>("TreasureInformation");
    gm().mapData = GM::ResourcesJsonToObj<MapData>(PathData::mapDatas[0]);
    Populate();
    MakeLevelPlayer();
    miniMap = panel->MiniMap.get();
  }
  int Pulses() {
    qf::Image* marker = miniMap ? miniMap->MarkerOf(map->teamid, CharacterCamp::enemy) : nullptr;
    // -1 keeps a missing minimap or marker apart from a marker that has no pulse yet.
    if (!marker) return -1;
    int pulses = 0;
    for (qf::Transform* child : marker->transform().children()) pulses += child->gameObject()->name == "Flicker";
    return pulses;
  }
  // A character of a team standing `cells` columns off the treasure team.
  Character* OfTeamApart(int team, float cells) {
    // Moves the whole team's cell and not the character, so nearness is measured between the cells
    // of the teams.
    gm().enemyTeamDataList.at(static_cast<size_t>(team)).grid0 = map->grid + glm::vec2(cells, 0.0f);
    return MakeEnemy(CharacterCamp::enemy, team);
  }
  std::shared_ptr<TreasureInformation> map;
  MiniMap* miniMap = nullptr;
};

TEST_F(TreasureMarkerTest, TheTeamsMarkerPulsesWhenTheMinimapIsReadyAndTheFirstNearbyTeamIsHit) {
  ASSERT_NE(miniMap, nullptr);
  EXPECT_EQ(Pulses(), 1) << "the minimap announced itself";
  EXPECT_EQ(ReportsOf("发现携带宝物的敌人"), 1u);
  // Picks a team that is neither the treasure team nor team 0, the boss's.
  const int other = map->teamid == 1 ? 2 : 1;
  EventCenter::Broadcast<Character*>(EventName::hurt, OfTeamApart(other, 4.0f));
  EXPECT_EQ(Pulses(), 1) << "four cells off is not near";
  // Three cells off counts as near. The hit from four cells off did not use up the one pulse that
  // a nearby hit may add.
  EventCenter::Broadcast<Character*>(EventName::hurt, OfTeamApart(other, 3.0f));
  EXPECT_EQ(Pulses(), 2);
  EventCenter::Broadcast<Character*>(EventName::hurt, OfTeamApart(other, 1.0f));
  EXPECT_EQ(Pulses(), 2) << "only the first";
  // A sighting adds its own pulse and report, separate from those given when the minimap became
  // ready, which makes three pulses and two reports.
  EventCenter::Broadcast<Character*>(EventName::discoveredPlayer, MakeEnemy(CharacterCamp::enemy, map->teamid));
  EXPECT_EQ(Pulses(), 3);
  EXPECT_EQ(ReportsOf("发现携带宝物的敌人"), 2u);
}

TEST_F(TreasureInformationTest, EndingItRemovesEveryListenerItStillHolds) {
  const std::shared_ptr<TreasureInformation> map = UseProp<TreasureInformation>("TreasureInformation");
  EXPECT_EQ(map->heldListenerCount(), 5u);
  gm().CleanSence();
  EXPECT_EQ(map->heldListenerCount(), 0u);
  // Asks the event centre itself, so a listener that left the prop's own count but stayed
  // registered would still be found.
  EXPECT_FALSE(EventCenter::HasEntry(EventName::createLevelCharacterIData));
  EXPECT_FALSE(EventCenter::HasEntry(EventName::discoveredPlayer));
  EXPECT_FALSE(EventCenter::HasEntry(EventName::MiniMapInitFinish));
}

}  // namespace
}  // namespace game::test
