// The game through the automation protocol, twice with one seed: the title, the hub, the level
// selection and a shop, and a bout on the sparring ground, each ends in the same state hash; a
// driver session recorded (reseeding on the way) replays to the hash the driver last saw.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/app_faults/GameProcess.h"
#include "tests/support/driver/DriverClient.h"

namespace qf::test {
namespace {

using json = nlohmann::json;
using Session = std::function<void(DriverClient&)>;

json Ok(DriverClient& game, const std::string& request) {
  json reply = game.Request(request);
  EXPECT_TRUE(reply.value("ok", false)) << request << " -> " << reply.dump();
  return reply;
}

// Title -> new game -> hub -> level selection -> the first bar's shop.
void ThroughTheFlowToAShop(DriverClient& game) {
  Ok(game, "step frames 10");
  for (const char* control :
       {"StartWindow/NewGameBtn", "PrepareSelectLevelWindow/SelectLevelBtn", "SelectLevelWindow/Bar1"}) {
    Ok(game, std::string("click ") + control);
    Ok(game, "step frames 5");
  }
  Ok(game, "step seconds 2");
}

// A bout on the sparring ground: attacks, a held block and a dodge, between the enemy's moves.
void ABoutOfSparring(DriverClient& game) {
  Ok(game, "step seconds 1");
  for (int round = 0; round < 6; ++round) {
    Ok(game, "click FightPanel/VerticalChangAn");
    Ok(game, "step frames 20");
    Ok(game, "press FightPanel/BlockBtn");
    Ok(game, "step frames 40");
    Ok(game, "release FightPanel/BlockBtn");
    Ok(game, "key down Space");
    Ok(game, "key up Space");
    Ok(game, "step frames 30");
  }
}

json PartNamed(const json& verbose, const std::string& name) {
  for (const json& part : verbose["parts"])
    if (part["name"] == name) return part;
  return nullptr;
}

struct Flow {
  const char* name;
  std::vector<std::string> arguments;
  Session session;
};

TEST(DriverDeterminismTest, OneSeedAndTheSameRequestsGiveTheSameStateHash) {
  for (const Flow& flow : {Flow{"flow to a shop", {"--seed", "5"}, ThroughTheFlowToAShop},
                           Flow{"sparring", {"--test-scene", "--seed", "5"}, ABoutOfSparring}}) {
    std::vector<json> hashes;
    json start;
    for (int run = 0; run < 2; ++run) {
      DriverClient game(flow.arguments);
      if (run == 0) start = Ok(game, "hash");
      flow.session(game);
      hashes.push_back(Ok(game, "hash verbose"));
      if (run == 0) {
        // What the hash holds is the game's own view of itself.
        EXPECT_EQ(PartNamed(hashes[0], "windows")["value"], Ok(game, "windows")["windows"]) << flow.name;
      }
      EXPECT_EQ(game.Quit(), 0) << flow.name;
    }
    hashes[0].erase("ok");
    hashes[1].erase("ok");
    EXPECT_EQ(hashes[0], hashes[1]) << flow.name;
    EXPECT_NE(hashes[0]["hash"], start["hash"]) << flow.name << ": the session changed the game";
  }
}

TEST(DriverDeterminismTest, TheFlowsHashHoldsTheNewGamesProfileAndTheShop) {
  DriverClient game({"--seed", "5"});
  ThroughTheFlowToAShop(game);
  const json verbose = Ok(game, "hash verbose");
  EXPECT_EQ(PartNamed(verbose, "profile")["value"]["bag"]["1"], 1000) << "the new game's coins";
  const json windows = PartNamed(verbose, "windows")["value"];
  ASSERT_EQ(windows.size(), 1u) << windows.dump();
  EXPECT_TRUE(windows[0] == "InnWindow" || windows[0] == "SmithyWindow") << windows.dump();
  EXPECT_EQ(game.Request("hash frames")["error"], "usage: hash [verbose]");
}

TEST(DriverDeterminismTest, ARecordedDriverSessionReplaysToTheHashTheDriverSaw) {
  TempFolder files;
  const std::string file = (files.path() / "driver.jsonl").string();
  json last;
  {
    DriverClient game({"--test-scene", "--seed", "2", "--record", file, "--checkpoint-frames", "120"});
    ABoutOfSparring(game);
    Ok(game, "seed 77");  // the next frames draw from the new seed, and so must the replay's
    ABoutOfSparring(game);
    last = Ok(game, "hash");
    ASSERT_EQ(game.Quit(), 0);
  }
  GameProcess replay({"--replay", file});
  ASSERT_EQ(replay.Wait(std::chrono::seconds(120)), 0) << replay.StandardError();
  const std::vector<std::string> out = Lines(replay.StandardOutput());
  ASSERT_EQ(out.size(), 1u);
  const json summary = json::parse(out[0]);
  EXPECT_TRUE(summary["error"].is_null()) << summary.dump();
  EXPECT_EQ(summary["hash"], last["hash"]);
  EXPECT_EQ(summary["seed"], 2);
}

TEST(DriverDeterminismTest, AnInjectedFaultIsPartOfTheRecordingAndFailsTheReplayAtTheSameFrame) {
  TempFolder files;
  const std::string file = (files.path() / "fault.jsonl").string();
  json last;
  json failed;
  {
    DriverClient game({"--seed", "6", "--record", file});
    ThroughTheFlowToAShop(game);
    Ok(game, "fault boom");
    failed = game.Request("step frames 1");  // the game goes back to the title
    Ok(game, "step frames 30");
    last = Ok(game, "hash");
    EXPECT_EQ(game.Quit(), 1) << "a frame failed";
  }
  ASSERT_FALSE(failed.value("ok", true));
  GameProcess replay({"--replay", file});
  EXPECT_EQ(replay.Wait(std::chrono::seconds(120)), 1) << "it fails as the recorded run did";
  const json summary = json::parse(Lines(replay.StandardOutput()).at(0));
  EXPECT_EQ("request 'step' failed: " + summary.value("error", ""), failed["error"]) << summary.dump();
  EXPECT_EQ(summary["hash"], last["hash"]) << "and ends where it ended";
}

TEST(DriverDeterminismTest, ARecordedSessionRefusesTheRequestsThatChangeTheGameWithoutInput) {
  TempFolder files;
  DriverClient game({"--seed", "3", "--record", (files.path() / "refused.jsonl").string()});
  Ok(game, "step frames 10");
  const json before = Ok(game, "hash");
  for (const std::string request : {"level 0", "hit 1", "place 1 0 0 0", "warp 1"}) {
    const json reply = game.Request(request);
    EXPECT_FALSE(reply.value("ok", true)) << request;
    EXPECT_NE(reply.value("error", "").find("cannot be recorded"), std::string::npos) << reply.dump();
  }
  EXPECT_EQ(Ok(game, "hash")["hash"], before["hash"]) << "nothing changed";
  EXPECT_EQ(game.Quit(), 0);
}

}  // namespace
}  // namespace qf::test
