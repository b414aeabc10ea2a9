// The special-attack warning floats over its enemy as the main camera sees it.

#include <gtest/gtest.h>

#include "engine/resources/Template.h"
#include "game/overlay/SpecialAttackTip.h"
#include "tests/game_hud/HudFixture.h"

namespace game::test {
namespace {

// Spawns the tip prefab under the lifebars, gives it an enemy and a height, steps frames, and
// compares its screen position with the camera's projection of the point above that enemy.
class SpecialAttackTipTest : public HudFixture {};

TEST_F(SpecialAttackTipTest, FollowsThePointAboveItsTarget) {
  qf::GameObject* node = qf::Instantiate("Prefab/UI/SpecialAttackTip", &lifebars->transform());
  ASSERT_NE(node, nullptr);
  auto* tip = node->GetComponent<SpecialAttackTip>();
  ASSERT_NE(tip, nullptr);
  qf::GameObject* enemy = scene().CreateObject("Bandit");
  enemy->transform().SetPosition(qf::Vec3(2.0f, 0.0f, 4.0f));
  tip->targetTransform = enemy;
  tip->targetHeight = 2.5f;
  StepFrames(2);
  const qf::Vec3 expected = camera->WorldToScreenPoint(qf::Vec3(2.0f, 2.5f, 4.0f));
  EXPECT_NEAR(qf::RectOf(*node).screenPosition().x, expected.x, 0.5f);
  EXPECT_NEAR(qf::RectOf(*node).screenPosition().y, expected.y, 0.5f);

  // The enemy moves after the tip has settled, so a tip placed only once would fail. The expected
  // point is again the enemy's position raised by 2.5.
  enemy->transform().SetPosition(qf::Vec3(-3.0f, 0.0f, 6.0f));
  StepFrames(1);
  const qf::Vec3 moved = camera->WorldToScreenPoint(qf::Vec3(-3.0f, 2.5f, 6.0f));
  EXPECT_NEAR(qf::RectOf(*node).screenPosition().x, moved.x, 0.5f);
}

}  // namespace
}  // namespace game::test
