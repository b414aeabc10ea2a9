// The hurt switch: an attack window hits each opponent once, and only live contacts count.

#include <gtest/gtest.h>

#include "tests/game_combat/CombatFixture.h"

namespace game::test {
namespace {

using HurtType = Character::HurtType;

// Each attacker keeps a hurtSwitch with one entry per known opponent. A window event opens the
// entries, and a hit that gets through closes the entry of the fighter it struck. Some tests let
// physics bring the contacts and count the results; others call Hurt directly to see what a single
// contact does to the switch.
class HurtSwitchTest : public CombatFixture {};

TEST_F(HurtSwitchTest, ABladeInsideABodyForManyStepsHitsOncePerWindow) {
  SetUpDuel();
  Window(attacker, 1, 1.0f);
  StepFrames(20, kStep);
  EXPECT_EQ(victim->Count(HurtType::hurt), 1);
  // The results also include the contacts that did nothing. Their number shows that the closed
  // entry, and not a lack of contacts, limited the damage to one hit.
  EXPECT_GE(victim->results.size(), 15u) << "the contact was examined on every physics step";
  EXPECT_FLOAT_EQ(victim->HP, 90.0f);
  EXPECT_FALSE(SwitchOpen(attacker, victim)) << "the hit closed the attacker's entry";

  // The next window-opening event re-arms the opponent: the blade that never left hits again.
  Window(attacker, 1, 1.0f);
  StepFrames(20, kStep);
  EXPECT_EQ(victim->Count(HurtType::hurt), 2);
  EXPECT_FLOAT_EQ(victim->HP, 80.0f);
}

TEST_F(HurtSwitchTest, AClosedWindowDoesNotHitAndKeepsTheLastEffect) {
  SetUpDuel();
  Window(attacker, 2, 0.8f);
  // An effect of 0 closes the entries and is not stored, nor is its multiplier. The values 2 and
  // 0.8 from the opening event remain readable afterwards.
  Window(attacker, 0, 0.0f);
  EXPECT_EQ(attacker->damageEffect, 2);
  EXPECT_FLOAT_EQ(attacker->damageFloat, 0.8f);
  EXPECT_FALSE(SwitchOpen(attacker, victim));
  StepFrames(10, kStep);
  EXPECT_EQ(victim->Count(HurtType::hurt), 0);
  EXPECT_FLOAT_EQ(victim->HP, 100.0f);
}

TEST_F(HurtSwitchTest, AHitOnAVictimInItsDeathStateConsumesTheSwitchWithoutEffect) {
  SetUpDuel();
  // The death state and the isDie mark behave differently. In this state the entry is closed
  // although nothing else happens; with isDie set, Hurt returns before it touches the switch.
  victim->characterState = CharacterState::dead;
  Window(attacker, 1, 1.0f);
  EXPECT_EQ(victim->Hurt(blade), HurtType::none);
  EXPECT_FALSE(SwitchOpen(attacker, victim)) << "the dead victim still used up the window";
  EXPECT_FLOAT_EQ(victim->HP, 100.0f);
  EXPECT_FLOAT_EQ(victim->balance(), 0.0f);
}

TEST_F(HurtSwitchTest, AHitOnAVictimMarkedDeadLeavesTheSwitchOpen) {
  SetUpDuel();
  victim->isDie = true;
  Window(attacker, 1, 1.0f);
  EXPECT_EQ(victim->Hurt(blade), HurtType::none);
  // The victim is passed over before the entry is used, so the window stays open.
  EXPECT_TRUE(SwitchOpen(attacker, victim));
  EXPECT_FLOAT_EQ(victim->HP, 100.0f);
}

TEST_F(HurtSwitchTest, OnlyTheVictimsOpposingWeaponTagHurts) {
  SetUpDuel();
  Window(attacker, 1, 1.0f);
  blade->gameObject()->tag = "EnemyWeapons";  // an enemy's own kind of weapon
  EXPECT_EQ(victim->Hurt(blade), HurtType::none);
  EXPECT_TRUE(SwitchOpen(attacker, victim)) << "a wrong tag is not a hit and uses nothing up";
  blade->gameObject()->tag = "PlayerWeapons";
  // The same window still works once the tag is right, because the rejected contact did not close
  // it.
  EXPECT_EQ(victim->Hurt(blade), HurtType::hurt);
}

TEST_F(HurtSwitchTest, AnAttackerThatDoesNotKnowTheVictimCannotHitIt) {
  SetUpDuel();
  // An empty list with create replaces the known opponents by none. Opening the window then has no
  // entry to open, so the contacts find nothing to use.
  attacker->GetNearllyOppsizeCharacter({}, Character::GetCharacterMethod::create);
  Window(attacker, 1, 1.0f);
  StepFrames(5, kStep);
  EXPECT_EQ(victim->Count(HurtType::hurt), 0);
}

TEST_F(HurtSwitchTest, ADamagingHitClosesTheVictimsOwnWindow) {
  SetUpDuel();
  // The victim must know the attacker before its own window can open an entry for it. Without this
  // the later check that the entry is closed would prove nothing.
  victim->GetNearllyOppsizeCharacter({qf::Ref<Character>(attacker)}, Character::GetCharacterMethod::create);
  Window(victim, 1, 1.0f);
  victim->isEffectiveAnimation = true;
  Window(attacker, 1, 1.0f);
  ASSERT_EQ(victim->Hurt(blade), HurtType::hurt);
  EXPECT_FALSE(SwitchOpen(victim, attacker));
  EXPECT_FALSE(victim->isEffectiveAnimation);
}

TEST_F(HurtSwitchTest, OnFlickClosesTheOwnWindowWithoutAHit) {
  SetUpDuel();
  Window(attacker, 1, 1.0f);
  attacker->isEffectiveAnimation = true;
  // OnFlick clears the same two things as being hurt does: the open entry and the
  // isEffectiveAnimation mark.
  attacker->OnFlick();
  EXPECT_FALSE(SwitchOpen(attacker, victim));
  EXPECT_FALSE(attacker->isEffectiveAnimation);
}

class OpponentListTest : public CombatFixture {};

TEST_F(OpponentListTest, TheSceneSearchFindsEveryFighterOfTheOpposingTag) {
  TestFighter* hero = Fighter("Hero", "Player", qf::Vec3(0.0f));
  TestFighter* a = Fighter("A", "Enemy", qf::Vec3(5, 0, 0));
  TestFighter* b = Fighter("B", "Enemy", qf::Vec3(-5, 0, 0));
  qf::GameObject* prop = scene().CreateObject("Crate");
  // The search must not rely on the tag alone: the crate carries it too, and counting it would
  // give three opponents.
  prop->tag = "Enemy";  // tagged, but not a fighter
  StepFrames(1, kStep);
  EXPECT_EQ(hero->opposizeTag, "Enemy");
  EXPECT_EQ(a->opposizeTag, "Player");
  EXPECT_EQ(a->oWeaponTag, "PlayerWeapons");
  hero->GetNearllyOppsizeCharacter();
  ASSERT_EQ(hero->nearllyOppsizeCharacter.size(), 2u);
  EXPECT_EQ(hero->hurtSwitch.size(), 2u);
  // New entries start closed, so finding an opponent does not yet allow a hit on it.
  EXPECT_FALSE(SwitchOpen(hero, a));
  EXPECT_FALSE(SwitchOpen(hero, b));
  EXPECT_TRUE(hero->hurtSwitch.count(qf::Ref<Character>(a)));
}

TEST_F(OpponentListTest, AddingKeepsEveryOpponentOnceAndCreateReplaces) {
  TestFighter* hero = Fighter("Hero", "Player", qf::Vec3(0.0f));
  TestFighter* a = Fighter("A", "Enemy", qf::Vec3(5, 0, 0));
  TestFighter* b = Fighter("B", "Enemy", qf::Vec3(-5, 0, 0));
  StepFrames(1, kStep);
  using M = Character::GetCharacterMethod;
  hero->GetNearllyOppsizeCharacter({qf::Ref<Character>(a)}, M::add);
  hero->GetNearllyOppsizeCharacter({qf::Ref<Character>(a), qf::Ref<Character>(b)}, M::add);
  // The first fighter was added twice and the second reached the list by two different calls, yet
  // list and switch both hold two. They have to stay in step, because a duplicate or missing entry
  // would change who a window can hit.
  hero->AddNearllyOppsizeCharacter(b);
  EXPECT_EQ(hero->nearllyOppsizeCharacter.size(), 2u);
  EXPECT_EQ(hero->hurtSwitch.size(), 2u);
  hero->GetNearllyOppsizeCharacter({qf::Ref<Character>(b)}, M::create);
  ASSERT_EQ(hero->nearllyOppsizeCharacter.size(), 1u);
  EXPECT_EQ(hero->nearllyOppsizeCharacter[0].get(), b);
  EXPECT_EQ(hero->hurtSwitch.size(), 1u);
}

TEST_F(OpponentListTest, AKilledOpponentLeavesTheSwitchButNotTheList) {
  SetUpDuel();
  attacker->OnKill(victim);
  EXPECT_TRUE(attacker->hurtSwitch.empty());
  EXPECT_EQ(attacker->nearllyOppsizeCharacter.size(), 1u);
  // Opening a window changes existing entries only. It does not rebuild them from the opponent
  // list, so the killed fighter stays out of reach although it is still listed.
  Window(attacker, 1, 1.0f);
  EXPECT_EQ(victim->Hurt(blade), HurtType::none);
}

TEST_F(OpponentListTest, ADestroyedOpponentIsNeverReachedThroughTheSwitch) {
  SetUpDuel();
  scene().Destroy(victim->gameObject());
  StepFrames(1, kStep);
  Window(attacker, 1, 1.0f);  // must not touch the destroyed fighter
  ASSERT_EQ(attacker->hurtSwitch.size(), 1u);
  // The entry itself remains, but its reference now tests as empty. Code that walks the switch has
  // to check the key before using it.
  EXPECT_FALSE(attacker->hurtSwitch.begin()->first);
}

}  // namespace
}  // namespace game::test

