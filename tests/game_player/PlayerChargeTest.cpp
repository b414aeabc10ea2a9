// Press-and-hold with the HUD's own button (ChangAn): an attack turns into a charge when the
// button is still held at the clip's charge point, and the charge's single stage of 0.8 s decides
// the release.

#include "game/hud/ChangAn.h"
#include "tests/game_player/PlayerFixture.h"

namespace game::test {
namespace {

class PlayerChargeTest : public PlayerFixture {
 protected:
  PlayerChargeTest() {
    player = MakePlayer();
    qf::GameObject* object = scene().CreateObject("VerticalChangAn");
    button = object->AddComponent<ChangAn>();
    button->attackType = 1;
    button->pings = {0.5f};
    StepFrames(2);  // stage timing counts from game time above zero
  }
  void Press() {
    button->onPointDown = [](ChangAn* pressed) {
      EventCenter::Broadcast<HoldAttackControl*>(EventName::Attck1BtnDown, pressed);
    };
    button->PointDown();
  }
  size_t Lines(std::string_view text) const { return LinesEqual(text); }
  ChangAn* button = nullptr;
};

TEST_F(PlayerChargeTest, ReleasingBeforeTheChargePointIsAPlainAttack) {
  Press();
  StepFrames(3);
  button->LongPress(false);
  StepFrames(30);
  EXPECT_EQ(Lines("执行了转蓄力方法"), 1u) << "the clip passed its charge point";
  EXPECT_FALSE(player->animator->GetBool("Charge"));
  EXPECT_NE(player->characterState, CharacterState::charge);
  EXPECT_EQ(Lines("蓄力阶段：0") + Lines("蓄力阶段：1"), 0u);
}

TEST_F(PlayerChargeTest, HoldingPastTheChargePointChargesAndAnEarlyReleaseGivesStageZero) {
  Press();
  StepFrames(12);
  EXPECT_TRUE(player->animator->GetBool("Charge"));
  StepFrames(2);
  EXPECT_EQ(player->characterState, CharacterState::charge);
  EXPECT_EQ(button->pings, std::vector<float>{0.8f}) << "one stage of 0.8 s";
  StepFrames(20);
  button->LongPress(false);
  EXPECT_EQ(Lines("蓄力阶段：0"), 1u);
  EXPECT_EQ(player->animator->GetInteger("Stage"), 0);
  StepFrames(3);
  EXPECT_EQ(player->characterState, CharacterState::chargeAttack);
}

TEST_F(PlayerChargeTest, HoldingThroughTheStageReleasesTheStrongChargeAtOnce) {
  Press();
  StepFrames(12 + 50);  // the stage of 0.8 s from the charge point
  EXPECT_EQ(Lines("蓄力阶段：1"), 1u);
  EXPECT_EQ(player->animator->GetInteger("Stage"), 1);
  StepFrames(3);
  EXPECT_EQ(player->characterState, CharacterState::chargeAttack);
  button->LongPress(false);
  EXPECT_EQ(Lines("蓄力阶段：0") + Lines("蓄力阶段：1"), 1u) << "a release after the last stage delivers nothing";
}

TEST_F(PlayerChargeTest, AChargeWhoseButtonWasLetGoBeforeTheChargeStateIsReleasedAtOnce) {
  // The moment a release falls between the charge point and the charge state: the press is over
  // (its receiver has run) while the animator still turns to the charge.
  Press();
  StepFrames(3);
  player->AttackPressing = false;
  player->AnimatorSetBool("Charge", true);
  StepFrames(10);
  EXPECT_EQ(Lines("蓄力阶段：0"), 1u);
  EXPECT_FALSE(player->animator->GetBool("Charge"));
  EXPECT_NE(player->characterState, CharacterState::charge) << "not held in the charge";
}

}  // namespace
}  // namespace game::test
