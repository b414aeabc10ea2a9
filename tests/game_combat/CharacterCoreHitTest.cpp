// Hit resolution: executions, blocks, super armour, back jumps, damage and its effects.

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/render/ParticleEmitter.h"
#include "game/combat/DamageEffect.h"
#include "tests/game_combat/CombatFixture.h"

namespace game::test {
namespace {

using HurtType = Character::HurtType;

// Most tests set up a duel, put one or both fighters into a state, open the attacker's window and
// then call Hurt with the blade. Calling Hurt directly gives the HurtType at once, without waiting
// for a physics contact. The window has to be open first, and each further hit gets a window of
// its own. Hurt sets animator parameters immediately, but the state they lead to is checked a
// frame later.
class HitTest : public CombatFixture {
 protected:
  // Turns the victim to face the attacker (it starts facing away).
  void VictimFacesAttacker() { victim->transform().SetEulerAngles(qf::Vec3(0.0f, 180.0f, 0.0f)); }
};

TEST_F(HitTest, AnExecutionKillsThroughSuperArmour) {
  SetUpDuel(1000.0f);
  victim->isBati = true;
  attacker->characterState = CharacterState::invincible;
  // The multiplier 0.01 makes the normal damage about 0.1 against 1000 hit points. The death can
  // therefore come only from the attacker's invincible state, which also overrides the super
  // armour.
  Window(attacker, DamageEffect::plain, 0.01f);
  EXPECT_EQ(victim->Hurt(blade), HurtType::hurt);
  EXPECT_FLOAT_EQ(victim->HP, 0.0f);
  EXPECT_EQ(victim->animator->GetInteger("HurtType"), 2);
  EXPECT_TRUE(logs.Contains("处决效果1"));
  StepFrames(1, kStep);
  EXPECT_TRUE(InState(victim, "Hurt"));
}

TEST_F(HitTest, TheKickExecutionThrowsTheVictimAndAnnouncesTheDeathHalfASecondLater) {
  // The recorder exists before the hit, so an announcement that came too early would be noticed as
  // well.
  KilledRecorder recorder;
  SetUpDuel();
  attacker->characterState = CharacterState::invincible;
  Window(attacker, DamageEffect::push, 1.0f);
  EXPECT_EQ(victim->Hurt(blade), HurtType::hurt);
  EXPECT_TRUE(logs.Contains("处决效果2"));
  const qf::Vec3 v = victim->rigidbody->velocity();
  EXPECT_NEAR(v.z, 15.0f, 1e-4f) << "along the attacker's forward direction";
  EXPECT_FLOAT_EQ(victim->animator->GetFloat("HP"), 0.0f);
  // The animator already shows zero hit points, but the announcement waits. The checks at 0.4 s
  // and 0.6 s enclose the half second.
  engine.RunFor(0.4f, kStep);
  EXPECT_TRUE(recorder.killed.empty());
  engine.RunFor(0.2f, kStep);
  ASSERT_EQ(recorder.killed.size(), 1u);
  EXPECT_EQ(recorder.killed[0].get(), victim);
}

TEST_F(HitTest, AKillingHitUnderSuperArmourReturnsHurtAndAnnouncesTheDeathOnce) {
  KilledRecorder recorder;
  SetUpDuel(5.0f);
  victim->isBati = true;
  Window(attacker, 1, 1.0f);
  // A survived hit under super armour returns onlyHurt. This one deals 10 to a victim with 5 left,
  // so it counts as a full hurt, and the hit points stop at 0 instead of −5.
  EXPECT_EQ(victim->Hurt(blade), HurtType::hurt);
  EXPECT_FLOAT_EQ(victim->HP, 0.0f);
  EXPECT_FLOAT_EQ(victim->animator->GetFloat("HP"), 0.0f);
  ASSERT_EQ(recorder.killed.size(), 1u);
  EXPECT_EQ(recorder.killed[0].get(), victim);
  StepFrames(1, kStep);
  EXPECT_TRUE(InState(victim, "Hurt"));
  // A second window before the death state is entered does not announce the death again.
  Window(attacker, 1, 1.0f);
  victim->Hurt(blade);
  EXPECT_EQ(recorder.killed.size(), 1u);
}

TEST_F(HitTest, SuperArmourTakesDamageAndBalanceWithoutAHitReaction) {
  SetUpDuel();
  victim->isBati = true;
  Window(attacker, DamageEffect::push, 1.5f);
  EXPECT_EQ(victim->Hurt(blade), HurtType::onlyHurt);
  // sumAttack 10 × 1.5 = 15 comes off the hit points and goes onto the balance meter. Super armour
  // suppresses only the push and the reaction.
  EXPECT_FLOAT_EQ(victim->HP, 85.0f);
  EXPECT_FLOAT_EQ(victim->balance(), 15.0f);
  EXPECT_NEAR(glm::length(victim->rigidbody->velocity()), 0.0f, 1e-5f) << "no push under super armour";
  StepFrames(1, kStep);
  EXPECT_TRUE(InState(victim, "Idle"));
}

TEST_F(HitTest, AFrontalBlockHoldsCostsBalanceAndFlicksTheAttacker) {
  SetUpDuel();
  VictimFacesAttacker();
  victim->characterState = CharacterState::block;
  Window(attacker, 1, 1.0f);
  EXPECT_EQ(victim->Hurt(blade), HurtType::withstand);
  EXPECT_TRUE(logs.Contains("成功防御"));
  EXPECT_FLOAT_EQ(victim->HP, 100.0f);
  // A block is not free: the hit points stay whole, but the meter fills by 10. Enough blocked
  // blows can therefore still unbalance the defender.
  EXPECT_FLOAT_EQ(victim->balance(), 10.0f) << "the attacker's sumAttack";
  StepFrames(1, kStep);
  EXPECT_TRUE(InState(attacker, "Flick"));
}

TEST_F(HitTest, ABlockFailsAgainstAnAttackFromBehind) {
  SetUpDuel();  // the victim faces away from the attacker
  victim->characterState = CharacterState::block;
  Window(attacker, 1, 1.0f);
  EXPECT_EQ(victim->Hurt(blade), HurtType::hurt);
  // Both fighters face the same way, so the attacker is 180 degrees off the victim's facing. The
  // block is ignored and the full 10 is lost.
  EXPECT_TRUE(logs.Contains("成功防御失败 angle: 180"));
  EXPECT_FLOAT_EQ(victim->HP, 90.0f);
  StepFrames(1, kStep);
  EXPECT_FALSE(InState(attacker, "Flick"));
}

struct BlockAngleCase {
  float victimYaw;  // the attacker stands behind the victim's back at yaw 0
  bool holds;
};

TEST_F(HitTest, ABlockHoldsWithinEightyDegreesOfTheFacing) {
  // Yaw 180 faces the attacker; 100 and 260 leave it 80 degrees to the side; 95 leaves it 85.
  for (const BlockAngleCase& c :
       {BlockAngleCase{180.0f, true}, BlockAngleCase{100.5f, true}, BlockAngleCase{259.5f, true},
        BlockAngleCase{95.0f, false}, BlockAngleCase{0.0f, false}}) {
    SetUpDuel();
    victim->transform().SetEulerAngles(qf::Vec3(0.0f, c.victimYaw, 0.0f));
    victim->characterState = CharacterState::block;
    Window(attacker, 1, 1.0f);
    const HurtType result = victim->Hurt(blade);
    EXPECT_EQ(result, c.holds ? HurtType::withstand : HurtType::hurt) << "yaw " << c.victimYaw;
  }
}

TEST_F(HitTest, ASpecialAttackBreaksThroughAFrontalBlock) {
  SetUpDuel();
  VictimFacesAttacker();
  victim->characterState = CharacterState::block;
  // The victim is placed as in the successful frontal block, so the attacker's state alone makes
  // the difference.
  attacker->characterState = CharacterState::specialAttack;
  Window(attacker, 1, 1.0f);
  EXPECT_EQ(victim->Hurt(blade), HurtType::hurt);
  EXPECT_FLOAT_EQ(victim->HP, 90.0f);
}

TEST_F(HitTest, ABackJumpDodgesButUsesUpTheWindow) {
  SetUpDuel();
  victim->characterState = CharacterState::backJump;
  Window(attacker, 1, 1.0f);
  EXPECT_EQ(victim->Hurt(blade), HurtType::dodge);
  EXPECT_FLOAT_EQ(victim->HP, 100.0f);
  // The dodge closes the attacker's entry for this victim. A blade still inside the body when the
  // jump ends therefore cannot hit with the same window.
  EXPECT_FALSE(SwitchOpen(attacker, victim));
}

TEST_F(HitTest, ADamagingHitCostsHitPointsAndBalanceAndSetsTheReaction) {
  SetUpDuel();
  Window(attacker, 3, 1.5f);
  EXPECT_EQ(victim->Hurt(blade), HurtType::hurt);
  EXPECT_FLOAT_EQ(victim->HP, 85.0f);
  EXPECT_FLOAT_EQ(victim->balance(), 15.0f) << "the raw damage, before defence";
  // The effect number given to the window is passed on as the animator's HurtType, so it also
  // chooses the reaction.
  EXPECT_EQ(victim->animator->GetInteger("HurtType"), 3);
  StepFrames(1, kStep);
  EXPECT_TRUE(InState(victim, "Hurt"));
}

TEST_F(HitTest, AKillingHitEmptiesTheHitPointsAndAnnouncesTheDeath) {
  KilledRecorder recorder;
  SetUpDuel(4.0f);
  Window(attacker, 1, 1.0f);
  EXPECT_EQ(victim->Hurt(blade), HurtType::hurt);
  // The blow deals 10 against 4 hit points, and the result is held at 0.
  EXPECT_FLOAT_EQ(victim->HP, 0.0f);
  EXPECT_FLOAT_EQ(victim->animator->GetFloat("HP"), 0.0f);
  ASSERT_EQ(recorder.killed.size(), 1u);
  EXPECT_EQ(recorder.killed[0].get(), victim);
}

TEST_F(HitTest, ThePushEffectDrivesTheVictimAlongTheAttackersBack) {
  SetUpDuel();
  Window(attacker, DamageEffect::push, 1.0f);
  ASSERT_EQ(victim->Hurt(blade), HurtType::hurt);
  const qf::Vec3 v = victim->rigidbody->velocity();
  EXPECT_NEAR(v.x, 0.0f, 1e-5f);
  // The attacker faces +z with the victim ahead of it, so a negative z velocity brings the victim
  // back towards the attacker. The kick execution with the same effect throws it the other way, at
  // 15.
  EXPECT_NEAR(v.z, -3.0f, 1e-5f);
}

TEST_F(HitTest, TheGrabHoldsTheVictimAndTheReleaseThrowsItForward) {
  SetUpDuel();
  // The multiplier 0.1 costs one hit point per blow, so the victim survives both the grab and the
  // release.
  Window(attacker, DamageEffect::grab, 0.1f);
  ASSERT_EQ(victim->Hurt(blade), HurtType::hurt);
  EXPECT_EQ(victim->transform().parent(), &attacker->transform());
  // While held, the victim follows its parent. It is made kinematic and weightless so that physics
  // does not pull it out of the grip.
  EXPECT_TRUE(victim->rigidbody->isKinematic);
  EXPECT_FALSE(victim->rigidbody->useGravity);
  const qf::Vec3 held = victim->transform().localPosition();
  EXPECT_NEAR(held.y, 1.5f, 1e-5f);
  EXPECT_NEAR(held.z, 0.12f, 1e-5f);

  // The grab used up the first window, so the release needs a new one. It undoes the parent,
  // kinematic and gravity changes together.
  Window(attacker, DamageEffect::release, 0.1f);
  ASSERT_EQ(victim->Hurt(blade), HurtType::hurt);
  EXPECT_EQ(victim->transform().parent(), nullptr);
  EXPECT_FALSE(victim->rigidbody->isKinematic);
  EXPECT_TRUE(victim->rigidbody->useGravity);
  // The position is taken after the release, so the difference measures the throw alone.
  const qf::Vec3 released = victim->transform().position();
  victim->rigidbody->isKinematic = true;  // keep the physics from moving it during the throw
  engine.RunFor(0.4f, kStep);
  EXPECT_NEAR(victim->transform().position().z - released.z, 1.0f, 1e-3f);
}

TEST_F(HitTest, ADamagingHitBleedsAndABlockedOneDoesNot) {
  SetUpDuel();
  qf::GameObject* blood = scene().CreateObject("Blood", &victim->transform());
  victim->bloodParticle = blood->AddComponent<qf::ParticleEmitter>();
  // The emitter is switched off, so any living particle must come from the hit itself.
  victim->bloodParticle->emitting = false;
  VictimFacesAttacker();
  victim->characterState = CharacterState::block;
  Window(attacker, 1, 1.0f);
  ASSERT_EQ(victim->Hurt(blade), HurtType::withstand);
  EXPECT_EQ(victim->bloodParticle->aliveCount(), 0);
  victim->characterState = CharacterState::idle;
  Window(attacker, 1, 1.0f);
  ASSERT_EQ(victim->Hurt(blade), HurtType::hurt);
  EXPECT_GT(victim->bloodParticle->aliveCount(), 0);
}

struct DefenceCase {
  float raw;
  int defence;
  int damage;
};

TEST(ArmorDamageTest, DefenceShrinksDamageButNeverCancelsABlow) {
  // damage = round(raw / (1 + 0.06 * defence)), halves to even; a blow of at least one point
  // undefended costs at least one.
  for (const DefenceCase& c :
       {DefenceCase{10, 0, 10}, DefenceCase{10.5f, 0, 10}, DefenceCase{11.5f, 0, 12}, DefenceCase{0.4f, 0, 0},
        DefenceCase{0, 5, 0}, DefenceCase{-3, 0, 0}, DefenceCase{20, 10, 13}, DefenceCase{100, 50, 25},
        DefenceCase{1, 1000, 1}, DefenceCase{16, 0, 16}, DefenceCase{16, -5, 16}}) {
    // The function needs only sumDefense, so a bare Character without a scene or start-up is
    // enough.
    Character fighter;
    fighter.sumDefense = c.defence;
    EXPECT_EQ(fighter.ArmorDamageFunction(c.raw), c.damage) << c.raw << " against " << c.defence;
  }
}

TEST_F(HitTest, DefenceReducesTheHitPointsLostButNotTheBalanceGained) {
  SetUpDuel();
  victim->sumDefense = 10;
  attacker->sumAttack = 32;
  Window(attacker, 1, 1.0f);
  ASSERT_EQ(victim->Hurt(blade), HurtType::hurt);
  EXPECT_FLOAT_EQ(victim->HP, 80.0f);  // 32 / 1.6 = 20
  // The meter takes the raw 32 although only 20 hit points are lost, so armour does not help
  // against being unbalanced.
  EXPECT_FLOAT_EQ(victim->balance(), 32.0f);
}

}  // namespace
}  // namespace game::test
