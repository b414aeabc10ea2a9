// Every third level of a saved game, played from the title: the founding of the state before it
// exists, the occupation of a land not held, the defence of a held one; what the hub shows after the
// win and what the saved lands hold.

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "tests/app_run/RunFixture.h"

namespace qf::test {
namespace {

// Plays one level from a prepared save and compares the lands in the save file before and after
// the win. Each ThirdLevel gives the profile to start from and what the level bar, the hub and the
// saved lands must then show. The profile has to be written before Boot, and the new standings are
// read only once the save has been confirmed in the hub. The windows over the hub are closed one
// by one on the way, in an order that depends on the case.
struct ThirdLevel {
  const char* name;
  SavedProfile profile;
  std::string barEnds;              // the end of the first bar's description
  std::vector<std::string> hubWon;  // the windows over the hub after the settlement
  int standingBefore;               // the land's standing before the win (0: not held)
  // Written to the save by the win: 0 becomes 10 for a land newly taken, 10 becomes 30 for one
  // defended.
  int standingAfter;
  bool othersKept;  // the other held lands stay held
};

class EveryThirdLevelTest : public RunFixture, public ::testing::WithParamInterface<ThirdLevel> {};

// Turns the saved object, whose keys are ids as text, into numbers: {"2": 10, "6": 20} becomes 2
// -> 10 and 6 -> 20. An empty object gives an empty map; a file that is missing or not JSON makes
// parse throw.
std::map<int, int> Lands(const std::filesystem::path& file) {
  std::ifstream in(file);
  const nlohmann::json saved = nlohmann::json::parse(in);
  std::map<int, int> lands;
  for (const auto& [id, standing] : saved.items()) lands[std::stoi(id)] = standing.get<int>();
  return lands;
}

TEST_P(EveryThirdLevelTest, TheFirstBarsLevelIsWonAndTheHubShowsWhatItEarned) {
  const ThirdLevel& c = GetParam();
  WriteProfile(c.profile);
  // Read before the game starts, so it holds the prepared lands and not anything the run saves.
  const std::map<int, int> before = Lands(SaveFile("MapUniformityDic.json"));
  Boot();
  Click("StartWindow/LoadGameBtn");
  Click("PrepareSelectLevelWindow/SelectLevelBtn");
  const std::string desc = TextAt("SelectLevelWindow/Bar1/Bar1Desc");
  EXPECT_TRUE(desc.ends_with(c.barEnds)) << desc;
  // Kept now, while the selection window is open, because the village head's speech is checked
  // against it after the fight.
  const std::string landName = TextAt("SelectLevelWindow/Bar1/Bar1Name");
  Click("SelectLevelWindow/Bar1");
  CloseTheShopAndStart();
  const int land = Level()["land"].get<int>();
  // A land absent from the save counts as standing 0, the way an unheld land is written in the
  // cases.
  EXPECT_EQ(before.contains(land) ? before.at(land) : 0, c.standingBefore);

  KillEveryEnemy();
  // Game time has to pass between the last kill and the click on the settlement window.
  Ok("step seconds 1.1");
  Click("ClearingWindow/Panel/EnterBtn");
  std::vector<std::string> hub{"PrepareSelectLevelWindow"};
  // The hub stays at the bottom and the case's windows follow in order: Founding expects
  // PrepareSelectLevelWindow and then AnimationWindow, Defence the hub alone.
  hub.insert(hub.end(), c.hubWon.begin(), c.hubWon.end());
  ASSERT_EQ(LastingWindows(), hub);
  if (!c.hubWon.empty() && c.hubWon[0] == "AnimationWindow") {
    // The village head thanks the hero by the land's name; the campaign map follows the story.
    EXPECT_EQ(TextAt("AnimationWindow/StoryPanel/AnimationText"),
              "少侠出手救" + landName + "真是上天不使" + landName + "受难呐");
    Click("AnimationWindow/CloseBtn");
    ASSERT_EQ(LastingWindows(), (std::vector<std::string>{"PrepareSelectLevelWindow", "MapPlateWindow"}));
  }
  // The map comes by two ways: after the story in Founding, at once in Occupation. Defence has
  // none, so there is nothing to close.
  if (LastingWindows().back() == "MapPlateWindow") Click("MapPlateWindow/Panel/CloseBtn");
  ASSERT_EQ(LastingWindows(), std::vector<std::string>{"PrepareSelectLevelWindow"});

  Click("PrepareSelectLevelWindow/SaveBtn");
  Click("PrepareSelectLevelWindow/ConfirmWindow/ConfirmPanel/ConfirmBtn");
  const std::map<int, int> after = Lands(SaveFile("MapUniformityDic.json"));
  // Stops the test when the land is missing, since at() below would throw.
  ASSERT_TRUE(after.contains(land));
  EXPECT_EQ(after.at(land), c.standingAfter);
  // The won land was checked above and is skipped here. In Occupation lands 2 and 6 must still
  // stand at 10 and 20; in Defence the nine others must still stand at 10.
  for (const auto& [id, standing] : before) {
    if (id == land) continue;
    if (c.othersKept) {
      EXPECT_EQ(after.contains(id) ? after.at(id) : 0, standing) << "land " << id;
    } else {
      EXPECT_FALSE(after.contains(id)) << "land " << id;
    }
  }
  std::ifstream profile(SaveFile("CharacterData.json"));
  // Founding starts with the flag false, so there the win has to set it; the other two start with
  // it true and must keep it.
  EXPECT_TRUE(nlohmann::json::parse(profile)["isIndependent"].get<bool>());
}

// Holds ids 0 to 9 at standing 10, so whichever of them the first bar offers is already held, as a
// defence needs.
std::string AllLandsHeld() {
  nlohmann::json lands = nlohmann::json::object();
  for (int id = 0; id < 10; ++id) lands[std::to_string(id)] = 10;
  return lands.dump();
}

// Lives at namespace scope because the Defence case takes its c_str(): the pointer stays valid
// while the tests run, which that of a temporary string would not.
const std::string kAllHeld = AllLandsHeld();

// The win counts 2, 5 and 8 make the next level the third, sixth and ninth. The name of each case
// becomes the suffix of its test's name, so it must be unique and made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(Kinds, EveryThirdLevelTest,
                         ::testing::Values(ThirdLevel{"Founding",
                                                      {.winCount = 2, .isIndependent = false, .lands = "{}"},
                                                      "一大波山贼入侵村庄\n村庄危在旦夕",
                                                      {"AnimationWindow"},
                                                      0,
                                                      10,
                                                      false},
                                           ThirdLevel{
                                               "Occupation",
                                               {.winCount = 5, .isIndependent = true, .lands = R"({"2": 10, "6": 20})"},
                                               "\n此地陷入混乱可统一该地区，进行占领战",
                                               {"MapPlateWindow"},
                                               0,
                                               10,
                                               true},
                                           ThirdLevel{"Defence",
                                                      {.winCount = 8, .isIndependent = true, .lands = kAllHeld.c_str()},
                                                      "\n有势力攻打该地区，可在此打防守战",
                                                      {},
                                                      10,
                                                      30,
                                                      true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace qf::test
