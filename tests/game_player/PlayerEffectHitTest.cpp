// Thrown and flying effects hitting the player: blocked, dodged, sent back by a perfect block, or
// taken as damage; a dead player takes none.

#include "engine/physics/Collider.h"
#include "game/combat/EffectAttack.h"
#include "tests/game_player/PlayerFixture.h"

namespace game::test {
namespace {

using HurtType = Character::HurtType;

// Tests how EffectHurt settles a touch between an effect and the player. Effect builds a fresh
// effect owned by the shooter, and Hit forces the player's state and block window, then calls
// EffectHurt directly with the effect's collider, so no physics contact is involved. The result
// depends on three things: the player's state, the window and the effect's damage code. Frames are
// stepped only where the flight back is followed.
class PlayerEffectHitTest : public PlayerFixture {
 protected:
  PlayerEffectHitTest() {
    player = MakePlayer();
    player->sumAttack = 30;
    shooter = MakeAttacker("Archer", player->transform().position() + qf::Vec3(0.0f, 0.0f, 6.0f), 20);
    other = MakeAttacker("Bandit", player->transform().position() + qf::Vec3(3.0f, 0.0f, 0.0f), 20);
  }
  // A fresh effect of the shooter with damage code `code` and 12 of power, touching the player.
  EffectAttack* Effect(int code) {
    qf::GameObject* g = scene().CreateObject("Arrow");
    g->transform().SetPosition(player->transform().position() + qf::Vec3(0.0f, 1.2f, 1.0f));
    auto* box = g->AddComponent<qf::BoxCollider>();
    box->isTrigger = true;
    box->size = qf::Vec3(0.1f);
    auto* effect = g->AddComponent<EffectAttack>();
    EffectAttackData data;
    data.damage = code;
    data.basicPow = 12.0f;
    // With a zero coefficient the power stays at basicPow, so the shooter's attack of 20 plays no
    // part and the expected loss is a plain 12.
    data.powCoefficient = 0.0f;
    effect->Init(data, shooter);
    // EffectHurt takes the collider, not the effect, so the pair is remembered for Hit. An effect
    // not made by Effect() would look up a null collider.
    colliders_[effect] = box;
    return effect;
  }
  HurtType Hit(EffectAttack* effect, CharacterState state, bool window = false) {
    // Both values are written on every call, because the player keeps them from one hit to the
    // next.
    player->characterState = state;
    player->isEffectiveAnimation = window;
    return player->EffectHurt(colliders_[effect]);
  }
  Attacker* shooter = nullptr;
  Attacker* other = nullptr;

