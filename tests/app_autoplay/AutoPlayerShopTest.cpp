// The built-in player at the inn, in the game's interface in-process: it buys what the purse pays
// for, a medicine first, never more than it can pay, and leaves for the prepare window; with too few
// coins it buys nothing and is never told "钱不够".

#include <gtest/gtest.h>

#include "app/AutoPlayer.h"
#include "engine/input/Input.h"
#include "game/ui/InnWindow.h"
#include "game/ui/PrepareWindow.h"
#include "tests/game_ui/ShopFixture.h"

namespace game::test {
namespace {

app::AutoplaySettings Settings() {
  app::AutoplaySettings s;
  s.seed = 5;
  return s;
}

class AutoPlayerShopTest : public ShopFixture {
 protected:
  AutoPlayerShopTest() : player(engine, engine.Service<qf::Input>(), Settings()) {}
  // Frames as the frame guard runs them, the built-in player deciding before each, until the inn
  // has gone (at most ten seconds).
  void PlayAtTheInn() {
    for (int i = 0; i < 600 && manager->innWindow; ++i) {
      player.BeforeFrame(1.0f / 60.0f);
      StepFrames(1);
    }
  }
  app::AutoPlayer player;
};

TEST_F(AutoPlayerShopTest, TheInnSellsWhatThePurseAffordsMedicineFirstAndThenThePrepareWindowOpens) {
  struct Case {
    int coins;
    bool buys;
  };
  for (const Case& c : {Case{1000, true}, Case{299, false}}) {
    profile().bag[1] = c.coins;
    for (int id : {3, 5}) RecordAction(id);
    actions.clear();
    manager->OpenInnWindow();
    StepFrames(1);
    ASSERT_TRUE(manager->innWindow);
    const std::vector<ShopItem*> goods = Entries(manager->innWindow->shopItemList);
    ASSERT_EQ(goods.front()->intValue, 3) << "the inn's first goods are medicines";

    PlayAtTheInn();
    EXPECT_FALSE(manager->innWindow) << c.coins << ": the inn was left";
    EXPECT_TRUE(manager->prepareWindow) << c.coins << ": for the prepare window";
    EXPECT_TRUE(Message().empty()) << c.coins << ": it never tried to buy what it could not pay: " << Message();
    EXPECT_GE(profile().bag[1], 0);
    if (c.buys) {
      ASSERT_FALSE(actions.empty()) << "it bought something";
      EXPECT_TRUE(actions.front().first == 3 || actions.front().first == 5) << "a medicine first";
      EXPECT_LT(profile().bag[1], c.coins);
    } else {
      EXPECT_TRUE(actions.empty());
      EXPECT_EQ(profile().bag[1], c.coins);
    }
    manager->CloseAllWindows();
    StepFrames(1);
  }
}

}  // namespace
}  // namespace game::test
