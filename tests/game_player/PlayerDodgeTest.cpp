// Dodge energy: a dodge costs one of three units, the energy recovers at 0.66 per second while
// the gauge follows it, and a dodge without a full unit does nothing. A dodge into an enemy's
// special attack sees it through.

#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/Rigidbody.h"
#include "tests/game_player/PlayerFixture.h"

namespace game::test {
namespace {

// Tests the dodge in separate pieces. The energy tests call Dodge, which sets the animator trigger
// if a full unit is there, and OnDoge, which spends the unit and starts the recovery; the push is
// tested through the event and real frames, and Detect with a contact built by hand. Time passes
// only through StepFrames, at 60 frames a second.
class PlayerDodgeTest : public PlayerFixture {
 protected:
  PlayerDodgeTest() {
    player = MakePlayer();
    hudRegistration = gm().providers.Register<PlayerHud>(hud);
  }
  RecordingHud hud;
  // Declared after hud so that it is destroyed first, while the HUD it registered still exists.
  ProviderRegistration hudRegistration;
};

TEST_F(PlayerDodgeTest, ThreeDodgesEmptyTheEnergyAndAFourthWaitsForAFullUnit) {
  for (int i = 0; i < 3; ++i) {
    // No frame is stepped in this loop, so the trigger would stay set from the previous round;
    // clearing it makes the check speak for this dodge alone.
    player->animator->ResetTrigger("Dodge");
    player->Dodge();
    EXPECT_TRUE(player->animator->IsTriggerSet("Dodge")) << "dodge " << i + 1;
    player->OnDoge();
  }
  EXPECT_EQ(hud.calls, (std::vector<std::string>{"gauge 2/3", "gauge 1/3", "gauge 0/3"}));
  EXPECT_NEAR(player->dodgeEvergyCurrent, 0.0f, 0.02f);
  player->animator->ResetTrigger("Dodge");
  player->Dodge();
  EXPECT_FALSE(player->animator->IsTriggerSet("Dodge")) << "no full unit of energy";

  // 80 frames give 80 / 60 * 0.66 = 0.88 of a unit, still refused. With the 14 below it is 94 / 60
  // * 0.66 = 1.03, enough for one dodge.
  StepFrames(80);  // 1.33 s: not yet
  EXPECT_LT(player->dodgeEvergyCurrent, 1.0f);
  player->Dodge();
  EXPECT_FALSE(player->animator->IsTriggerSet("Dodge"));
  StepFrames(14);  // about 1.52 s: one unit back
  EXPECT_GE(player->dodgeEvergyCurrent, 1.0f);
  player->Dodge();
  EXPECT_TRUE(player->animator->IsTriggerSet("Dodge"));
}

TEST_F(PlayerDodgeTest, TheEnergyRecoversAtItsRateToTheFullGaugeAndStops) {
  player->OnDoge();
  StepFrames(60);
  EXPECT_NEAR(player->dodgeEvergyCurrent, 2.0f + 0.66f, 0.03f) << "0.66 a second";
  ASSERT_FALSE(hud.fills.empty());
  EXPECT_NEAR(hud.fills.back(), player->dodgeEvergyCurrent / 3.0f, 1e-4f) << "the gauge follows";
  // Two seconds would add 1.32 to the 2 units left, so the exact 3.0 shows that the energy is
  // capped at the maximum.
  StepFrames(60);
  EXPECT_FLOAT_EQ(player->dodgeEvergyCurrent, 3.0f);
  const size_t fills = hud.fills.size();
  StepFrames(30);
  EXPECT_EQ(hud.fills.size(), fills) << "the recovery has ended";
}

TEST_F(PlayerDodgeTest, DodgesInARowShareOneRecovery) {
  player->OnDoge();
  StepFrames(15);
  player->OnDoge();  // not full: no second recovery
  StepFrames(60);
  // The first 15 frames count too: 3 - 1 + 0.165 - 1 + 0.66 = 1.825. Two recoveries running side
  // by side would give about 2.49.
  EXPECT_NEAR(player->dodgeEvergyCurrent, 1.0f + 0.66f * 75.0f / 60.0f, 0.03f);
}

TEST_F(PlayerDodgeTest, TheDodgePushesThePlayerForwardAndItsStateAvoidsHits) {
  // A yaw of 90 degrees turns forward from +z to +x, which is why the push is read from
  // velocity().x.
  player->transform().SetEulerAngles(qf::Vec3(0.0f, 90.0f, 0.0f));
  player->rigidbody->SetVelocity(qf::Vec3(0.0f));
  EventCenter::Broadcast(EventName::dodge);  // from the idle state
  StepFrames(1);
  EXPECT_EQ(player->characterState, CharacterState::dodge);
  EXPECT_GT(player->rigidbody->velocity().x, 5.0f) << "forward";
  StepFrames(40);
  EXPECT_NE(player->characterState, CharacterState::dodge);
  EXPECT_NEAR(player->rigidbody->velocity().x, 0.0f, 0.5f) << "stopped when the dodge ended";
}

TEST_F(PlayerDodgeTest, ADodgeIntoASpecialAttackSeesItThrough) {
  struct Case {
    CharacterState enemyState;
    bool seenThrough;
  };
  const Case cases[] = {{CharacterState::specialAttack, true},
                        {CharacterState::batiAttack, true},
                        {CharacterState::attack, false},
                        {CharacterState::idle, false}};
  for (const Case& c : cases) {
    Attacker* enemy = MakeAttacker("Thruster", player->transform().position() + qf::Vec3(0.0f, 0.0f, 2.0f));
    auto* animator = enemy->gameObject()->AddComponent<qf::Animator>();
    // The smallest controller that can record the signal: one trigger and one state with no
    // transitions, so nothing consumes BeDetect before it is read.
    animator->SetController(qf::AnimatorController::FromJson(nlohmann::json::parse(R"({"parameters":
        [{"name":"BeDetect","type":"trigger"}], "layers":[{"name":"Base","states":[{"name":"Still"}]}]})")));
    enemy->animator = animator;
    enemy->characterState = c.enemyState;
    // The player is shared by all cases, so a trigger left from a case that was seen through would
    // spoil the ones that expect false.
    player->animator->ResetTrigger("Detect");
    qf::Collision contact;
    contact.collider = enemy->GetComponent<qf::CapsuleCollider>();
    contact.gameObject = enemy->gameObject();
    player->Detect(contact);
    EXPECT_EQ(animator->IsTriggerSet("BeDetect"), c.seenThrough) << static_cast<int>(c.enemyState);
    EXPECT_EQ(player->animator->IsTriggerSet("Detect"), c.seenThrough) << static_cast<int>(c.enemyState);
    scene().Destroy(enemy->gameObject());
  }
}

}  // namespace
}  // namespace game::test