namespace game::test {
namespace {

// Here the window is opened by the events of the attack clip instead of by a direct call. Time,
// contact and damage thus run through the same path as in play.
class ClipWindowTest : public CombatFixture {};

TEST_F(ClipWindowTest, AnAttackClipsEventsOpenAndCloseTheWindow) {
  SetUpDuel();
  attacker->Attack(1);
  engine.RunFor(0.05f, kStep);
  EXPECT_TRUE(InState(attacker, "Attack"));
  EXPECT_FALSE(SwitchOpen(attacker, victim)) << "the window opens at 0.1 s";
  // This brings the clip to 0.2 s, past the opening at 0.1 s, which leaves the physics several
  // steps to report the blade.
  engine.RunFor(0.15f, kStep);
  EXPECT_EQ(victim->Count(Character::HurtType::hurt), 1);
  EXPECT_FLOAT_EQ(victim->HP, 85.0f) << "the clip's multiplier 1.5 times sumAttack 10";
  EXPECT_EQ(attacker->damageEffect, 1);
  // The blade stays in the body for the rest of the clip and after it: no second hit.
  engine.RunFor(0.8f, kStep);
  // One second after the swing began the clip is over and the fighter is idle again, so the single
  // hit covers the whole swing.
  EXPECT_TRUE(InState(attacker, "Idle"));
  EXPECT_EQ(victim->Count(Character::HurtType::hurt), 1);
  // The next swing hits again.
  attacker->Attack(1);
  // The new swing opens the window again at 0.1 s, and the waiting blade hits a second time
  // without having left the body.
  engine.RunFor(0.3f, kStep);
  EXPECT_EQ(victim->Count(Character::HurtType::hurt), 2);
}

}  // namespace
}  // namespace game::test
