// The fight events in seeded levels of the real game, played through the driver: who each puts
// into the level, the lines it speaks in order as the player meets its people, the kill that ends
// it, and its award paid exactly once; the founding level's band and the state it founds.

#include <string>
#include <vector>

#include "tests/app_events/EventDriver.h"

namespace qf::test {
namespace {

using Lines = std::vector<std::string>;

// The tests play a seeded level through the driver: the event's people are picked out of the
// character list, the player is warped to them, and game time is stepped while the dialog window
// is polled. Watch and Kill both add to the fixture's list of lines, skipping a line equal to the
// last one noted, so a comparison with the whole list covers the conversation so far. GoogleTest
// builds a new fixture, and with it a new game, for each test, so no lines, log or merit carry
// over. Character ids are taken at the start and used for the later warps, blows and look-ups.
class FightEventsTest : public EventDriverTest {};

TEST_F(FightEventsTest, TheEliteBandsFirstGateGuardCallsOutTheCaptainThreatensAndHisDeathPaysOnce) {
  Start("0 ShanZeiElite");
  const std::vector<nlohmann::json> people = PeopleOf("ShanZeiElite");
  std::vector<nlohmann::json> guards;
  // The kind "captain" marks the guards at the gates here; the band's own captain is the one of
  // kind "character", which the next look-up relies on.
  for (const nlohmann::json& c : people)
    if (c["kind"] == "captain") guards.push_back(c);
  const nlohmann::json captain = Only(people, "kind", "character");
  ASSERT_GE(guards.size(), 2u);
  EXPECT_EQ(guards.size() % 2, 0u) << "two guards at every gate";
  // This leaves no room for a third sort of person: with four guards, the event must have exactly
  // five people.
  EXPECT_EQ(people.size(), guards.size() + 1) << "of the band only its captain belongs to the event";
  for (const nlohmann::json& c : Characters()) {
    // The rest of the band does not carry the event's kind, so PeopleOf cannot find them; they are
    // known by sharing the captain's team.
    if (c["camp"] == "enemy" && c["team"] == captain["team"] && c["id"] != captain["id"]) {
      EXPECT_EQ(c["kind"], "normal");
      EXPECT_LT(GroundDistance(c["position"], captain["position"]), kCell) << "the band stands together";
    }
  }

  Warp(std::to_string(guards[0]["id"].get<std::uint64_t>()), "5 front");
  Watch(3.0f);
  EXPECT_EQ(lines, (Lines{"滚开"})) << "the first gate guard who sees the player";
  Warp(std::to_string(guards[1]["id"].get<std::uint64_t>()), "5 front");
  Watch(3.0f);
  EXPECT_EQ(lines, (Lines{"滚开"})) << "later guards say nothing";

  Warp(std::to_string(captain["id"].get<std::uint64_t>()), "5 front");
  Watch(6.0f);
  EXPECT_EQ(lines, (Lines{"滚开", "天堂有路你不走，地狱无门你闯进来", "弟兄们，给我上"}));
  EXPECT_EQ(LogCount("ShanZeiElite获得任务奖励"), 0) << "nothing is paid before the captain dies";

  Kill(captain["id"].get<std::uint64_t>());
  // Read as soon as Kill has seen the death, so merit credited up to then is left out. The
  // difference checked below is only what arrives while Watch steps on, which must be 400.
  const int meritAtDeath = Contribution();
  Watch(4.0f);
  EXPECT_EQ(lines.back(), "今天这是。。。碰上硬点子了");
  EXPECT_EQ(Contribution() - meritAtDeath, 400);
  // Three more seconds pass before the log is counted, so that a second payment coming late would
  // make the count 2.
  Watch(3.0f);
  EXPECT_EQ(LogCount("ShanZeiElite获得任务奖励"), 1);
}

TEST_F(FightEventsTest, TheFanaticStaysHiddenUntilTheVillageHeadAsksThenChallengesAndHisDeathIsThanked) {
  Start("0 FightOvermatch");
  const std::vector<nlohmann::json> people = PeopleOf("FightOvermatch");
  ASSERT_EQ(people.size(), 2u) << "the fighter and the village head";
  const nlohmann::json fighter = Only(people, "camp", "enemy");
  const nlohmann::json head = Only(people, "camp", "neutrality");
  EXPECT_EQ(fighter["kind"], "character");
  EXPECT_EQ(fighter["name"].get<std::string>().rfind("Boss_", 0), 0u) << "a boss's template";
  EXPECT_EQ(head["name"], "VillageHead");
  EXPECT_FALSE(fighter["active"].get<bool>()) << "hidden until the village head has asked for help";
  // The id is kept because the JSON value is a snapshot: its "active" stays false, and the reveal
  // shows only when the character is asked for again.
  const std::uint64_t fighterId = fighter["id"].get<std::uint64_t>();

  // A second with nobody met must stay silent, which ties the lines that follow to meeting the
  // village head.
  Watch(1.0f);
  EXPECT_TRUE(lines.empty());
  Warp(std::to_string(head["id"].get<std::uint64_t>()));
  Watch(5.5f);
  EXPECT_EQ(lines, (Lines{"喂，少侠，那边有个疯子，四处找人挑战", "能否请你把他赶走"}));
  EXPECT_TRUE(Character(fighterId)["active"].get<bool>()) << "the request reveals the fighter";

  Warp(std::to_string(fighterId), "5 front");
  Watch(3.0f);
  EXPECT_EQ(lines.back(), "我与你无冤无仇，但请与我一战");

  Kill(fighterId);
  const int meritAtDeath = Contribution();
  Watch(6.0f);
  EXPECT_EQ(lines, (Lines{"喂，少侠，那边有个疯子，四处找人挑战", "能否请你把他赶走", "我与你无冤无仇，但请与我一战",
                          "我不可能输", "谢少侠"}));
  EXPECT_EQ(Contribution() - meritAtDeath, 500);
  EXPECT_EQ(LogCount("FightOvermatch获得任务奖励"), 1);
}

TEST_F(FightEventsTest, TheCommanderSpeaksWhenLoadingEndsHisMenHuntThePlayerUnseenAndHisDeathPaysOnce) {
  Start("0 ChasePlayer");
  const std::vector<nlohmann::json> hunters = PeopleOf("ChasePlayer");
  ASSERT_GE(hunters.size(), 1u);
  ASSERT_LE(hunters.size(), 3u);
  EXPECT_EQ(hunters[0]["kind"], "character") << "the commander comes first";
  for (const nlohmann::json& h : hunters) EXPECT_EQ(h["team"], hunters[0]["team"]) << "one team, all marked";
  // The dialog is read before any time is stepped, so the line has to be on screen already when
  // the level request returns.
  EXPECT_EQ(DialogText(), "贼人休动，就让我来做你的对手") << "queued as loading ends";

  // The player stands behind the commander, out of his sight: the hunters know him all the same.
  const std::uint64_t commander = hunters[0]["id"].get<std::uint64_t>();
  Warp(std::to_string(commander), "20");
  // Both distances are measured from fresh positions. The player gets no input, so a start of 20
  // units must shrink to under 12 within the four seconds.
  const float before = GroundDistance(Character(commander)["position"], Player()["position"]);
  Ok("step seconds 4");
  const float after = GroundDistance(Character(commander)["position"], Player()["position"]);
  EXPECT_LT(after, before - 8.0f) << "the commander runs at the player";

  Kill(commander);
  const int meritAtDeath = Contribution();
  Watch(3.5f);
  EXPECT_EQ(lines.back(), "少侠好武艺，在下领教了");
  EXPECT_EQ(Contribution() - meritAtDeath, 500);
  Watch(2.0f);
  EXPECT_EQ(LogCount("ChasePlayer获得任务奖励"), 1);
}

TEST_F(FightEventsTest, HuntersRunAfterThePlayerFromBeyondTheDistanceOtherEnemiesGiveUpAt) {
  Start("0 ChasePlayer");
  const std::vector<nlohmann::json> hunters = PeopleOf("ChasePlayer");
  ASSERT_GE(hunters.size(), 1u);
  const std::uint64_t commander = hunters[0]["id"].get<std::uint64_t>();
  Warp(std::to_string(commander), "60");
  const float before = GroundDistance(Character(commander)["position"], Player()["position"]);
  // The chase proves something only if it starts far enough away, so the distance the warp really
  // gave is checked instead of trusting the 60 asked for.
  ASSERT_GT(before, 45.0f);
  Ok("step seconds 4");
  const float after = GroundDistance(Character(commander)["position"], Player()["position"]);
  EXPECT_LT(after, before - 8.0f) << "an enemy that is no hunter would stop and look out again";
}

TEST_F(FightEventsTest, TheVillageCriesForHelpThreeSecondsAfterLoadingAndIsThankfulWhenTheCaptainDies) {
  Start("0 protectVillage");
  const std::vector<nlohmann::json> people = PeopleOf("protectVillage");
  ASSERT_EQ(people.size(), 2u) << "the intruders' captain and the village head";
  const nlohmann::json captain = Only(people, "camp", "enemy");
  const nlohmann::json head = Only(people, "camp", "neutrality");
  EXPECT_EQ(captain["kind"], "character");
  EXPECT_LT(GroundDistance(captain["position"], head["position"]), kCell) << "on the same cell";

  // The two steps fall either side of the three-second mark, at 2.8 and 3.2 seconds. DialogText
  // only reads the window and notes nothing, so the first line enters the list when Watch begins.
  Ok("step seconds 2.8");
  EXPECT_EQ(DialogText(), "") << "the opening waits three seconds of game time";
  Ok("step seconds 0.4");
  EXPECT_EQ(DialogText(), "哈哈哈，这里的东西都归我了");
  // Watch steps whole quarters: 2.6 seconds becomes 10 steps, or 2.5 seconds.
  Watch(2.6f);
  EXPECT_EQ(lines, (Lines{"哈哈哈，这里的东西都归我了", "啊，谁能救救我"}));

  Warp(std::to_string(head["id"].get<std::uint64_t>()), "3");
  Watch(6.0f);
  // The line is searched for anywhere in the list, since the captain stands on the same cell and
  // has a line of his own for seeing the player.
  EXPECT_NE(std::find(lines.begin(), lines.end(), "少侠，救救我~"), lines.end()) << "the village head begs";

  Kill(captain["id"].get<std::uint64_t>());
  const int meritAtDeath = Contribution();
  Watch(8.0f);
  EXPECT_EQ(lines.back(), "得救啦！多谢少侠");
  EXPECT_EQ(Contribution() - meritAtDeath, 400);
  EXPECT_EQ(LogCount("protectVillage获得任务奖励"), 1);
}

TEST_F(FightEventsTest, ACaptainWhoSeesThePlayerBeforeTheOpeningSpeaksFirst) {
  Start("0 protectVillage");
  const nlohmann::json captain = Only(PeopleOf("protectVillage"), "camp", "enemy");
  // The warp must come before any stepping, and the 2.5 seconds watched next end short of the
  // opening at three, so the captain's line has to be the first.
  Warp(std::to_string(captain["id"].get<std::uint64_t>()), "6 front");
  Watch(2.5f);
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.front(), "哼，事不关己，你最好别多管闲事");
  Watch(5.0f);
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "哈哈哈，这里的东西都归我了"), 1) << "the opening still follows";
}

