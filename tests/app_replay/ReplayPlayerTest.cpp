// The replay player's comparisons: every way a replay can part from its recording is told as such,
// at the first checkpoint where it shows.

#include "app/ReplayPlayer.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/ReplayRecorder.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/input/Input.h"
#include "engine/resources/DataFolder.h"
#include "game/core/GM.h"
#include "tests/support/EngineFixture.h"

namespace app {
namespace {

constexpr int kFrames = 6;

// A game manager in a fresh engine, its generator seeded; `atFrame(frame, gm)` runs after each
// frame, as the game would announce a moment during it.
template <class AfterFrame>
void RunGame(AfterFrame atFrame, const std::function<float()>& beforeFrame = {}) {
  qf::test::TempFolder data;
  qf::SetDataFolder(data.path());
  qf::Engine engine;
  qf::Random::InitState(3);
  game::GM& gm = *game::GM::Instance();
  for (int frame = 1; frame <= kFrames; ++frame) {
    const float seconds = beforeFrame ? beforeFrame() : 1.0f / 60.0f;
    engine.Step(seconds);
    qf::Random::value();  // the game draws a number every frame
    atFrame(engine, frame, gm);
  }
}

// Periodic checkpoints after frames 2 and 4, a level's end announced in frame 3, and the end.
Replay Recorded() {
  Replay replay;
  replay.frames = kFrames;
  RunGame([&](qf::Engine& engine, int frame, game::GM&) {
    if (frame == 3) replay.checkpoints.push_back(CheckpointNow(engine, frame, "level end"));
    if (frame % 2 == 0 && frame < kFrames)
      replay.checkpoints.push_back(CheckpointNow(engine, frame, ReplayCheckpoint::kPeriodic));
    if (frame == kFrames) replay.checkpoints.push_back(CheckpointNow(engine, frame, ReplayCheckpoint::kEnd));
  });
  return replay;
}

// Plays the replay; `announce` says at which frames the game announces which moment.
std::optional<std::string> Play(const Replay& replay, const std::function<const char*(int frame)>& announce,
                                int* compared = nullptr) {
  std::optional<std::string> difference;
  std::unique_ptr<ReplayPlayer> player;
  RunGame(
      [&](qf::Engine&, int frame, game::GM& gm) {
        if (const char* moment = announce(frame)) player->OnStateCheckpoint(gm, moment);
        player->AfterFrame();
        if (frame < kFrames) return;
        // The last frame has run; the engine still stands.
        player->Finish();
        difference = player->difference();
        if (compared) *compared = player->checkpointsCompared();
        player.reset();
      },
      [&] {
        qf::Engine& engine = qf::Engine::Current();
        if (!player) player = std::make_unique<ReplayPlayer>(engine, engine.Service<qf::Input>(), replay, nullptr);
        return player->PrepareNextFrame();
      });
  return difference;
}

const char* LevelEndAt3(int frame) {
  return frame == 3 ? "level end" : nullptr;
}

TEST(ReplayPlayerTest, TheSameRunMatchesEveryCheckpoint) {
  const Replay replay = Recorded();
  ASSERT_EQ(replay.checkpoints.size(), 4u);
  int compared = 0;
  EXPECT_EQ(Play(replay, LevelEndAt3, &compared), std::nullopt);
  EXPECT_EQ(compared, 4);
}

TEST(ReplayPlayerTest, EveryWayOfPartingIsToldAtTheFirstCheckpointItShows) {
  struct Case {
    const char* what;
    std::function<void(Replay&)> tamper;
    std::function<const char*(int)> announce;
    const char* difference;
  };
  const std::vector<Case> cases = {
      {"a part differs",
       [](Replay& r) {
         r.checkpoints[1].hash = "0000000000000000";
         r.checkpoints[1].parts[1].hash = "0000000000000000";
       },
       LevelEndAt3,
       "the replay differs from the recording at checkpoint 2 of 4 (level end at frame 3, the end of level 1): random"},
      {"the level ends earlier",
       {},
       [](int f) { return f == 2 ? "level end" : nullptr; },
       "checkpoint 1: the replay reached level end at frame 2 where the recording has frames at frame 2"},
      {"the level's end never comes",
       {},
       [](int) -> const char* { return nullptr; },
       "the recording's checkpoint 2 (level end at frame 3, the end of level 1) did not come in the replay"},
      {"a level end the recording has not",
       {},
       [](int f) { return f == 3 || f == 6 ? "level end" : nullptr; },
       "checkpoint 4: the replay reached level end at frame 6 where the recording has end at frame 6"},
      {"a frame's time changed",
       [](Replay& r) {
         ReplayAction slower;
         slower.frame = 5;
         slower.kind = ReplayAction::Kind::frameSeconds;
         slower.frameSeconds = 0.05f;
         r.actions.push_back(slower);
       },
       LevelEndAt3, "at checkpoint 4 of 4 (end at frame 6): clock"},
  };
  for (const Case& c : cases) {
    Replay replay = Recorded();
    if (c.tamper) c.tamper(replay);
    const std::optional<std::string> difference = Play(replay, c.announce);
    ASSERT_TRUE(difference) << c.what;
    EXPECT_NE(difference->find(c.difference), std::string::npos) << c.what << ": " << *difference;
  }
}

TEST(ReplayPlayerTest, AnAnnouncementAfterTheLastCheckpointIsADifference) {
  Replay replay = Recorded();
  replay.checkpoints.pop_back();  // no end checkpoint: the level end at frame 6 has nothing to meet
  const std::optional<std::string> difference =
      Play(replay, [](int f) { return f == 3 || f == 6 ? "level end" : nullptr; });
  ASSERT_TRUE(difference);
  EXPECT_EQ(*difference, "the replay reached level end at frame 6, which the recording does not have");
}

}  // namespace
}  // namespace app
