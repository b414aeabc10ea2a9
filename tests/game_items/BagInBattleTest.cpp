// The bag opened from the battle HUD: the joystick rests while it is open, and the items taken act
// on the player of the level — food heals, the breath pill gives inner energy, the tiger charm
// starts the timed dagger with its bar.

#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/ui/Toggle.h"
#include "game/hud/InputPlugin.h"
#include "game/items/TimedProps.h"
#include "game/ui/BagWindow.h"
#include "tests/game_items/LevelFixture.h"

namespace game::test {
namespace {

class BagInBattleTest : public LevelFixture {
 protected:
  BagInBattleTest() { InputPlugin::Instance().Reset(); }
  ~BagInBattleTest() override { InputPlugin::Instance().Reset(); }

  BagWindow* OpenBag() {
    Click(panel->BagBtn.get());
    return manager->bagWindow.get();
  }
  void Take(BagWindow& bag, int id) {
    Click(bag.itemCases.at(id)->GetComponent<qf::Toggle>());
    ASSERT_TRUE(bag.TakeBtn->gameObject()->activeSelf()) << "item " << id;
    Click(bag.TakeBtn.get());
  }
  bool JoystickStartsAt(qf::Vec2 at) {
    qf::Input& input = engine.Service<qf::Input>();
    input.InjectTouchDown(3, at);
    StepFrames(1);
    const bool rocking = panel->rocker->isRocking;
    input.InjectTouchUp(3, at);
    StepFrames(1);
    return rocking;
  }
};

TEST_F(BagInBattleTest, TheJoystickRestsWhileTheBagIsOpen) {
  ASSERT_TRUE(JoystickStartsAt({200.0f, 300.0f}));
  BagWindow* bag = OpenBag();
  ASSERT_NE(bag, nullptr);
  EXPECT_TRUE(gm().isUI);
  EXPECT_FALSE(JoystickStartsAt({200.0f, 300.0f}));
  Click(bag->CloseBtn.get());
  EXPECT_FALSE(gm().isUI);
  EXPECT_TRUE(JoystickStartsAt({200.0f, 300.0f}));
}

TEST_F(BagInBattleTest, FoodHealsThePlayerAndThePillGivesInnerEnergy) {
  profile->bag = {{1, 100}, {42, 2}, {43, 1}};
  player->HP = 50.0f;
  player->ZhenQi = 1;
  BagWindow* bag = OpenBag();
  Take(*bag, 42);
  EXPECT_FLOAT_EQ(player->HP, 90.0f);
  EXPECT_EQ(profile->bag.at(42), 1);
  Take(*bag, 43);
  EXPECT_EQ(player->ZhenQi, 5);
  EXPECT_FALSE(profile->bag.contains(43));
  EXPECT_EQ(panel->ZhenQiCountTxt->text(), "气：5 / " + std::to_string(player->ZhenQiMix));
}

TEST_F(BagInBattleTest, TheTigerCharmDoublesTheAttackWithItsBarOnTheHud) {
  profile->bag = {{21, 1}};
  const int attack = player->sumAttack;
  BagWindow* bag = OpenBag();
  Take(*bag, 21);
  EXPECT_EQ(player->sumAttack, 2 * attack);
  EXPECT_EQ(panel->propTimingBarDic.size(), 1u);
  EXPECT_FALSE(profile->bag.contains(21));
  Click(bag->CloseBtn.get());
  StepSeconds(30.3f);
  EXPECT_EQ(player->sumAttack, attack);
}

}  // namespace
}  // namespace game::test
