// Weapon hits on an enemy, resolved by the state it is in.

#include <gtest/gtest.h>

#include "engine/physics/PhysicsTypes.h"
#include "tests/game_enemy/EnemyFixture.h"

namespace game::test {
namespace {

using HurtType = Character::HurtType;

// One row fixes both fighters' states before a single strike and gives its three outcomes: the
// returned type, the hit points left and the animator state. "Idle" as the last means that the hit
// set no trigger, since that is the animator's default state.
struct StateCase {
  const char* name;
  CharacterState enemyState;
  bool facingPlayer;
  CharacterState playerState;
  HurtType expected;
  float hpAfter;            // from 100, a raw hit of 15 at defence 0
  const char* enemyEnters;  // the animator state the hit leads to
};

class EnemyHitByState : public EnemyFixture, public ::testing::WithParamInterface<StateCase> {};

TEST_P(EnemyHitByState, ResolvesTheHitByTheEnemysState) {
  const StateCase& c = GetParam();
  SetUpFight(100.0f, c.facingPlayer);
  // Set after the frame inside SetUpFight and directly before the strike, so no update comes
  // between the states and the hit that reads them.
  enemy->characterState = c.enemyState;
  player->characterState = c.playerState;
  EXPECT_EQ(Strike(), c.expected);
  EXPECT_FLOAT_EQ(enemy->HP, c.hpAfter);
  EXPECT_TRUE(EnemyEnters(c.enemyEnters)) << c.name;
}

// The two block cases that fail differ in cause: with facingPlayer false the enemy has its back to
// the player, while a special attack gets through even from the front. A back jump and a dead
// enemy both keep 100 hit points and are told apart by dodge and none.
INSTANTIATE_TEST_SUITE_P(States, EnemyHitByState,
                         ::testing::Values(StateCase{"plain", CharacterState::idle, true, CharacterState::attack,
                                                     HurtType::hurt, 85.0f, "Hurt"},
                                           StateCase{"superArmour", CharacterState::batiAttack, true,
                                                     CharacterState::attack, HurtType::onlyHurt, 85.0f, "Idle"},
                                           StateCase{"charged", CharacterState::accumulatorAttack, true,
                                                     CharacterState::attack, HurtType::onlyHurt, 85.0f, "Idle"},
                                           StateCase{"backJump", CharacterState::backJump, true, CharacterState::attack,
                                                     HurtType::dodge, 100.0f, "Idle"},
                                           StateCase{"dead", CharacterState::dead, true, CharacterState::attack,
                                                     HurtType::none, 100.0f, "Idle"},
                                           StateCase{"blockFront", CharacterState::block, true, CharacterState::attack,
                                                     HurtType::withstand, 100.0f, "Idle"},
                                           StateCase{"blockFromBehind", CharacterState::block, false,
                                                     CharacterState::attack, HurtType::hurt, 85.0f, "Hurt"},
                                           StateCase{"blockVsSpecial", CharacterState::block, true,
                                                     CharacterState::specialAttack, HurtType::hurt, 85.0f, "Hurt"}),
                         [](const ::testing::TestParamInfo<StateCase>& info) { return std::string(info.param.name); });

TEST_F(EnemyFixture, ABlockFillsTheBalanceAndMakesTheAttackerRecoil) {
  SetUpFight();
  enemy->characterState = CharacterState::block;
  ASSERT_EQ(Strike(), HurtType::withstand);
  EXPECT_FLOAT_EQ(enemy->balance(), 10.0f) << "a block takes the attack value, not the multiplied damage";
  EXPECT_TRUE(logs.Contains("成功防御"));
  // The recoil is a trigger on the player's animator, so it shows as a state only after a frame.
  StepFrames(1, kStep);
  EXPECT_TRUE(InState(player, "Flick"));
}

TEST_F(EnemyFixture, AnAttackWindowHitsOnceAndTheSwordReachesTheEnemyThroughItsBody) {
  SetUpFight();
  Window(player, 1, 1.5f);
  StepFrames(3, kStep);  // the sword overlaps the body every physics step
  EXPECT_FLOAT_EQ(enemy->HP, 85.0f);
  // The sword still overlaps the enemy, and even a direct call finds nothing left of the window.
  EXPECT_EQ(enemy->Hurt(sword), HurtType::none) << "the window was spent by the first contact";
}

TEST_F(EnemyFixture, APlainHitFillsTheBalanceAndSetsTheHitReaction) {
  SetUpFight();
  ASSERT_EQ(Strike(2), HurtType::hurt);
  EXPECT_FLOAT_EQ(enemy->balance(), 15.0f);
  // The effect code of the window, 2 here, reaches the animator unchanged and selects the
  // reaction.
  EXPECT_EQ(enemy->animator->GetInteger("HurtType"), 2);
}

TEST_F(EnemyFixture, SuperArmourBySwitchTakesDamageWithoutAReaction) {
  SetUpFight();
  // Unlike the batiAttack state, which returns onlyHurt, this switch still returns hurt; in both
  // cases 15 is lost and the animator stays in Idle.
  enemy->isBati = true;
  ASSERT_EQ(Strike(), HurtType::hurt);
  EXPECT_FLOAT_EQ(enemy->HP, 85.0f);
  EXPECT_TRUE(EnemyEnters("Idle"));
}

TEST_F(EnemyFixture, ALethalHitStopsAtZeroAndUnbalances) {
  SetUpFight(10.0f);
  ASSERT_EQ(Strike(), HurtType::hurt);
  // 10 minus 15 would be -5. Both the field and the animator's copy have to stop at 0.
  EXPECT_FLOAT_EQ(enemy->HP, 0.0f);
  EXPECT_FLOAT_EQ(enemy->animator->GetFloat("HP"), 0.0f);
  EXPECT_TRUE(EnemyEnters("Unbalance"));
}

TEST_F(EnemyFixture, ALethalHitInASuperArmouredAttackBreaksItAndNeverLeavesNegativeHitPoints) {
  SetUpFight(10.0f);
  // The same state gives onlyHurt for a hit that the enemy survives; a lethal one returns hurt and
  // sets the reaction after all.
  enemy->characterState = CharacterState::batiAttack;
  ASSERT_EQ(Strike(), HurtType::hurt);
  EXPECT_FLOAT_EQ(enemy->HP, 0.0f);
  EXPECT_FLOAT_EQ(enemy->animator->GetFloat("HP"), 0.0f);
  EXPECT_TRUE(EnemyEnters("Unbalance"));
}

TEST_F(EnemyFixture, AnExecutionKillsAndPlaysTheExecutedReaction) {
  SetUpFight();
  // The attacker's state turns the strike into an execution: all 100 hit points go, although the
  // raw damage is only 15.
  player->characterState = CharacterState::invincible;
  ASSERT_EQ(Strike(1), HurtType::hurt);
  EXPECT_FLOAT_EQ(enemy->HP, 0.0f);
  EXPECT_TRUE(EnemyEnters("Executed"));
}

TEST_F(EnemyFixture, AnEnemyAlreadyBeingExecutedOnlyFlinches) {
  SetUpFight();
  player->characterState = CharacterState::invincible;
  // With the execution already running, a further strike must lead to "Hurt" and not start
  // "Executed" again.
  enemy->characterState = CharacterState::executed;
  ASSERT_EQ(Strike(1), HurtType::hurt);
  EXPECT_TRUE(EnemyEnters("Hurt"));
}

TEST_F(EnemyFixture, AKickedCorpseThrownIntoAComradeHurtsIt) {
  SetUpFight();
  // Stands ahead of the enemy on the line of the throw. Its 150 hit points let it survive the 100
  // it is about to take.
  EnemyO* comrade = Enemy("Comrade", qf::Vec3(0.0f, 0.0f, 6.0f), 150.0f);
  StepFrames(1, kStep);
  player->characterState = CharacterState::invincible;
  // Code 2 makes this execution a kick: besides killing, it gives the body a velocity.
  ASSERT_EQ(Strike(2), HurtType::hurt);
  const qf::Vec3 v = enemy->rigidbody->velocity();
  EXPECT_NEAR(v.z, 15.0f, 1e-3f) << "thrown along the attacker's forward";

  // The collision is made by hand and passed to the corpse's own event, so the test does not have
  // to simulate the flight.
  qf::Collision hit;
  hit.gameObject = comrade->gameObject();
  enemy->onCollisionEnter.Invoke(hit);
  EXPECT_FLOAT_EQ(comrade->HP, 50.0f) << "the corpse's full hit points hit the comrade";
  EXPECT_TRUE(logs.Contains("死去敌人的速度"));
  StepFrames(1, kStep);
  EXPECT_TRUE(InState(comrade, "Hurt"));

  // Now 100 damage meets 30 hit points: the value stops at 0, and the comrade goes to "Executed"
  // where the survivor went to "Hurt".
  comrade->HP = 30.0f;
  enemy->onCollisionEnter.Invoke(hit);
  EXPECT_FLOAT_EQ(comrade->HP, 0.0f);
  StepFrames(1, kStep);
  EXPECT_TRUE(InState(comrade, "Executed"));
}

TEST_F(EnemyFixture, ASlowCorpseHurtsNobody) {
  SetUpFight();
  EnemyO* comrade = Enemy("Comrade", qf::Vec3(0.0f, 0.0f, 6.0f), 150.0f);
  StepFrames(1, kStep);
  player->characterState = CharacterState::invincible;
  ASSERT_EQ(Strike(2), HurtType::hurt);
  // Replaces the speed of 15 from the kick, leaving the corpse almost at rest; the same collision
  // as in the test above must then cost the comrade nothing.
  enemy->rigidbody->SetVelocity(qf::Vec3(0.0f, 0.0f, 0.05f));
  qf::Collision hit;
  hit.gameObject = comrade->gameObject();
  enemy->onCollisionEnter.Invoke(hit);
  EXPECT_FLOAT_EQ(comrade->HP, 150.0f);
}

}  // namespace
}  // namespace game::test
