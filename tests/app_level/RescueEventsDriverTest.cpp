// The rescue events played in the real game through the automation protocol: a level of a land
// started with one rescue, the player walked by the joystick to the people (each sighting is the
// people's own behaviour tree noticing him), the bandits' captain killed by the game's own hit
// resolution, the dialog lines read off the dialog window as they are shown, and the award paid
// exactly once. A rescue left alone pays nothing and leaves nothing listening on the bus.

#include <algorithm>
#include <cmath>
#include <deque>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "tests/support/driver/DriverClient.h"

namespace qf::test {
namespace {

constexpr float kCell = 15.0f;  // the side of one cell in world units
constexpr int kGrid = 20;

std::filesystem::path SourceData() {
  if (const char* env = std::getenv("QINGFENG_RESOURCES"); env && *env) return env;
  return "data";
}

using Cell = std::pair<int, int>;  // column, row

Cell CellOf(const nlohmann::json& position) {
  return {static_cast<int>(std::lround(position[0].get<float>() / kCell)),
          static_cast<int>(std::lround(-position[2].get<float>() / kCell))};
}

float GroundDistance(const nlohmann::json& a, const nlohmann::json& b) {
  return std::hypot(a[0].get<float>() - b[0].get<float>(), a[2].get<float>() - b[2].get<float>());
}

float CellDistance(const Cell& a, const Cell& b) {
  return std::hypot(static_cast<float>(a.first - b.first), static_cast<float>(a.second - b.second));
}

// The land's wall cells, as a player sees them on the map: where no one walks.
std::set<Cell> WallCells(int land) {
  std::ifstream in(SourceData() / ("Json/Map/MapGridData/MapGridData" + std::to_string(land) + ".json"));
  const nlohmann::json grid = nlohmann::json::parse(in);
  std::set<Cell> walls;
  for (const auto& cell : grid) {
    const auto& c = cell["color"];
    if (c["x"] == 0.0 && c["y"] == 0.0 && c["z"] == 0.0 && c["w"] == 1.0) {
      walls.insert({cell["pos"]["x"].get<int>(), cell["pos"]["y"].get<int>()});
    }
  }
  return walls;
}

class RescueEventsDriverTest : public ::testing::Test {
 protected:
  static constexpr int kLand = 0;
  // The joystick's base centre on the 1280 x 720 screen (origin bottom left) and how far the
  // finger drags it.
  static constexpr float kStickX = 200.0f;
  static constexpr float kStickY = 193.0f;
  static constexpr float kDrag = 100.0f;

  RescueEventsDriverTest() : game({"--seed", "7"}), walls(WallCells(kLand)) {}
  ~RescueEventsDriverTest() override { game.Quit(); }

  nlohmann::json Ok(const std::string& request) {
    nlohmann::json reply = game.Request(request);
    EXPECT_TRUE(reply.value("ok", false)) << request << ": " << reply.dump();
    return reply;
  }

  void StartLevel(const std::string& events, int wins = 0) {
    Ok("seed 7");
    Ok("step frames 5");
    const nlohmann::json level = Ok("level " + std::to_string(kLand) + " " + std::to_string(wins) + " " + events);
    ASSERT_EQ(level["land"], kLand);
    Watch(1);
  }

  nlohmann::json Level() { return Ok("characters"); }
  nlohmann::json Characters() { return Level()["characters"]; }
  nlohmann::json Log() { return Ok("log")["lines"]; }
  nlohmann::json Named(const std::string& name) {
    for (const auto& c : Characters())
      if (c["name"] == name) return c;
    return nullptr;
  }
  nlohmann::json WithId(std::uint64_t id) {
    for (const auto& c : Characters())
      if (c["id"] == id) return c;
    return nullptr;
  }
  // The one enemy of kind `character` on the cell: an event's captain.
  nlohmann::json CaptainOn(const Cell& cell) {
    for (const auto& c : Characters())
      if (c.value("kind", "") == "character" && CellOf(c["position"]) == cell) return c;
    return nullptr;
  }

