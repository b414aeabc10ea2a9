// The attack's choice of target: unbalanced opponents within the execution range come first, then
// the nearest one within the range; ties go to the one nearest the player's facing.

#include <cmath>

#include "tests/game_player/PlayerFixture.h"

namespace game::test {
namespace {

// Choose puts the player at the origin, makes the opponents and hands them to
// CorrectionAttackRotation, then turns the returned pointer into an index. That call also turns
// the player and may set "Execute", and both are left as they are for the tests to read. The last
// test takes the route of the game instead, through OnPointDownAttack and a button.
class PlayerTargetTest : public PlayerFixture {
 protected:
  PlayerTargetTest() { player = MakePlayer(); }

  struct Opponent {
    qf::Vec3 position;
    bool unbalanced;
  };
  // The opponents, known to the player in this order; returns the index chosen (-1 for none).
  int Choose(const std::vector<Opponent>& opponents) {
    player->transform().SetPosition(qf::Vec3(0.0f));
    player->transform().SetEulerAngles(qf::Vec3(0.0f));  // facing +z
    // Only these opponents are offered as targets. Those of an earlier Choose in the same test are
    // still in the scene but not in the list.
    std::vector<qf::Ref<Character>> list;
    std::vector<Attacker*> made;
    for (size_t i = 0; i < opponents.size(); ++i) {
      Attacker* a = MakeAttacker("Opponent" + std::to_string(i), opponents[i].position);
      a->characterState = opponents[i].unbalanced ? CharacterState::unBalance : CharacterState::idle;
      list.emplace_back(a);
      made.push_back(a);
    }
    // The facing is set again after the opponents are made, since the choice between equals and
    // the final yaw both depend on it.
    player->transform().SetEulerAngles(qf::Vec3(0.0f));
    // A trigger left by an earlier Choose would look like an execution in this one.
    player->animator->ResetTrigger("Execute");
    Character* chosen = player->CorrectionAttackRotation(list, PlayerC::kExecuteRange);
    for (size_t i = 0; i < made.size(); ++i)
      if (made[i] == chosen) return static_cast<int>(i);
    return -1;
  }
  float Yaw() const { return player->transform().eulerAngles().y; }
};

TEST_F(PlayerTargetTest, TwoExecutableEnemiesTheOneNearerTheFacingIsChosenFacedAndExecuted) {
  // A at 76 degrees to the right (2.06 away), B almost ahead (2.24 away), C nearer but standing.
  const int chosen = Choose({{{2.0f, 0.0f, 0.5f}, true}, {{0.4f, 0.0f, 2.2f}, true}, {{0.0f, 0.0f, 1.0f}, false}});
  // B lies about 10 degrees off the facing and A 76, so B wins although A is nearer. C is nearest
  // of all but is not unbalanced.
  EXPECT_EQ(chosen, 1);
  EXPECT_TRUE(player->animator->IsTriggerSet("Execute"));
  const int variant = player->animator->GetInteger("State");
  // Either variant is accepted, as the test does not fix which one is played.
  EXPECT_TRUE(variant == 0 || variant == 1) << variant;
  // Yaw is measured from +z towards +x, hence atan2(x, z), here about 10.3 degrees.
  EXPECT_NEAR(Yaw(), glm::degrees(std::atan2(0.4f, 2.2f)), 0.5f) << "turned to the chosen one";
}

TEST_F(PlayerTargetTest, AnUnbalancedEnemyBeyondTheExecutionRangeLosesToANearOneStanding) {
  const int chosen = Choose({{{0.0f, 0.0f, 2.8f}, true}, {{1.0f, 0.0f, 0.0f}, false}});
  EXPECT_EQ(chosen, 1);
  EXPECT_FALSE(player->animator->IsTriggerSet("Execute")) << "2.8 is outside the execution range";
  EXPECT_NEAR(Yaw(), 90.0f, 0.5f);
}

TEST_F(PlayerTargetTest, TheNearestInRangeWinsAndEqualDistancesGoToTheFacing) {
  struct Case {
    std::vector<Opponent> opponents;
    int expected;
  };
  // In the third row the opponent behind is 180 degrees off and the one at the side 90. In the
  // last, 2.7 still counts as executable while the test above rejects 2.8, so the range ends
  // between them.
  const Case cases[] = {
      {{{{0.0f, 0.0f, 2.0f}, false}, {{0.0f, 0.0f, 1.2f}, false}}, 1},                             // nearer
      {{{{-1.5f, 0.0f, 0.0f}, false}, {{0.0f, 0.0f, 1.5f}, false}}, 1},                            // tie: ahead
      {{{{0.0f, 0.0f, -1.5f}, false}, {{1.5f, 0.0f, 0.0f}, false}}, 1},                            // tie: the side
      {{{{0.0f, 0.0f, 3.0f}, false}, {{-3.0f, 0.0f, 0.0f}, true}}, -1},                            // none in range
      {{{{0.0f, 0.0f, 1.0f}, false}, {{0.0f, 0.0f, 2.7f}, true}, {{2.0f, 0.0f, 0.0f}, true}}, 1},  // executable first
  };
  for (size_t i = 0; i < std::size(cases); ++i) {
    EXPECT_EQ(Choose(cases[i].opponents), cases[i].expected) << "case " << i;
  }
}

TEST_F(PlayerTargetTest, WithNobodyInRangeThePlayerKeepsItsFacing) {
  // The yaw of 30 differs from the usual 0, so a reset of the facing would show as well as a turn.
  player->transform().SetEulerAngles(qf::Vec3(0.0f, 30.0f, 0.0f));
  EXPECT_EQ(player->CorrectionAttackRotation({}, PlayerC::kExecuteRange), nullptr);
  EXPECT_NEAR(Yaw(), 30.0f, 0.01f);
}

TEST_F(PlayerTargetTest, AnAttackPressTakesTheButtonsAttackTypeAndRemembersItsTarget) {
  Attacker* near = MakeAttacker("Near", player->transform().position() + qf::Vec3(1.2f, 0.0f, 0.0f));
  qf::GameObject* object = scene().CreateObject("Button");
  struct Button : HoldAttackControl {
    void LongPress(bool) override {}
  };
  auto* button = object->AddComponent<Button>();
  button->attackType = 1;
  player->OnPointDownAttack(button);
  EXPECT_TRUE(player->animator->IsTriggerSet("Attack"));
  EXPECT_EQ(player->animator->GetInteger("AttackType"), 1);
  // The target is remembered although it stands and cannot be executed.
  EXPECT_EQ(player->executeCharacter.get(), near);
  EXPECT_FALSE(player->isFinishAttack);
  EXPECT_TRUE(player->AttackPressing);
  ASSERT_TRUE(button->onTrigger) << "the press ends in the player";
  // Calling the button's handler with 0 plays the part of the release, and the player must then
  // stop counting the attack as pressed.
  button->onTrigger(0);
  EXPECT_FALSE(player->AttackPressing) << "released before the charge point";
}

}  // namespace
}  // namespace game::test
