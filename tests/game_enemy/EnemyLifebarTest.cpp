// The enemy's floating life bar: shown by a change, removed 4 s after it was shown, shown again by
// the next change; and the warning sign over an enemy.

#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiComponents.h"
#include "game/core/CoreComponents.h"
#include "game/hud/HudComponents.h"
#include "game/overlay/Lifebar.h"
#include "game/overlay/OverlayComponents.h"
#include "game/overlay/SpecialAttackTip.h"
#include "game/ui/UiWindowComponents.h"
#include "tests/game_enemy/EnemyFixture.h"

namespace game::test {
namespace {

using HurtType = Character::HurtType;

// Adds the canvas side to the fight: the enemy hangs its life bar and its warning sign under the
// "Lifebars" object, so that has to exist before an enemy starts. The constructor sees to this,
// and the tests then let game time pass with Wait.
class EnemyLifebarTest : public EnemyFixture {
 protected:
  EnemyLifebarTest() {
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
  // Lets `seconds` of game time pass in frames of kStep.
  void Wait(float seconds) { StepFrames(static_cast<int>(seconds / kStep + 0.5f), kStep); }
  qf::GameObject* lifebars = nullptr;
};

TEST_F(EnemyLifebarTest, AHitShowsTheBarWithTheNewValues) {
  SetUpFight();
  EXPECT_FALSE(enemy->lifebar) << "no bar before a change";
  ASSERT_EQ(Strike(), HurtType::hurt);
  // The bar is there after the next frame, not straight after the hit.
  StepFrames(1, kStep);
  ASSERT_TRUE(enemy->lifebar);
  EXPECT_EQ(enemy->lifebar->gameObject()->transform().parent(), &lifebars->transform());
  // The right edge of the fill is the share of hit points left: 85 of 100 gives 0.85.
  EXPECT_FLOAT_EQ(enemy->lifebar->healthValue_Rect->anchorMax().x, 0.85f);
}

TEST_F(EnemyLifebarTest, TheBarGoesFourSecondsAfterItWasShownAndComesBackOnTheNextChange) {
  SetUpFight();
  ASSERT_EQ(Strike(), HurtType::hurt);
  Wait(2.0f);
  ASSERT_TRUE(enemy->lifebar);
  // A second reference to the same bar, to tell later whether the object itself is gone or the
  // enemy merely let go of it.
  qf::Ref<Lifebar> first = enemy->lifebar;
  enemy->LifebarRefresh();  // a refresh while shown redraws it, the first wait still ends it
  EXPECT_FLOAT_EQ(enemy->lifebarDisplayTime, 4.0f);
  // About 3.8 s after the hit the bar is still up, and the next wait goes past 4 s. Had the
  // refresh at 2 s restarted the time, the bar would stay until about 6 s.
  Wait(1.8f);
  EXPECT_TRUE(enemy->lifebar);
  Wait(0.4f);
  EXPECT_FALSE(enemy->lifebar);
  EXPECT_FALSE(first) << "the bar's object is destroyed";

  enemy->LifebarHPRefresh();
  StepFrames(1, kStep);
  EXPECT_TRUE(enemy->lifebar);
}

TEST_F(EnemyLifebarTest, ABarDestroyedFromOutsideIsMadeAgainByTheNextRefresh) {
  SetUpFight();
  enemy->LifebarRefresh();
  StepFrames(1, kStep);
  ASSERT_TRUE(enemy->lifebar);
  scene().Destroy(enemy->lifebar->gameObject());
  StepFrames(1, kStep);
  // Losing the bar does not end the routine that showed it, so the test waits out its 4 s before
  // asking for a new one.
  Wait(4.1f);  // the showing routine ends
  enemy->LifebarBalanceRefresh();
  StepFrames(1, kStep);
  EXPECT_TRUE(enemy->lifebar);
}

TEST_F(EnemyLifebarTest, TheWarningSignFollowsTheEnemyAndShowsBeforeTheSuperArmour) {
  SetUpFight();
  ASSERT_TRUE(enemy->attackTip);
  EXPECT_EQ(enemy->attackTip->targetTransform.get(), enemy->gameObject());
  EXPECT_FLOAT_EQ(enemy->attackTip->targetHeight, 2.0f);
  EXPECT_EQ(enemy->attackTip->gameObject()->transform().parent(), &lifebars->transform());

  enemy->OpenSpecialAttackBati();
  StepFrames(1, kStep);
  EXPECT_TRUE(enemy->attackTip->gameObject()->activeSelf());
  // Together with the next wait this encloses the moment of change: after about 0.7 s there is
  // only the sign, after about 0.9 s the armour is on and the sign hidden.
  Wait(0.7f);
  EXPECT_FALSE(enemy->isBati);
  Wait(0.2f);
  EXPECT_TRUE(enemy->isBati);
  EXPECT_FALSE(enemy->attackTip->gameObject()->activeSelf());
}

TEST_F(EnemyLifebarTest, ASpecialTipShowsItsTextOnTheBar) {
  SetUpFight();
  enemy->LifebarRefresh();
  StepFrames(1, kStep);
  ASSERT_TRUE(enemy->lifebar);
  enemy->SpecialTip("霸");
  ASSERT_TRUE(enemy->lifebar->tipText);
  // Read without a frame in between, so the text must be set by the call itself.
  EXPECT_EQ(enemy->lifebar->tipText->text(), "霸");
  EXPECT_TRUE(enemy->lifebar->tip->activeSelf());
}

TEST_F(EnemyLifebarTest, DeathRemovesTheBarAndDisarmsTheHeldWeapon) {
  SetUpFight();
  qf::BoxCollider* blade = Blade(enemy, "EnemyWeapons");
  // The weapon is assigned by hand, as Dead can only disarm what the enemy holds.
  enemy->weapon = blade->gameObject()->GetComponent<Weapon>();
  // The reference turns empty when the collider is destroyed, which a plain pointer could not
  // show.
  qf::Ref<qf::BoxCollider> bladeCollider(blade);
  ASSERT_EQ(Strike(), HurtType::hurt);
  StepFrames(1, kStep);
  qf::Ref<Lifebar> bar = enemy->lifebar;
  ASSERT_TRUE(bar);
  // Starts the warning just before death, so its routine is still waiting when the enemy dies.
  enemy->OpenSpecialAttackBati();
  enemy->Dead();
  StepFrames(1, kStep);
  EXPECT_FALSE(enemy->lifebar);
  EXPECT_FALSE(bar);
  EXPECT_FALSE(bladeCollider) << "a corpse's weapon hits nobody";
  // Longer than the 0.9 s or so after which a living enemy would have its super armour.
  Wait(1.0f);
  EXPECT_FALSE(enemy->isBati) << "the warning's routine stopped with the enemy";
}

}  // namespace
}  // namespace game::test