// The founding level: the first bar of the third level before a state exists carries the elite
// band alone; beating the level founds the state, and the hub tells the founding story.
TEST_F(FightEventsTest, WinningTheFoundingLevelFoundsTheStateAndTheHubTellsTheFoundingStory) {
  const nlohmann::json started = Start("2 foundState ShanZeiElite");
  EXPECT_EQ(started["events"], 1);
  EXPECT_EQ(EventKinds(), nlohmann::json::array({"ShanZeiElite"}));
  // The land's name comes from the level's reply, because the story at the end has to name the
  // same land twice.
  const std::string land = started["name"].get<std::string>();
  // The captain is struck by id without a warp to him or his guards, and the award is still
  // expected.
  Kill(Only(PeopleOf("ShanZeiElite"), "kind", "character")["id"].get<std::uint64_t>());
  Watch(3.0f);
  EXPECT_EQ(LogCount("ShanZeiElite获得任务奖励"), 1);

  // Characters returns a copy, so the kills do not disturb the loop. One who is already dead costs
  // no blow, as Kill returns on seeing the dead flag.
  for (const nlohmann::json& c : Characters())
    if (c["camp"] == "enemy" && c["team"] == 0) Kill(c["id"].get<std::uint64_t>());
  Ok("step seconds 2");
  ASSERT_TRUE(WindowOpen("ClearingWindow"));
  bool independent = false;
  // The reply needs a name of its own: the loop holds a reference into it, which would dangle
  // before C++23 if the parts were taken straight from the temporary.
  const nlohmann::json reply = Ok("hash verbose");
  for (const nlohmann::json& part : reply["parts"])
    if (part["name"] == "profile") independent = part["value"].value("isIndependent", false);
  EXPECT_TRUE(independent) << "the state is founded";

  Ok("click ClearingWindow/Panel/EnterBtn");
  Ok("step seconds 0.5");
  ASSERT_TRUE(WindowOpen("AnimationWindow"));
  const nlohmann::json story = Ok("inspect Canvas/UIManager/AnimationWindow/StoryPanel/AnimationText");
  std::string text;
  for (const nlohmann::json& c : story["components"])
    if (c["type"] == "Text") text = c["fields"].value("text", "");
  EXPECT_EQ(text, "少侠出手救" + land + "真是上天不使" + land + "受难呐");
}

}  // namespace
}  // namespace qf::test
