// The balance meter: filling, unbalancing, the drain after a pause, and super armour's timer.

#include <gtest/gtest.h>

#include "tests/game_combat/CombatFixture.h"

namespace game::test {
namespace {

// The tests put gains into the meter with SetBalance or ChangeBalance, let simulated time pass,
// and read balance() back. The drain starts 3 s after the last gain and repeats every 0.5 s, so
// the RunFor times end just before or just after those moments. A state such as Unbalance is
// checked one frame after the gain that causes it.
class BalanceTest : public CombatFixture {
 protected:
  // A started fighter whose maxima are 100 (hit points and balance).
  TestFighter* Started(float hp = 100.0f) {
    TestFighter* f = Fighter("Bandit", "Enemy", qf::Vec3(0.0f), hp);
    StepFrames(1, kStep);
    return f;
  }
};

// 140 differs from the helper's default of 100, so a maximum fixed at 100 would fail here. The
// balance maximum follows the hit points too.
TEST_F(BalanceTest, TheMaximaComeFromTheStartingHitPoints) {
  TestFighter* f = Started(140.0f);
  EXPECT_FLOAT_EQ(f->mixHP, 140.0f);
  EXPECT_FLOAT_EQ(f->mixBalance, 140.0f);
  EXPECT_FLOAT_EQ(f->sumMoveSpeed, f->moveSpeed);
  EXPECT_FLOAT_EQ(f->characterHeight, 2.0f);
  EXPECT_FLOAT_EQ(f->balanceDetectionRestoreTime, 3.0f);
}

struct FillCase {
  float gain;
  float balance;
  bool unbalanced;
};

TEST_F(BalanceTest, ReachingTheMaximumUnbalancesAndTheMeterNeverExceedsIt) {
  for (const FillCase& c :
       {FillCase{99.9f, 99.9f, false}, FillCase{100.0f, 100.0f, true}, FillCase{250.0f, 100.0f, true}}) {
    TestFighter* f = Started();
    f->SetBalance(c.gain);
    EXPECT_FLOAT_EQ(f->balance(), c.balance) << c.gain;
    StepFrames(1, kStep);
    EXPECT_EQ(InState(f, "Unbalance"), c.unbalanced) << c.gain;
    // The fighter is removed before the next case, which builds another of the same name at the
    // same spot.
    scene().Destroy(f->gameObject());
    StepFrames(1, kStep);
  }
}

TEST_F(BalanceTest, HitsAddUpToAnUnbalance) {
  TestFighter* f = Started();
  f->ChangeBalance(60.0f);
  f->ChangeBalance(40.0f);
  EXPECT_FLOAT_EQ(f->balance(), 100.0f);
  StepFrames(1, kStep);
  EXPECT_TRUE(InState(f, "Unbalance"));
}

TEST_F(BalanceTest, TheDrainWaitsThreeSecondsAfterTheLastGain) {
  TestFighter* f = Started();
  f->ChangeBalance(30.0f);
  engine.RunFor(2.0f, kStep);
  f->ChangeBalance(10.0f);  // restarts the delay
  // This ends 4.9 s after the first gain but only 2.9 s after the second. Had the second gain not
  // restarted the delay, the meter would already be below 40.
  engine.RunFor(2.9f, kStep);
  EXPECT_FLOAT_EQ(f->balance(), 40.0f);
  engine.RunFor(0.2f, kStep);
  // At full health a step drains mixBalance / 15.
  EXPECT_NEAR(f->balance(), 40.0f - 100.0f / 15.0f, 1e-3f);
  // The second step falls 3.5 s after the last gain, so two steps of about 6.67 take 40 down to
  // about 26.67.
  engine.RunFor(0.5f, kStep);
  EXPECT_NEAR(f->balance(), 40.0f - 2.0f * 100.0f / 15.0f, 1e-3f);
}

TEST_F(BalanceTest, AtFullHealthTheDrainEmptiesTheMeter) {
  TestFighter* f = Started();
  f->ChangeBalance(20.0f);
  // Three steps of 6.67 empty a meter of 20. The time leaves room for more steps, which must not
  // take it below zero.
  engine.RunFor(3.0f + 0.5f * 4.0f + 0.2f, kStep);
  EXPECT_NEAR(f->balance(), 0.0f, 1e-4f);
}

TEST_F(BalanceTest, AWoundedFightersLastDrainStepLeavesARemainderUntilTheNextGain) {
  TestFighter* f = Started();
  f->HP = 50.0f;  // half health: a step drains 70 % of itself
  f->ChangeBalance(10.0f);
  engine.RunFor(3.1f, kStep);
  const float step = 100.0f / 15.0f;
  // 10 − 6.67 × 0.7 leaves about 5.33. That is less than a full step, so the next step is the last
  // one and leaves 5.33 × 0.6 × 0.5 = 1.6.
  const float afterFirst = 10.0f - step * 0.7f;
  EXPECT_NEAR(f->balance(), afterFirst, 1e-4f);
  engine.RunFor(0.5f, kStep);
  // The last step (the balance is below a step): balance × 0.6 × (1 − HP / mixHP) stays.
  const float remainder = afterFirst * 0.6f * 0.5f;
  EXPECT_NEAR(f->balance(), remainder, 1e-4f);
  engine.RunFor(10.0f, kStep);
  EXPECT_NEAR(f->balance(), remainder, 1e-4f) << "the drain has ended";
  f->ChangeBalance(1.0f);
  engine.RunFor(3.1f, kStep);
  EXPECT_LT(f->balance(), remainder + 1.0f) << "a gain restarts the drain";
}

struct RuleCase {
  float hp;
  float value;
  float drained;
};

TEST_F(BalanceTest, AWoundedFighterDrainsMoreSlowly) {
  TestFighter* f = Started();
  // The drained part is value × (0.4 + 0.6 × HP / mixHP). With 25 of 100 hit points, 20 becomes 20
  // × 0.55 = 11, and with none left 40 % still drains.
  for (const RuleCase& c : {RuleCase{100, 10, 10}, RuleCase{0, 10, 4}, RuleCase{50, 10, 7}, RuleCase{25, 20, 11}}) {
    f->HP = c.hp;
    EXPECT_NEAR(f->RecouverBalanceRules(c.value), c.drained, 1e-5f) << c.hp;
  }
}

TEST_F(BalanceTest, LoweringTheBalanceDoesNotRestartTheDelay) {
  TestFighter* f = Started();
  f->ChangeBalance(30.0f);
  engine.RunFor(2.0f, kStep);
  f->ChangeBalance(-10.0f);
  // Now 3.1 s have passed since the gain and 1.1 s since the loss. One step has run, so about
  // 13.33 remains; a restarted delay would have left 20.
  engine.RunFor(1.1f, kStep);
  EXPECT_NEAR(f->balance(), 20.0f - 100.0f / 15.0f, 1e-3f) << "drained 3 s after the gain, not the loss";
}

TEST_F(BalanceTest, SuperArmourIsCancelledOneSecondLater) {
  TestFighter* f = Started();
  f->OpenBati();
  EXPECT_TRUE(f->isBati);
  // CancelBati is a routine that does its work over time, so it has to be started on the fighter.
  // The checks at 0.9 s and 1.1 s enclose its one second.
  f->StartRoutine(f->CancelBati());
  engine.RunFor(0.9f, kStep);
  EXPECT_TRUE(f->isBati);
  engine.RunFor(0.2f, kStep);
  EXPECT_FALSE(f->isBati);
  f->OpenBati();
  f->CloseBati();
  EXPECT_FALSE(f->isBati);
}

TEST_F(BalanceTest, DeathStopsTheDrainAndShrinksTheBody) {
  TestFighter* f = Started();
  f->ChangeBalance(30.0f);
  f->Dead();
  EXPECT_TRUE(f->isDie);
  EXPECT_TRUE(f->isDead());
  EXPECT_FLOAT_EQ(f->myCollider->height, 0.0f);
  // At full health five seconds would have taken at least four steps, about 26.67, off the meter.
  engine.RunFor(5.0f, kStep);
  EXPECT_FLOAT_EQ(f->balance(), 30.0f);
}

}  // namespace
}  // namespace game::test
