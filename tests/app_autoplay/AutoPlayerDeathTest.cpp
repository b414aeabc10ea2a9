// The built-in player at the death window, in the game's interface in-process: the first death of
// a run is revived with the window's revive button, the second gives the run up with its give-up
// button, and the run ends at the title. The deaths are arranged (the window opened as a fall opens
// it); the player's answers are taps through the input layer.

#include <gtest/gtest.h>

#include "app/AutoPlayer.h"
#include "engine/input/Input.h"
#include "game/core/EventCenter.h"
#include "game/core/PlayerResurgence.h"
#include "game/ui/StartWindow.h"
#include "tests/game_ui/FlowFixture.h"

namespace game::test {
namespace {

struct Counters : PlayerResurgence {
  int chances = 1;
  int used = 0;
  int& ResurgenceChangeCount() override { return chances; }
  int& alreadyResurgenceCount() override { return used; }
};

app::AutoplaySettings Settings() {
  app::AutoplaySettings s;
  s.seed = 3;
  return s;
}

class AutoPlayerDeathTest : public FlowFixture {
 protected:
  AutoPlayerDeathTest() : player(engine, engine.Service<qf::Input>(), Settings()), heard_([this] { ++revivals; }) {
    EventCenter::AddListener(EventName::resurgence, heard_);
    registration = gm().providers.Register<PlayerResurgence>(counters);
  }
  ~AutoPlayerDeathTest() override { EventCenter::RemoveListener(EventName::resurgence, heard_); }

  // Frames as the frame guard runs them: the built-in player decides before each.
  void Play(int frames) {
    for (int i = 0; i < frames; ++i) {
      player.BeforeFrame(1.0f / 60.0f);
      StepFrames(1);
    }
  }

  app::AutoPlayer player;
  Counters counters;
  ProviderRegistration registration;
  int revivals = 0;

 private:
  CallBack<> heard_;
};

TEST_F(AutoPlayerDeathTest, TheFirstDeathIsRevivedAndTheSecondGivesTheRunUpAtTheTitle) {
  manager->OpenPlayerDeadWindow();
  Play(20);
  EXPECT_EQ(revivals, 1) << "复活 pressed";
  EXPECT_EQ(counters.used, 1);
  EXPECT_FALSE(manager->playerDeadWindow) << "the window went with the revive";
  EXPECT_FALSE(player.gaveUp());
  EXPECT_FALSE(player.finished());

  // The second fall: no revive is offered any more.
  manager->OpenPlayerDeadWindow();
  Play(20);
  EXPECT_EQ(revivals, 1) << "no second revive";
  EXPECT_TRUE(player.gaveUp()) << "放弃 pressed";
  EXPECT_TRUE(manager->startWindow) << "giving up leads to the title";
  EXPECT_FALSE(gm().characterDataCache) << "the run is over";
  Play(20);
  EXPECT_TRUE(player.finished()) << "at the title the given-up run ends";
  EXPECT_FALSE(player.error().has_value()) << *player.error();
  EXPECT_EQ(player.levelsWon(), 0);
}

}  // namespace
}  // namespace game::test