  // Steps frames a few at a time, noting every dialog line the dialog window shows.
  void Watch(int frames) {
    while (frames > 0) {
      const int now = std::min(frames, 6);
      Ok("step frames " + std::to_string(now));
      frames -= now;
      NoteDialog();
    }
  }
  void WatchSeconds(float seconds) { Watch(static_cast<int>(seconds * 60.0f)); }
  void NoteDialog() {
    const nlohmann::json text = game.Request("inspect Canvas/UIManager/DialogWindow/Panel/DialogText");
    if (!text.value("ok", false)) {
      lastShown.reset();
      return;
    }
    for (const auto& component : text["components"]) {
      if (component["type"] != "Text") continue;
      const std::string line = component["fields"]["text"];
      if (lastShown != line) shown.push_back(line);
      lastShown = line;
    }
  }

  // The shortest way over the cells that are not walls, from one cell to another (both included).
  std::vector<Cell> Way(const Cell& from, const Cell& to) const {
    std::map<Cell, Cell> previous{{from, from}};
    std::deque<Cell> open{from};
    while (!open.empty() && !previous.count(to)) {
      const Cell c = open.front();
      open.pop_front();
      for (const Cell& step : {Cell{1, 0}, Cell{-1, 0}, Cell{0, 1}, Cell{0, -1}}) {
        const Cell n{c.first + step.first, c.second + step.second};
        if (n.first < 0 || n.second < 0 || n.first >= kGrid || n.second >= kGrid) continue;
        if (walls.count(n) || previous.count(n)) continue;
        previous[n] = c;
        open.push_back(n);
      }
    }
    std::vector<Cell> way;
    if (!previous.count(to)) return way;
    for (Cell c = to; c != from; c = previous[c]) way.insert(way.begin(), c);
    way.insert(way.begin(), from);
    return way;
  }

  // Holds the joystick towards the point, cell by cell round the walls, until the player stands
  // within `within` of it; the camera's heading turns the stick as it would turn a player's thumb.
  // Returns the distance left.
  float WalkTo(const nlohmann::json& target, float within = 4.0f) {
    float left = 1e9f;
    Ok("touch down 0 " + std::to_string(kStickX) + " " + std::to_string(kStickY));
    for (int turn = 0; turn < 500; ++turn) {
      const nlohmann::json player = Named("Player");
      const nlohmann::json& at = player["position"];
      left = GroundDistance(at, target);
      if (left < within) break;
      const std::vector<Cell> way = Way(CellOf(at), CellOf(target));
      float wx = target[0].get<float>();
      float wz = target[2].get<float>();
      if (way.size() > 2) {
        wx = static_cast<float>(way[1].first) * kCell;
        wz = -static_cast<float>(way[1].second) * kCell;
      }
      const float heading = std::atan2(wx - at[0].get<float>(), wz - at[2].get<float>()) * 57.2957795f;
      const float cameraYaw = Ok("find Main Camera")["transform"]["eulerAngles"]["y"].get<float>();
      const float stick = (heading - cameraYaw) / 57.2957795f;
      Ok("touch move 0 " + std::to_string(kStickX + kDrag * std::sin(stick)) + " " +
         std::to_string(kStickY + kDrag * std::cos(stick)));
      Watch(6);
    }
    Ok("touch up 0 " + std::to_string(kStickX) + " " + std::to_string(kStickY));
    Watch(1);
    return left;
  }
  void WalkToCharacter(const std::string& name, float within = 4.0f) {
    const nlohmann::json c = Named(name);
    ASSERT_TRUE(c.is_object()) << name << " is not in the level";
    ASSERT_LT(WalkTo(c["position"], within), within) << "the player did not reach " << name;
  }

  // Blows of the player's sword energy until the character has died.
  void KillWithHits(std::uint64_t id) {
    for (int blow = 0; blow < 20; ++blow) {
      const nlohmann::json c = WithId(id);
      ASSERT_TRUE(c.is_object()) << "character " << id << " is gone";
      if (c["dead"].get<bool>()) return;
      if (c["hp"].get<float>() > 0.0f) {
        EXPECT_TRUE(Ok("hit " + std::to_string(id))["landed"].get<bool>());
      }
      WatchSeconds(0.4f);
    }
    FAIL() << "character " << id << " did not die";
  }

