// The life bar of a fighter, floating damage texts, revival and the announcements of death.

#include "game/core/GM.h"

#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/physics/Shapes.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiComponents.h"
#include "game/core/CoreComponents.h"
#include "game/hud/HudComponents.h"
#include "game/overlay/HurtValueText.h"
#include "game/overlay/Lifebar.h"
#include "game/overlay/OverlayComponents.h"
#include "game/ui/UiWindowComponents.h"
#include "tests/game_combat/CombatFixture.h"

namespace game::test {
namespace {

using HurtType = Character::HurtType;

// Adds the UI component types and a Canvas with a child object named Lifebars to the duel scene.
// Both are set up in the constructor, before any fighter exists, because CreateLifebar is expected
// to hang the new bar under that object.
class LifebarHookTest : public CombatFixture {
 protected:
  LifebarHookTest() {
    qf::ComponentRegistry& registry = qf::ComponentRegistry::Instance();
    qf::RegisterUiComponents(registry);
    RegisterCoreComponents(registry);
    RegisterOverlayComponents(registry);
    RegisterHudComponents(registry);
    RegisterUiWindowComponents(registry);
    qf::GameObject* canvas = scene().CreateObject("Canvas");
    qf::RectOf(*canvas);
    lifebars = scene().CreateObject("Lifebars", &canvas->transform());
    qf::RectOf(*lifebars);
  }
  qf::GameObject* lifebars = nullptr;
};

TEST_F(LifebarHookTest, TheBarFollowsTheFighterAndShowsItsValues) {
  SetUpDuel(50.0f);
  // Balance is drawn outwards from the middle of its bar: 10 points give the span 0.4 to 0.6,
  // while untouched hit points fill the health bar to 1.
  victim->ChangeBalance(10.0f);
  victim->CreateLifebar();
  ASSERT_TRUE(victim->lifebar);
  EXPECT_EQ(victim->lifebar->gameObject()->transform().parent(), &lifebars->transform());
  EXPECT_EQ(victim->lifebar->targetObj.get(), victim->gameObject());
  EXPECT_FLOAT_EQ(victim->lifebar->tarHeight, 2.0f);
  EXPECT_EQ(victim->hurtTextBox.get(), victim->lifebar->hurtTextBox.get());
  ASSERT_TRUE(victim->lifebar->healthValue_Rect);
  EXPECT_FLOAT_EQ(victim->lifebar->healthValue_Rect->anchorMax().x, 1.0f);
  EXPECT_FLOAT_EQ(victim->lifebar->balanceValue_Rect->anchorMax().x, 0.6f);
  EXPECT_FLOAT_EQ(victim->lifebar->balanceValue_Rect->anchorMin().x, 0.4f);
  EXPECT_EQ(GM::Instance()->OnUpdate.Count(), 1u) << "the bar follows through the per-frame hook";
}

TEST_F(LifebarHookTest, AHitRedrawsBothBars) {
  SetUpDuel(50.0f);
  victim->CreateLifebar();
  ASSERT_TRUE(victim->lifebar);
  Window(attacker, 1, 1.0f);
  // The attack of 10 times the window's multiplier of 1 leaves 40 of 50 hit points, so the health
  // anchor is 40 / 50 = 0.8. The same hit adds enough balance to draw the span that
  // ChangeBalance(10) gives in the test before.
  ASSERT_EQ(victim->Hurt(blade), HurtType::hurt);
  EXPECT_FLOAT_EQ(victim->lifebar->healthValue_Rect->anchorMax().x, 0.8f);
  EXPECT_FLOAT_EQ(victim->lifebar->balanceValue_Rect->anchorMax().x, 0.6f);
  EXPECT_FLOAT_EQ(victim->lifebar->balanceValue_Rect->anchorMin().x, 0.4f);
}

TEST_F(LifebarHookTest, AFloatingTextShowsUnderTheBarsTextBox) {
  SetUpDuel();
  victim->CreateLifebar();
  ASSERT_TRUE(victim->hurtTextBox);
  const qf::Vec4 red(1.0f, 0.0f, 0.0f, 1.0f);
  victim->CreateHPText("12", red);
  qf::Transform& box = victim->hurtTextBox->gameObject()->transform();
  ASSERT_EQ(box.childCount(), 1);
  qf::GameObject* text = box.GetChild(0)->gameObject();
  ASSERT_NE(text->GetComponent<HurtValueText>(), nullptr);
  auto* label = text->GetComponentInChildren<qf::Text>(true);
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->text(), "12");
  EXPECT_EQ(label->color, red);
}

TEST_F(LifebarHookTest, WithoutABarThereIsNoFloatingText) {
  SetUpDuel();
  victim->CreateHPText("12", Character::DefaultHurtTextColor());
  // CreateHPText depends on the text box that CreateLifebar gives the fighter; without one it must
  // return and not make its own.
  EXPECT_FALSE(victim->hurtTextBox);
}

TEST_F(LifebarHookTest, RevivalRestoresFullHitPointsAndTheBar) {
  SetUpDuel(50.0f);
  victim->CreateLifebar();
  victim->HP = 5.0f;  // wounded earlier: this hit kills without unbalancing
  Window(attacker, 1, 1.0f);
  ASSERT_EQ(victim->Hurt(blade), HurtType::hurt);
  // A hit of 10 on 5 hit points stops at 0, not at −5.
  ASSERT_FLOAT_EQ(victim->HP, 0.0f);
  victim->Dead();
  ASSERT_TRUE(victim->myCollider);
  // Dead flattens the capsule to height 0, which gives Resurgence something to restore.
  EXPECT_FLOAT_EQ(victim->myCollider->height, 0.0f);
  victim->Resurgence();
  EXPECT_FALSE(victim->isDie);
  EXPECT_FLOAT_EQ(victim->myCollider->height, victim->characterHeight) << "the body stands up again";
  // Guards the height comparison before it, which two heights of zero would also pass.
  EXPECT_GT(victim->characterHeight, 0.0f);
  EXPECT_FLOAT_EQ(victim->HP, 50.0f);
  EXPECT_FLOAT_EQ(victim->animator->GetFloat("HP"), 50.0f);
  EXPECT_FLOAT_EQ(victim->lifebar->healthValue_Rect->anchorMax().x, 1.0f);
  // No frame has run since the hit, so its Hurt trigger would still be waiting if Resurgence had
  // not cleared it, and the controller could enter Hurt instead of the state expected here.
  StepFrames(1, kStep);
  EXPECT_TRUE(InState(victim, "Resurgence")) << "the pending Hurt trigger was reset";
}

}  // namespace
}  // namespace game::test
