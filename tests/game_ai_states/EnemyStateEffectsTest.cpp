// The side effects of the enemy state behaviours: movement, the attack window, block, death,
// super armour with its warning sign, the execution broadcast and the view radius on guard.

#include <algorithm>

#include "tests/game_ai_states/EnemyStatesFixture.h"

namespace game::test {
namespace {

class EnemyStateEffectsTest : public EnemyStatesFixture {
 protected:
  // Counts exact matches, so "Dead" does not include entries such as "Dead(NotHitDead)".
  int Logged(const std::string& entry) const {
    return static_cast<int>(std::count(bandit->log.begin(), bandit->log.end(), entry));
  }
};

TEST_F(EnemyStateEffectsTest, RunStartsMovingInEveryStateAndStopsWhenLeft) {
  SetUpEnemy();
  Enter("Run");
  bandit->animator->SetFloat("Velocity", 3.0f);
  // Moves on to the second state of the same sub-machine. Its entry calls StartMove again, which
  // makes two, while StopMove waits until the whole sub-machine is left.
  bandit->animator->SetTrigger("Next");
  StepFrames(1, kStep);
  EXPECT_EQ(Logged("StartMove"), 2);
  EXPECT_EQ(Logged("StopMove"), 0);
  Enter("Idle");
  EXPECT_EQ(Logged("StopMove"), 1);
  EXPECT_FLOAT_EQ(bandit->animator->GetFloat("Velocity"), 0.0f);
}

TEST_F(EnemyStateEffectsTest, LeavingAnAttackClosesItsDamageWindow) {
  SetUpEnemy();
  Enter("Attack");
  Window(bandit, 2, 1.5f);
  // Drops what opening the window logged, so the comparison below sees just the effects of leaving
  // the attack.
  bandit->log.clear();
  Enter("Hurt");
  // Closing is the same call as opening, with an integer parameter of 0.
  EXPECT_EQ(bandit->log, (std::vector<std::string>{"Window0"}));
}

TEST_F(EnemyStateEffectsTest, EnteringBlockReleasesTheBlockRequest) {
  SetUpEnemy();
  // Stands for the request that leads into the block; entering has to clear it, or it would still
  // be set afterwards.
  bandit->animator->SetBool("Block", true);
  Enter("Block");
  EXPECT_FALSE(bandit->animator->GetBool("Block"));
}

TEST_F(EnemyStateEffectsTest, DeathIsAnnouncedAndTheBodyGoesTwoSecondsLater) {
  SetUpEnemy();
  KilledRecorder killed;
  // The reference turns false once the object is destroyed, so it can be tested after the body is
  // gone, when the bandit pointer must no longer be used.
  qf::Ref<qf::GameObject> body(bandit->gameObject());
  Enter("Dead");
  EXPECT_EQ(bandit->characterState, CharacterState::dead);
  EXPECT_TRUE(bandit->isDead());
  ASSERT_EQ(killed.killed.size(), 1u);
  EXPECT_EQ(killed.killed[0].get(), bandit);
  EXPECT_EQ(Logged("Dead"), 1);
  // The two waits bracket the two seconds: the body is there after 1.8 s and gone after 2.2 s.
  Wait(1.8f);
  EXPECT_TRUE(body);
  Wait(0.4f);
  EXPECT_FALSE(body);
}

TEST_F(EnemyStateEffectsTest, SpecialAttackWarnsThenIsArmouredAfterTheDelay) {
  SetUpEnemy();
  bandit->animator->SetBool("IsSpecialAttack", true);
  Enter("Special");
  EXPECT_EQ(tip->Text->text(), "刺");
  EXPECT_TRUE(tip->gameObject()->activeSelf());
  // The checks at 0.6 s and 1.0 s bracket the delay. The sign shows during the delay and goes away
  // by the time the armour is on.
  Wait(0.6f);
  EXPECT_FALSE(bandit->isBati);
  Wait(0.4f);
  EXPECT_TRUE(bandit->isBati);
  EXPECT_FALSE(tip->gameObject()->activeSelf());
  Enter("Idle");
  EXPECT_FALSE(bandit->isBati);
  EXPECT_FALSE(bandit->animator->GetBool("IsSpecialAttack"));
}

TEST_F(EnemyStateEffectsTest, SpecialAttackLeftEarlyNeverBecomesArmoured) {
  SetUpEnemy();
  Enter("Special");
  Wait(0.4f);
  Enter("Hurt");
  EXPECT_FALSE(tip->gameObject()->activeSelf());
  // Together with the first 0.4 s this passes the moment the armour would have come on, which
  // shows that leaving cancelled it.
  Wait(1.0f);
  EXPECT_FALSE(bandit->isBati);
}

TEST_F(EnemyStateEffectsTest, SuperArmouredAttackIsArmouredAtOnceAndUntilLeft) {
  SetUpEnemy();
  Enter("Bati");
  // No wait comes before this check: here the armour is there with the entry, and the sign is
  // shown at the same time.
  EXPECT_TRUE(bandit->isBati);
  EXPECT_EQ(tip->Text->text(), "霸");
  EXPECT_TRUE(tip->gameObject()->activeSelf());
  Wait(0.2f);
  Enter("Idle");
  EXPECT_FALSE(bandit->isBati);
  EXPECT_FALSE(tip->gameObject()->activeSelf());
  Wait(1.0f);
  EXPECT_FALSE(bandit->isBati);  // the stopped routine does not arm it again
}

TEST_F(EnemyStateEffectsTest, BeingExecutedIsBroadcastWithTheEnemy) {
  SetUpEnemy();
  std::vector<Character*> heard;
  CallBack<Character*> listener([&heard](Character* c) { heard.push_back(c); });
  EventCenter::AddListener(EventName::SuccessfulExecute, listener);
  Enter("Executed");
  // The listener writes to a local vector, so it has to be removed before the test returns.
  EventCenter::RemoveListener(EventName::SuccessfulExecute, listener);
  EXPECT_EQ(heard, (std::vector<Character*>{bandit}));
}

TEST_F(EnemyStateEffectsTest, OnGuardTheTreeSeesFartherUntilTheGuardEnds) {
  SetUpEnemy();
  Enter("Vigilant");
  // The behaviour writes the radius into the variable of the enemy's behaviour tree, where the
  // tree's tasks can read it.
  EXPECT_FLOAT_EQ(*tree->GetVariableValue<float>("ViewRadiu"), EnemyC::kVigilantViewRadius);
  Enter("Idle");
  EXPECT_FLOAT_EQ(*tree->GetVariableValue<float>("ViewRadiu"), EnemyC::kCalmViewRadius);
}

}  // namespace
}  // namespace game::test