  // Waits until the event holds no listener any more (it has ended), at most `seconds`.
  bool WaitForEnd(float seconds) {
    for (float waited = 0.0f; waited < seconds; waited += 0.5f) {
      if (Level()["events"][0]["listeners"] == 0) return true;
      WatchSeconds(0.5f);
    }
    return Level()["events"][0]["listeners"] == 0;
  }

  int LogCount(const std::string& text) {
    int count = 0;
    for (const auto& line : Log())
      if (line["text"] == text) ++count;
    return count;
  }

  // The cells of every character who is not of the event's people: none may share theirs.
  std::set<Cell> OthersCells(const std::set<std::uint64_t>& eventPeople) {
    std::set<Cell> cells;
    for (const auto& c : Characters()) {
      if (!eventPeople.count(c["id"].get<std::uint64_t>()) && c["camp"] != "myself")
        cells.insert(CellOf(c["position"]));
    }
    return cells;
  }

  DriverClient game;
  std::set<Cell> walls;
  std::vector<std::string> shown;  // the dialog lines shown so far, in order
  std::optional<std::string> lastShown;
};

TEST_F(RescueEventsDriverTest, TheDogIsFoundThroughItsOwnerAndThePasserbyAndItsThanksPayOnce) {
  StartLevel("SaveDog");
  const nlohmann::json owner = Named("DogMaster");
  const nlohmann::json passerby = Named("Passerby");
  const nlohmann::json dog = Named("Dog");
  ASSERT_TRUE(owner.is_object() && passerby.is_object() && dog.is_object());
  const Cell thievesCell = CellOf(dog["position"]);
  const nlohmann::json captain = CaptainOn(thievesCell);
  ASSERT_TRUE(captain.is_object()) << "the thieves' captain stands with the dog";
  EXPECT_TRUE(owner["active"].get<bool>());
  for (const nlohmann::json* hidden : {&passerby, &dog, &captain}) EXPECT_FALSE((*hidden)["active"].get<bool>());
  EXPECT_GE(CellDistance(CellOf(owner["position"]), thievesCell), 6.0f);
  EXPECT_GE(CellDistance(CellOf(passerby["position"]), thievesCell), 6.0f);
  std::set<std::uint64_t> people{owner["id"], passerby["id"], dog["id"]};
  for (const auto& c : Characters())
    if (c["team"] == captain["team"] && c["camp"] == "enemy") people.insert(c["id"].get<std::uint64_t>());
  const std::set<Cell> others = OthersCells(people);
  for (const nlohmann::json* person : {&owner, &passerby, &dog}) {
    EXPECT_FALSE(others.count(CellOf((*person)["position"]))) << (*person)["name"] << " shares its cell";
  }

  WalkToCharacter("DogMaster");
  EXPECT_TRUE(Named("Passerby")["active"].get<bool>());
  EXPECT_FALSE(WithId(captain["id"])["active"].get<bool>()) << "the thieves hide until the dog is found";
  WalkToCharacter("Passerby");
  WalkToCharacter("Dog");
  Watch(10);
  EXPECT_TRUE(WithId(captain["id"])["active"].get<bool>());
  KillWithHits(captain["id"]);
  WatchSeconds(1.0f);
  const int meritBeforeThanks = Level()["contribution"];
  ASSERT_EQ(Level()["events"][0]["listeners"], 2) << "the event waits for the owner and for a hurt boss";
  Ok("log");

  WalkToCharacter("DogMaster", 3.0f);
  ASSERT_TRUE(WaitForEnd(8.0f));
  WatchSeconds(3.0f);
  EXPECT_EQ(shown, (std::vector<std::string>{"少侠，可以帮我找回我的狗吗？", "这里没有狗，是不是被那边的山贼偷了去",
                                             "坏了,被发现了", "谢少侠"}));
  EXPECT_EQ(Level()["contribution"].get<int>() - meritBeforeThanks, 600);
  EXPECT_EQ(LogCount("SaveDog获得任务奖励"), 1);

  // Thanked, the owner stays who he is when the boss is hurt.
  for (const auto& c : Characters()) {
    if (c.value("kind", "") != "boss") continue;
    EXPECT_TRUE(Ok("hit " + std::to_string(c["id"].get<std::uint64_t>()))["landed"].get<bool>());
  }
  WatchSeconds(1.0f);
  EXPECT_TRUE(Named("DogMaster").is_object());
  EXPECT_EQ(shown.back(), "谢少侠");
  EXPECT_EQ(LogCount("SaveDog获得任务奖励"), 0);
}

TEST_F(RescueEventsDriverTest, TheBesiegedCharacterCallsWhenHeSeesThePlayerAndThanksOnceTheCaptainDies) {
  StartLevel("SaveCharacterEvent");
  const nlohmann::json besieged = Named("SavedCharacter");
  ASSERT_TRUE(besieged.is_object());
  const Cell cell = CellOf(besieged["position"]);
  const nlohmann::json captain = CaptainOn(cell);
  ASSERT_TRUE(captain.is_object()) << "the bandits' captain stands on the besieged character's cell";
  EXPECT_TRUE(shown.empty());

  WalkToCharacter("SavedCharacter", 6.0f);
  WatchSeconds(0.5f);
  EXPECT_EQ(shown, std::vector<std::string>{"少侠，快来助我脱困！"});
  KillWithHits(captain["id"]);
  const int meritAfterKill = Level()["contribution"];
  Ok("log");
  ASSERT_TRUE(WaitForEnd(8.0f));
  WatchSeconds(3.0f);
  EXPECT_EQ(shown, (std::vector<std::string>{"少侠，快来助我脱困！", "这是你应得的"}));
  EXPECT_EQ(Level()["contribution"].get<int>() - meritAfterKill, 500);
  EXPECT_EQ(LogCount("SaveCharacterEvent获得任务奖励"), 1);
}

TEST_F(RescueEventsDriverTest, TheMerchantsRobberyStartsOnceWhenABanditIsHurtAndHisGiftPays) {
  StartLevel("SaveMerchant", 10);
  const nlohmann::json merchant = Named("Merchant");
  ASSERT_TRUE(merchant.is_object());
  const nlohmann::json captain = CaptainOn(CellOf(merchant["position"]));
  ASSERT_TRUE(captain.is_object());

  // The first blow on the captain, from afar, before the merchant has seen the player.
  const nlohmann::json blow = Ok("hit " + std::to_string(captain["id"].get<std::uint64_t>()));
  ASSERT_TRUE(blow["landed"].get<bool>());
  ASSERT_GT(blow["hp"].get<float>(), 0.0f) << "the captain outlives the first blow";
  WatchSeconds(6.0f);
  EXPECT_EQ(shown, (std::vector<std::string>{"啊，救命啊！", "把你身上值钱的东西统统交出来"}));
  WalkToCharacter("Merchant", 5.0f);
  WatchSeconds(3.0f);
  EXPECT_EQ(shown.size(), 2u) << "the robbery does not start twice";

  KillWithHits(captain["id"]);
  const int meritAfterKill = Level()["contribution"];
  Ok("log");
  ASSERT_TRUE(WaitForEnd(8.0f));
  WatchSeconds(3.0f);
  EXPECT_EQ(shown, (std::vector<std::string>{"啊，救命啊！", "把你身上值钱的东西统统交出来", "得救了，多谢少侠",
                                             "一点薄礼请少侠收下"}));
  EXPECT_EQ(Level()["contribution"].get<int>() - meritAfterKill, 500);
  EXPECT_EQ(LogCount("SaveMerchant获得任务奖励"), 1);
}

TEST_F(RescueEventsDriverTest, TheDoctorCallsOutWhileTheLevelLoadsAndThanksOnceTheCaptainDies) {
  StartLevel("SaveDoctor");
  const nlohmann::json doctor = Named("Doctor");
  ASSERT_TRUE(doctor.is_object());
  const nlohmann::json captain = CaptainOn(CellOf(doctor["position"]));
  ASSERT_TRUE(captain.is_object()) << "the captain holds the doctor on his cell";
  int guards = 0;
  for (const auto& c : Characters())
    if (c.value("kind", "") == "captain" && c["camp"] == "enemy") ++guards;
  EXPECT_GE(guards, 2) << "the settlement's gates are guarded, two to a gate";
  WatchSeconds(6.0f);
  EXPECT_EQ(shown, (std::vector<std::string>{"放我出去，放我出去", "老实点"}));

  WalkToCharacter("Doctor", 6.0f);
  KillWithHits(captain["id"]);
  const int meritAfterKill = Level()["contribution"];
  Ok("log");
  ASSERT_TRUE(WaitForEnd(8.0f));
  WatchSeconds(3.0f);
  EXPECT_EQ(shown, (std::vector<std::string>{"放我出去，放我出去", "老实点", "谢谢少侠相救", "这个给你吧"}));
  EXPECT_EQ(Level()["contribution"].get<int>() - meritAfterKill, 500);
  EXPECT_EQ(LogCount("SaveDoctor获得任务奖励"), 1);
}

TEST_F(RescueEventsDriverTest, TheGirlFreedAfterHerFatherAskedIsThankedForWhenHeSeesThePlayerAgain) {
  StartLevel("SaveGirlEvent");
  const nlohmann::json girl = Named("Girl1");
  const nlohmann::json father = Named("Father_Girl");
  ASSERT_TRUE(girl.is_object() && father.is_object());
  const Cell banditsCell = CellOf(girl["position"]);
  const nlohmann::json captain = CaptainOn(banditsCell);
  ASSERT_TRUE(captain.is_object());
  EXPECT_GE(CellDistance(CellOf(father["position"]), banditsCell), 5.0f);

  WalkToCharacter("Father_Girl");
  WatchSeconds(3.0f);
  EXPECT_EQ(shown, std::vector<std::string>{"少侠，少侠我的女儿被一伙山贼拐走了，可以把她救回来吗"});
  // Round the captain until he has noticed the player.
  const nlohmann::json at = WithId(captain["id"])["position"];
  for (int side = 0; side < 8 && shown.size() < 2; ++side) {
    const float bearing = static_cast<float>(side) * 0.785398f;
    WalkTo(nlohmann::json::array(
               {at[0].get<float>() + 5.0f * std::sin(bearing), 0.0f, at[2].get<float>() + 5.0f * std::cos(bearing)}),
           1.5f);
    WatchSeconds(1.0f);
  }
  KillWithHits(captain["id"]);
  WatchSeconds(3.0f);
  const int meritAfterKill = Level()["contribution"];
  Ok("log");
  WalkToCharacter("Father_Girl", 3.0f);
  ASSERT_TRUE(WaitForEnd(12.0f));
  WatchSeconds(3.0f);
  EXPECT_EQ(shown, (std::vector<std::string>{"少侠，少侠我的女儿被一伙山贼拐走了，可以把她救回来吗", "嗯？",
                                             "你是何人，敢坏老子好事", "嘤嘤嘤小女子多谢少侠相救~",
                                             "咳咳，感谢少侠救小女，收下这些吧"}));
  EXPECT_EQ(Level()["contribution"].get<int>() - meritAfterKill, 500);
  EXPECT_EQ(LogCount("SaveGirlEvent获得任务奖励"), 1);
}

TEST_F(RescueEventsDriverTest, HurtingTheBossBeforeTheOwnerIsMetAgainTurnsHimHostileAndHisDeathPays850) {
  StartLevel("SaveDog");
  const nlohmann::json dog = Named("Dog");
  ASSERT_TRUE(dog.is_object());
  const nlohmann::json captain = CaptainOn(CellOf(dog["position"]));
  ASSERT_TRUE(captain.is_object());
  WalkToCharacter("DogMaster");
  WalkToCharacter("Passerby");
  WalkToCharacter("Dog");
  Watch(10);
  KillWithHits(captain["id"]);
  WatchSeconds(1.0f);
  const int meritAfterRescue = Level()["contribution"];

  nlohmann::json boss;
  for (const auto& c : Characters())
    if (c.value("kind", "") == "boss") boss = c;
  ASSERT_TRUE(boss.is_object());
  const nlohmann::json blow = Ok("hit " + std::to_string(boss["id"].get<std::uint64_t>()));
  ASSERT_TRUE(blow["landed"].get<bool>());
  ASSERT_GT(blow["hp"].get<float>(), 0.0f) << "the boss outlives the blow, so the level goes on";
  WatchSeconds(0.5f);
  EXPECT_TRUE(Named("DogMaster").is_null()) << "the owner is gone";
  // The hostile owner: the one enemy created after loading, where the boss's team stands.
  nlohmann::json owner;
  for (const auto& c : Characters())
    if (c["camp"] == "enemy" && c["name"] == "Boss4" && c["hp"] == 40.0 && c["attack"] == 8) owner = c;
  ASSERT_TRUE(owner.is_object()) << "a fighter with the hostile owner's numbers at no wins";
  KillWithHits(owner["id"]);
  ASSERT_TRUE(WaitForEnd(6.0f));
  WatchSeconds(4.0f);
  ASSERT_GE(shown.size(), 2u);
  EXPECT_EQ(std::vector<std::string>(shown.end() - 2, shown.end()),
            (std::vector<std::string>{"原来是你偷走了我的狗", "受死吧"}));
  // The boss still lives, and so does his team's marker on the minimap.
  const nlohmann::json miniMap = Ok("find Canvas/UIManager/FightPanel/MiniMapObj");
  ASSERT_FALSE(miniMap["children"].empty());
  const nlohmann::json map =
      Ok("find Canvas/UIManager/FightPanel/MiniMapObj/" + miniMap["children"][0].get<std::string>());
  EXPECT_NE(std::find(map["children"].begin(), map["children"].end(), "Boss"), map["children"].end());
  EXPECT_FALSE(WithId(boss["id"])["dead"].get<bool>());
  const int merit = Level()["contribution"];
  // The award is 850; the owner's own kill earns the merit of his kind on top.
  EXPECT_GE(merit - meritAfterRescue, 850);
  EXPECT_EQ(LogCount("SaveDog获得任务奖励"), 1);
}

TEST_F(RescueEventsDriverTest, AGirlFreedBeforeHerFatherWasMetIsThankedForAtHisFirstSight) {
  StartLevel("SaveGirlEvent");
  const nlohmann::json girl = Named("Girl1");
  ASSERT_TRUE(girl.is_object());
  const nlohmann::json captain = CaptainOn(CellOf(girl["position"]));
  ASSERT_TRUE(captain.is_object());
  KillWithHits(captain["id"]);
  WatchSeconds(3.0f);
  const int meritAfterKill = Level()["contribution"];
  Ok("log");
  WalkToCharacter("Father_Girl", 3.0f);
  ASSERT_TRUE(WaitForEnd(8.0f));
  WatchSeconds(3.0f);
  ASSERT_FALSE(shown.empty());
  EXPECT_EQ(shown.back(), "咳咳，感谢少侠救小女，收下这些吧");
  EXPECT_EQ(std::count(shown.begin(), shown.end(), "少侠，少侠我的女儿被一伙山贼拐走了，可以把她救回来吗"), 0)
      << "the father never asks for a daughter already free";
  EXPECT_EQ(Level()["contribution"].get<int>() - meritAfterKill, 500);
  EXPECT_EQ(LogCount("SaveGirlEvent获得任务奖励"), 1);
}

// The bus's listeners at the victory settlement of a level of the land, won by killing the boss's
// team with the player's blows; `events` are the level's in-level events, left alone.
class AbandonedRescueTest : public RescueEventsDriverTest {
 protected:
  std::size_t ListenersAfterWinning(const std::string& events) {
    StartLevel(events);
    for (const auto& c : Characters()) {
      if (c.value("kind", "") == "boss") KillWithHits(c["id"]);
    }
    WatchSeconds(2.0f);
    return Ok("characters")["listeners"].get<std::size_t>();
  }
};

TEST_F(AbandonedRescueTest, ARescueLeftAloneUntilTheLevelIsWonPaysNothingAndLeavesNoListener) {
  const std::size_t withoutEvents = ListenersAfterWinning("");
  Ok("log");
  const std::size_t withRescues = ListenersAfterWinning("SaveDog SaveMerchant SaveCharacterEvent");
  const nlohmann::json level = Level();
  ASSERT_EQ(level["events"].size(), 3u);
  for (const auto& event : level["events"]) EXPECT_EQ(event["listeners"], 0) << event["kind"];
  EXPECT_EQ(withRescues, withoutEvents);
  for (const auto& line : Log()) {
    EXPECT_EQ(line["text"].get<std::string>().find("获得任务奖励"), std::string::npos) << line["text"];
  }
}

}  // namespace
}  // namespace qf::test