 private:
  std::map<EffectAttack*, qf::Collider*> colliders_;
};

TEST_F(PlayerEffectHitTest, TheResultFollowsThePlayersStateAndTheEffectsCode) {
  struct Case {
    CharacterState state;
    bool window;
    int code;
    HurtType expected;
    float hpLost;
  };
  // The rows pair up to isolate one input at a time. Block with code 1 goes from withstand to
  // flick when the window opens, and to a full hit when the code is 2; the perfectBlock state
  // returns code 2 but not code 0, which costs 12 and leaves 88.
  const Case cases[] = {
      {CharacterState::idle, false, 1, HurtType::hurt, 12.0f},
      {CharacterState::block, false, 1, HurtType::withstand, 0.0f},
      {CharacterState::block, true, 1, HurtType::flick, 0.0f},
      {CharacterState::block, false, 2, HurtType::hurt, 12.0f},  // a pot is not blocked
      {CharacterState::dodge, false, 1, HurtType::dodge, 0.0f},
      {CharacterState::invincible, false, 2, HurtType::dodge, 0.0f},
      {CharacterState::perfectBlock, false, 2, HurtType::flick, 0.0f},
      {CharacterState::perfectBlock, false, 0, HurtType::hurt, 12.0f},
      {CharacterState::dead, false, 1, HurtType::none, 0.0f},
  };
  for (const Case& c : cases) {
    // Health is restored and a new effect made for each row, since an effect that has already hit
    // the player would give none.
    player->HP = player->mixHP = 100.0f;
    EXPECT_EQ(Hit(Effect(c.code), c.state, c.window), c.expected) << static_cast<int>(c.state) << " code " << c.code;
    EXPECT_FLOAT_EQ(player->HP, 100.0f - c.hpLost) << static_cast<int>(c.state) << " code " << c.code;
  }
}

TEST_F(PlayerEffectHitTest, AReactionComesOnlyWithAPositiveCodeAndBalanceIsNotMoved) {
  const float balance = player->balance();
  player->animator->ResetTrigger("Hurt");
  // Code 0 still takes health, as the table above shows; what it lacks is the reaction, so the
  // Hurt trigger stays clear.
  Hit(Effect(0), CharacterState::idle);
  EXPECT_FALSE(player->animator->IsTriggerSet("Hurt"));
  Hit(Effect(2), CharacterState::idle);
  EXPECT_TRUE(player->animator->IsTriggerSet("Hurt"));
  EXPECT_EQ(player->animator->GetInteger("HurtType"), 2) << "the effect's own code";
  EXPECT_FLOAT_EQ(player->balance(), balance);
}

TEST_F(PlayerEffectHitTest, AnEffectHitsThePlayerOnceUntilItReopens) {
  EffectAttack* effect = Effect(1);
  EXPECT_EQ(Hit(effect, CharacterState::idle), HurtType::hurt);
  // The first hit closed this effect's switch for the player, so the second touch gives none
  // although state and code are the same.
  EXPECT_EQ(Hit(effect, CharacterState::idle), HurtType::none);
}

TEST_F(PlayerEffectHitTest, APerfectBlockSendsTheEffectBackAsThePlayers) {
  EffectAttack* effect = Effect(1);
  ASSERT_EQ(Hit(effect, CharacterState::block, true), HurtType::flick);
  EXPECT_TRUE(player->animator->IsTriggerSet("PerfectBlock"));
  EXPECT_EQ(effect->gameObject()->tag, EffectAttack::kPlayerAttackTag);
  // Ownership passes from the shooter to the player. The power is then worked out from the new
  // owner, 30 * 3 = 90, and the switches turn round: open for both enemies, closed for the player.
  EXPECT_EQ(effect->character.get(), player);
  EXPECT_FLOAT_EQ(effect->power, 90.0f) << "three times the player's attack";
  EXPECT_TRUE(effect->IsHurtSwitchOpen(*shooter)) << "it can hit its shooter now";
  EXPECT_TRUE(effect->IsHurtSwitchOpen(*other));
  EXPECT_FALSE(effect->IsHurtSwitchOpen(*player));
  // 60 frames make the second of flight, and one more lets it finish.
  StepFrames(61);  // one second's flight back
  const qf::Vec3 at = effect->transform().position();
  EXPECT_NEAR(at.x, shooter->transform().position().x, 0.05f);
  EXPECT_NEAR(at.z, shooter->transform().position().z, 0.05f);
  // The effect was created 1.2 above the player's feet and keeps that height; only x and z are
  // brought to the shooter.
  EXPECT_NEAR(at.y, player->transform().position().y + 1.2f, 0.05f) << "at its own height";
}

TEST_F(PlayerEffectHitTest, InThePerfectBlockStateTheEffectsOldTargetsAreForgotten) {
  EffectAttack* effect = Effect(2);
  // An entry is put in by hand, still open so that the hit counts. Its absence afterwards shows
  // that the flick cleared the old targets.
  effect->hurtSwitch[qf::Ref<Character>(player)] = true;
  ASSERT_EQ(Hit(effect, CharacterState::perfectBlock), HurtType::flick);
  // Unlike a block inside its window, which sets this trigger, the perfectBlock state sends the
  // effect back without asking for the animation again.
  EXPECT_FALSE(player->animator->IsTriggerSet("PerfectBlock")) << "already parrying";
  EXPECT_EQ(effect->hurtSwitch.count(qf::Ref<Character>(player)), 0u);
  EXPECT_TRUE(effect->IsHurtSwitchOpen(*shooter));
}

}  // namespace
}  // namespace game::test
