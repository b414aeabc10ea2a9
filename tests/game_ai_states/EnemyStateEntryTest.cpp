// Entering a sub-machine writes its state into the enemy and hands the enemy over to its behaviour.

#include <algorithm>

#include "tests/game_ai_states/EnemyStatesFixture.h"

namespace game::test {
namespace {

// An idle behaviour that records the cut notifications it hears.
class CutRecordingIdle : public IdleAIStateMachineBehaviour {
 public:
  std::vector<CharacterState> cuts;
  // Receives the state being entered, not the one being left.
  void OnCutState(CharacterState currentState) override { cuts.push_back(currentState); }
};

class EnemyStateEntryTest : public EnemyStatesFixture {
 protected:
  EnemyStateEntryTest() {
    // The controller refers to behaviours by class name, so this class must be registered before
    // SetUpEnemy builds a controller that names it.
    qf::StateMachineBehaviourRegistry::Instance().Register<CutRecordingIdle>("CutRecordingIdle");
  }
};

TEST_F(EnemyStateEntryTest, TheFirstEntryNotifiesNobodyAndTheNextNotifiesTheIdleBehaviour) {
  SetUpEnemy("CutRecordingIdle");
  auto* idle = bandit->animator->GetBehaviour<CutRecordingIdle>();
  ASSERT_NE(idle, nullptr);
  // The default entry into Idle had no earlier behaviour to notify.
  EXPECT_TRUE(idle->cuts.empty());
  Enter("Hurt");
  EXPECT_EQ(idle->cuts, (std::vector<CharacterState>{CharacterState::hurt}));
  // Coming from Hurt, the hurt behaviour is the one notified, so the idle list does not grow. The
  // second entry leaves Idle for itself, and the list becomes hurt, idle.
  Enter("Idle");
  Enter("Idle");  // entered again: the idle behaviour hears its own state
  EXPECT_EQ(idle->cuts, (std::vector<CharacterState>{CharacterState::hurt, CharacterState::idle}));
}

TEST_F(EnemyStateEntryTest, TheDefaultEntryMakesAFreshEnemyIdleUnderItsIdleBehaviour) {
  SetUpEnemy();
  // No trigger was fired: the controller's default state alone brought the enemy here during the
  // first frame of the setup.
  EXPECT_EQ(bandit->characterState, CharacterState::idle);
  AIStateMachineBehaviour* current = CurrentEnemyBehaviour(*bandit);
  ASSERT_NE(current, nullptr);
  EXPECT_EQ(current->className(), "IdleAIStateMachineBehaviour");
  EXPECT_EQ(current->enemyC.get(), bandit);
}

// One row of the entry table: the sub-machine to enter, the state the enemy must have afterwards,
// and the class name of the behaviour that must then be current.
struct EntryCase {
  const char* machine;
  CharacterState state;
  const char* behaviour;
};

class EnemyStateEntryTableTest : public EnemyStatesFixture, public ::testing::WithParamInterface<EntryCase> {};

TEST_P(EnemyStateEntryTableTest, EnteringWritesTheBehavioursStateAndMakesItCurrent) {
  SetUpEnemy();
  Enter(GetParam().machine);
  EXPECT_EQ(bandit->characterState, GetParam().state);
  AIStateMachineBehaviour* current = CurrentEnemyBehaviour(*bandit);
  ASSERT_NE(current, nullptr);
  EXPECT_EQ(current->className(), GetParam().behaviour);
  // The behaviour holds the state as well, and it must agree with the enemy's.
  EXPECT_EQ(current->characterState, GetParam().state);
}

INSTANTIATE_TEST_SUITE_P(
    Machines, EnemyStateEntryTableTest,
    ::testing::Values(EntryCase{"Run", CharacterState::run, "RunAIStateMachineBehaviour"},
                      EntryCase{"Attack", CharacterState::attack, "AttackAIStateMachineBehaviour"},
                      EntryCase{"Hurt", CharacterState::hurt, "HurtAIStateMachineBehaviour"},
                      EntryCase{"Block", CharacterState::block, "BlockAIStateMachineBehaviour"},
                      EntryCase{"Unbalance", CharacterState::unBalance, "UnbalanceAIStateMachineBehaviour"},
                      EntryCase{"Special", CharacterState::specialAttack, "SpecialAttackAIStateMachineBehaviour"},
                      EntryCase{"Bati", CharacterState::batiAttack, "BatiAttackAIStateMachineBehaviour"},
                      EntryCase{"Executed", CharacterState::executed, "ExecutedAIStateMachineBehaviour"},
                      EntryCase{"Vigilant", CharacterState::vigilant, "VigilantAIStateMachineBehaviour"},
                      // configured with "hurt": stands for a hurt state like the hurt behaviour
                      EntryCase{"Universal", CharacterState::hurt, "UniversalAnimatorState"},
                      // nothing configured: writes none
                      EntryCase{"Blank", CharacterState::none, "UniversalAnimatorState"},
                      // a configured state wins over the class's own (flick)
                      EntryCase{"Flick", CharacterState::vigilant, "FlickAIStateMachineBehaviour"}),
    [](const auto& info) { return std::string(info.param.machine); });

TEST_F(EnemyStateEntryTest, MovingBetweenStatesOfOneSubMachineKeepsTheState) {
  SetUpEnemy();
  Enter("Hurt");
  // A marker that no sub-machine in this controller writes, so an unwanted write during the step
  // would show.
  bandit->characterState = CharacterState::god;  // only a sub-machine entry may change it again
  bandit->animator->SetTrigger("Next");
  StepFrames(1, kStep);
  // Without this check the test would also pass if the transition had never happened.
  ASSERT_TRUE(InState(bandit, "HurtB"));
  EXPECT_EQ(bandit->characterState, CharacterState::god);
}

TEST_F(EnemyStateEntryTest, LeavingUnbalanceForIdleEndsTheUnbalanceOnce) {
  SetUpEnemy();
  Enter("Unbalance");
  Enter("Idle");
  // The later step from Idle to Run must not end the unbalance a second time, so the count stays
  // at 1.
  Enter("Run");
  EXPECT_EQ(std::count(bandit->log.begin(), bandit->log.end(), "ExitUnbalance"), 1);
}

TEST_F(EnemyStateEntryTest, ReenteringUnbalanceNotifiesItselfAndChangesNothing) {
  SetUpEnemy();
  Enter("Unbalance");
  // The unbalance behaviour hears its own state here. It must treat that as neither recovery nor
  // death: no ExitUnbalance is logged and NotHitDead stays false.
  Enter("Unbalance");
  EXPECT_EQ(bandit->characterState, CharacterState::unBalance);
  EXPECT_FALSE(bandit->animator->GetBool("NotHitDead"));
  EXPECT_EQ(std::count(bandit->log.begin(), bandit->log.end(), "ExitUnbalance"), 0);
}

TEST_F(EnemyStateEntryTest, DyingFromUnbalanceMarksTheDeathBeforeItRuns) {
  SetUpEnemy();
  Enter("Unbalance");
  Enter("Dead");
  // The order matters: the unbalance behaviour is told about the death first and sets NotHitDead,
  // and then Dead() runs and finds the flag set. The other order would log a plain "Dead".
  EXPECT_EQ(std::count(bandit->log.begin(), bandit->log.end(), "Dead(NotHitDead)"), 1);
  EXPECT_EQ(std::count(bandit->log.begin(), bandit->log.end(), "Dead"), 0);
}

}  // namespace
}  // namespace game::test
