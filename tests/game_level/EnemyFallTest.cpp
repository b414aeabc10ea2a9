// An enemy brought to no hit points falls and dies, whatever else reaches it in that moment: being
// seen through, flicked or alerted by a comrade must not stand it up again at no hit points.

#include <gtest/gtest.h>

#include <string>

#include "tests/game_level/LevelFixture.h"

namespace game::test {
namespace {

constexpr int kLand = 5;

class EnemyFallTest : public LevelFixture, public ::testing::WithParamInterface<const char*> {};

TEST_P(EnemyFallTest, AnEnemyWithoutHitPointsDiesThoughAnotherSignalReachesIt) {
  StartLevel(kLand);
  StepFrames(2);
  ASSERT_FALSE(EnemiesOfKind(CharacterKind::normal).empty());
  EnemyC* enemy = EnemiesOfKind(CharacterKind::normal).front();
  const qf::Ref<EnemyC> alive(enemy);
  // What the last damaging hit does to it, and in the same moment the other signal.
  enemy->HP = 0.0f;
  enemy->AnimatorSetFloat("HP", 0.0f);
  enemy->AnimatorSetTrigger("Unbalance");
  enemy->AnimatorSetTrigger(GetParam());
  bool died = false;
  for (int frame = 0; frame < 300 && !died; ++frame) {
    StepFrames(1);
    died = !alive || alive->isDead();
  }
  EXPECT_TRUE(died) << GetParam() << ": the enemy is in state "
                    << (alive ? static_cast<int>(alive->characterState) : -1);
}

INSTANTIATE_TEST_SUITE_P(Signals, EnemyFallTest, ::testing::Values("BeDetect", "Flick", "Vigilant"));

}  // namespace
}  // namespace game::test
