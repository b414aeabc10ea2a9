// A blade's hit on the player, by the player's state: block and perfect block (from the front
// only), the special and super-armoured attacks a block does not hold, dodges, and the damage
// that body armour takes first.

#include "engine/physics/Collider.h"
#include "tests/game_player/PlayerFixture.h"

namespace game::test {
namespace {

using HurtType = Character::HurtType;

// Each test writes a player state and an attack state straight into the two characters, opens a
// window on the bandit's blade and passes that blade to the player's Hurt. The constructor stands
// the bandit 1.5 ahead on +z, so blows come from the front unless a test turns the player. Blow
// leaves rotation, hit points and armour alone, so tests that need other values set them first.
// The results are read from the returned HurtType, the hit points, balance, armour, animator and
// log.
class PlayerHitTest : public PlayerFixture {
 protected:
  PlayerHitTest() {
    player = MakePlayer();
    attacker = MakeAttacker("Bandit", player->transform().position() + qf::Vec3(0.0f, 0.0f, 1.5f), 20);
    player->transform().SetEulerAngles(qf::Vec3(0.0f));  // facing the bandit
  }
  // One blow of the bandit (multiplier 1.25: 25 damage) while the player is in `state`.
  HurtType Blow(CharacterState state, bool window = false, CharacterState attackerState = CharacterState::attack) {
    player->characterState = state;
    player->isEffectiveAnimation = window;
    attacker->characterState = attackerState;
    // A window hits the player only once, so every blow needs a new one. The damage is the attack
    // of 20 times 1.25, which is 25.
    attacker->Window(1, 1.25f);
    return player->Hurt(BladeOf(attacker));
  }
  Attacker* attacker = nullptr;
};

TEST_F(PlayerHitTest, TheResultFollowsThePlayersStateAndTheAttackersMove) {
  struct Case {
    CharacterState state;
    bool window;
    CharacterState attack;
    HurtType expected;
    float hpLost;
  };
  // The bandit is in front in every row, so only the states and the window flag vary. The flag
  // turns a plain block's withstand into a flick, while perfectBlock flicks without it.
  const Case cases[] = {
      {CharacterState::idle, false, CharacterState::attack, HurtType::hurt, 25.0f},
      {CharacterState::block, false, CharacterState::attack, HurtType::withstand, 0.0f},
      {CharacterState::block, true, CharacterState::attack, HurtType::flick, 0.0f},
      {CharacterState::block, true, CharacterState::specialAttack, HurtType::flick, 0.0f},  // a parry still parries
      {CharacterState::block, false, CharacterState::specialAttack, HurtType::hurt, 25.0f},
      {CharacterState::block, false, CharacterState::batiAttack, HurtType::hurt, 25.0f},
      {CharacterState::perfectBlock, false, CharacterState::specialAttack, HurtType::flick, 0.0f},
      {CharacterState::dodge, false, CharacterState::attack, HurtType::dodge, 0.0f},
      {CharacterState::invincible, false, CharacterState::attack, HurtType::dodge, 0.0f},
      {CharacterState::detect, false, CharacterState::specialAttack, HurtType::dodge, 0.0f},
      {CharacterState::dead, false, CharacterState::attack, HurtType::none, 0.0f},
  };
  for (const Case& c : cases) {
    // The hit points are refilled for each row, so that hpLost counts from 100 and not from what
    // the previous row left.
    player->HP = player->mixHP = 100.0f;
    const HurtType result = Blow(c.state, c.window, c.attack);
    EXPECT_EQ(result, c.expected) << HurtTypeName(c.expected) << " expected in state " << static_cast<int>(c.state);
    EXPECT_FLOAT_EQ(player->HP, 100.0f - c.hpLost) << static_cast<int>(c.state);
  }
}

TEST_F(PlayerHitTest, AParryUnsettlesAndFlicksTheAttacker) {
  // An attack of 40 differs from the bandit's 20, so the balance read below can only have come
  // from the player's side.
  player->sumAttack = 40;
  ASSERT_EQ(Blow(CharacterState::block, true), HurtType::flick);
  EXPECT_FLOAT_EQ(attacker->balance(), 40.0f) << "by the player's attack";
  EXPECT_TRUE(player->animator->IsTriggerSet("PerfectBlock"));
}

TEST_F(PlayerHitTest, AWithstoodBlowWeighsOnThePlayerAndFlicksNobody) {
  const float before = player->balance();
  ASSERT_EQ(Blow(CharacterState::block), HurtType::withstand);
  // The weight is the bandit's plain attack of 20, not the 25 that the window's multiplier makes
  // of it.
  EXPECT_FLOAT_EQ(player->balance(), before + 20.0f) << "by the attacker's attack";
  EXPECT_FLOAT_EQ(attacker->balance(), 0.0f);
}

TEST_F(PlayerHitTest, ABlockHoldsOnlyAgainstABlowFromTheFront) {
  player->transform().SetEulerAngles(qf::Vec3(0.0f, 180.0f, 0.0f));  // back to the bandit
  // The window is open, so from the front this would be a flick; only the angle turns it into a
  // hurt.
  EXPECT_EQ(Blow(CharacterState::block, true), HurtType::hurt);
  EXPECT_TRUE(logs.Contains(qf::LogLevel::Info, "成功防御失败 angle: 180"));
}

TEST_F(PlayerHitTest, ArmourTakesTheBlowFirstAndPassesOnWhatItCannotHold) {
  struct Case {
    float armour;
    float hpAfter;
    float armourAfter;
  };
  // 25 damage: armour 10 keeps 15 for the hit points; armour 40 holds it all.
  const Case cases[] = {{10.0f, 85.0f, 0.0f}, {40.0f, 100.0f, 15.0f}, {25.0f, 100.0f, 0.0f}, {0.0f, 75.0f, 0.0f}};
  // The last two rows are the borders: armour equal to the damage is used up without costing hit
  // points, and no armour lets all 25 through.
  for (const Case& c : cases) {
    player->HP = player->mixHP = 100.0f;
    player->ArmorHP = c.armour;
    EXPECT_EQ(Blow(CharacterState::idle), HurtType::hurt);
    EXPECT_FLOAT_EQ(player->HP, c.hpAfter) << "armour " << c.armour;
    EXPECT_FLOAT_EQ(player->ArmorHP, c.armourAfter) << "armour " << c.armour;
  }
}

TEST_F(PlayerHitTest, ADamagingBlowEndsThePlayersOwnWindowAndShowsItsRawValue) {
  Attacker* other = MakeAttacker("Other", player->transform().position() + qf::Vec3(2.0f, 0.0f, 0.0f));
  // The player's own window is opened before the blow, so that the blow has something to close.
  // Closing it clears both the flag and the switch that the other character holds for the player.
  player->DamageDetermineSwitch(Character::AnimationEvent{1, 1.0f, "Attack1"});
  player->isEffectiveAnimation = true;
  ASSERT_EQ(Blow(CharacterState::attack), HurtType::hurt);
  EXPECT_FALSE(player->isEffectiveAnimation);
  EXPECT_FALSE(other->IsHurtSwitchOpen(*player)) << "the player's own window closed";
  EXPECT_TRUE(player->animator->IsTriggerSet("Hurt"));
  EXPECT_EQ(player->animator->GetInteger("HurtType"), 1);
}

TEST_F(PlayerHitTest, OneWindowHitsThePlayerOnce) {
  EXPECT_EQ(Blow(CharacterState::idle), HurtType::hurt);
  // Hurt is called directly here, because Blow would open a new window and the repeat would count
  // as a fresh hit.
  EXPECT_EQ(player->Hurt(BladeOf(attacker)), HurtType::none) << "the window already hit the player";
  attacker->Window(1, 1.0f);
  EXPECT_EQ(player->Hurt(BladeOf(attacker)), HurtType::hurt) << "a new window hits again";
}

TEST_F(PlayerHitTest, ALethalBlowEmptiesTheHitPointsAndTheAnimationsHitPoints) {
  // 10 hit points against 25 damage would leave -15; the result stops at 0, and the animator's
  // "HP" must show the same.
  player->HP = 10.0f;
  ASSERT_EQ(Blow(CharacterState::idle), HurtType::hurt);
  EXPECT_FLOAT_EQ(player->HP, 0.0f);
  EXPECT_FLOAT_EQ(player->animator->GetFloat("HP"), 0.0f);
}

TEST_F(PlayerHitTest, HurtWhileHurtRemembersEachAttackerOnce) {
  // The list is read from the behaviour on the player's own animator, since that is the one a blow
  // writes to.
  HurtAnimationState* hurt = Behaviour<HurtAnimationState>();
  ASSERT_NE(hurt, nullptr);
  Attacker* second = MakeAttacker("Second", player->transform().position() + qf::Vec3(1.5f, 0.0f, 0.0f));
  player->transform().SetEulerAngles(qf::Vec3(0.0f));
  Blow(CharacterState::idle);  // not in a hurt state yet: nobody is remembered
  EXPECT_TRUE(hurt->attackerNameList.empty());
  Blow(CharacterState::hurt);
  Blow(CharacterState::hurt);
  // Blow strikes with the bandit only, so the second attacker is prepared by hand. The player is
  // still in the hurt state that the last Blow wrote.
  second->characterState = CharacterState::attack;
  second->Window(1, 1.0f);
  player->Hurt(BladeOf(second));
  // The bandit struck twice in the hurt state but is listed once, and the names stand in the order
  // of their first blow.
  EXPECT_EQ(hurt->attackerNameList, (std::vector<std::string>{"Bandit", "Second"}));
}

}  // namespace
}  // namespace game::test
