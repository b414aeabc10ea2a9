// Effect hits (sword energy, arrows, flames) on an enemy.

#include <gtest/gtest.h>

#include "game/combat/EffectAttack.h"
#include "tests/game_enemy/EnemyFixture.h"

namespace game::test {
namespace {

using HurtType = Character::HurtType;

// Hands effects to the enemy through EffectHurt directly, with no contact in the scene. SetUpFight
// must run before Effect, which takes both the player and the enemy from the fixture.
class EnemyEffectHurtTest : public EnemyFixture {
 protected:
  // A player effect of the given power and code, armed against the enemy.
  EffectAttack* Effect(float power, int code, bool disregardBlock = false, const std::string& tag = "PlayerAttack") {
    qf::GameObject* g = scene().CreateObject("Energy");
    g->tag = tag;
    g->transform().SetPosition(qf::Vec3(10.0f, 0.0f, 0.0f));  // away from everyone: hits are called directly
    auto* box = g->AddComponent<qf::BoxCollider>();
    box->isTrigger = true;
    auto* effect = g->AddComponent<EffectAttack>();
    effect->character = player;
    effect->power = power;
    effect->damageEffect = code;
    effect->isDisregardBlock = disregardBlock;
    // Armed by hand for this one enemy. A hit closes the switch again, so every further hit needs
    // a new effect or a switch reopened.
    effect->hurtSwitch[qf::Ref<Character>(enemy)] = true;
    // Always the latest effect built, so after a second call to Effect the tests strike with the
    // new one.
    collider = box;
    return effect;
  }
  qf::BoxCollider* collider = nullptr;
};

struct EffectCase {
  const char* name;
  CharacterState enemyState;
  int code;
  bool disregardBlock;
  HurtType expected;
  const char* enemyEnters;
};

class EnemyEffectByState : public EnemyEffectHurtTest, public ::testing::WithParamInterface<EffectCase> {};

TEST_P(EnemyEffectByState, DamagesAndReactsByStateAndEffect) {
  const EffectCase& c = GetParam();
  SetUpFight();
  enemy->characterState = c.enemyState;
  EffectAttack* effect = Effect(20.0f, c.code, c.disregardBlock);
  EXPECT_EQ(enemy->EffectHurt(collider), c.expected);
  // The same in all cases: the power of 20 is taken as it is, from 100 to 80, and added to the
  // meter. State and code change only the result and the reaction.
  EXPECT_FLOAT_EQ(enemy->HP, 80.0f);
  EXPECT_FLOAT_EQ(enemy->balance(), 20.0f);
  EXPECT_FALSE(effect->IsHurtSwitchOpen(*enemy)) << "the effect hit this enemy once";
  EXPECT_TRUE(EnemyEnters(c.enemyEnters)) << c.name;
}

// A block does not stop an effect. Super armour holds back the reaction unless the code is 7 or
// the effect disregards blocks, and code 0 counts as a hurt but leaves the enemy in Idle.
INSTANTIATE_TEST_SUITE_P(
    Effects, EnemyEffectByState,
    ::testing::Values(EffectCase{"plain", CharacterState::idle, 1, false, HurtType::hurt, "Hurt"},
                      EffectCase{"noReaction", CharacterState::idle, 0, false, HurtType::hurt, "Idle"},
                      EffectCase{"blockedNot", CharacterState::block, 1, false, HurtType::hurt, "Hurt"},
                      EffectCase{"superArmour", CharacterState::batiAttack, 1, false, HurtType::onlyHurt, "Idle"},
                      EffectCase{"armourBreaker", CharacterState::accumulatorAttack, 7, false, HurtType::hurt, "Hurt"},
                      EffectCase{"disregardsBlock", CharacterState::batiAttack, 1, true, HurtType::hurt, "Hurt"}),
    [](const ::testing::TestParamInfo<EffectCase>& info) { return std::string(info.param.name); });

TEST_F(EnemyEffectHurtTest, OnlyAnArmedPlayerEffectHits) {
  SetUpFight();
  Effect(20.0f, 1, false, "EnemyAttack");
  EXPECT_EQ(enemy->EffectHurt(collider), HurtType::none) << "an enemy's own effects pass";
  EffectAttack* effect = Effect(20.0f, 1);
  effect->hurtSwitch[qf::Ref<Character>(enemy)] = false;
  EXPECT_EQ(enemy->EffectHurt(collider), HurtType::none) << "a closed switch";
  // One check for both attempts, as neither may have cost any hit points.
  EXPECT_FLOAT_EQ(enemy->HP, 100.0f);
}

TEST_F(EnemyEffectHurtTest, AnEffectOnAnEnemyAtZeroKeepsItAtZero) {
  // With 15 hit points a power of 20 would lead to -5; the value has to stop at 0 and unbalance
  // the enemy.
  SetUpFight(15.0f);
  Effect(20.0f, 1);
  ASSERT_EQ(enemy->EffectHurt(collider), HurtType::hurt);
  EXPECT_FLOAT_EQ(enemy->HP, 0.0f);
  EXPECT_TRUE(EnemyEnters("Unbalance"));
  // A fresh effect is needed because the first one closed its switch when it hit.
  Effect(20.0f, 1);
  enemy->characterState = CharacterState::unBalance;
  ASSERT_EQ(enemy->EffectHurt(collider), HurtType::hurt);
  EXPECT_FLOAT_EQ(enemy->HP, 0.0f);
}

}  // namespace
}  // namespace game::test
