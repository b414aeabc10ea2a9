// The two small components of enemy objects: the navigation target and the range trigger.

#include <gtest/gtest.h>

#include "engine/nav/NavComponents.h"
#include "engine/nav/NavMeshAgent.h"
#include "game/combat/EnemyNavTarget.h"
#include "game/combat/EnemyRangeDetection.h"
#include "tests/game_enemy/EnemyFixture.h"

namespace game::test {
namespace {

// Checks two components that work on their own once they are on an object: one copies its target's
// position to the navigation agent, the other turns trigger contacts into a flag. The tests only
// move objects and step frames, then read the result.
class EnemyHelpersTest : public EnemyFixture {
 protected:
  // The navigation components have to be registered before a test adds an agent, on top of those
  // the base fixture registers.
  EnemyHelpersTest() { qf::RegisterNavComponents(qf::ComponentRegistry::Instance()); }
};

TEST_F(EnemyHelpersTest, TheAgentHeadsForTheTargetEveryFrame) {
  qf::GameObject* walker = scene().CreateObject("Walker");
  auto* agent = walker->AddComponent<qf::NavMeshAgent>();
  auto* nav = walker->AddComponent<EnemyNavTarget>();
  qf::GameObject* goal = scene().CreateObject("Goal");
  goal->transform().SetPosition(qf::Vec3(4.0f, 0.0f, 2.0f));
  nav->target = goal;
  StepFrames(1, kStep);
  // The test never sets this field; the component has found the agent on its own object.
  EXPECT_EQ(nav->agent.get(), agent);
  EXPECT_FLOAT_EQ(agent->destination().x, 4.0f);
  // The target is moved, not assigned again, so the new destination shows that the position is
  // read anew in each frame.
  goal->transform().SetPosition(qf::Vec3(-1.0f, 0.0f, 7.0f));
  StepFrames(1, kStep);
  EXPECT_FLOAT_EQ(agent->destination().z, 7.0f);
}

TEST_F(EnemyHelpersTest, TheRangeTriggerKnowsWhenThePlayerIsInside) {
  player = Fighter("Player", "Player", qf::Vec3(0.0f, 0.0f, 10.0f));
  qf::GameObject* range = scene().CreateObject("AttackRange");
  range->tag = "Enemy";
  auto* sphere = range->AddComponent<qf::SphereCollider>();
  sphere->radius = 2.0f;
  sphere->isTrigger = true;
  auto* detection = range->AddComponent<EnemyRangeDetection>();
  StepFrames(2, kStep);
  EXPECT_FALSE(detection->isOnTriggerStay);

  // At a distance of 1 the player is inside the radius of 2; at 10, before and after, it is well
  // outside.
  player->transform().SetPosition(qf::Vec3(0.0f, 0.0f, 1.0f));
  StepFrames(2, kStep);
  EXPECT_TRUE(detection->isOnTriggerStay);
  EXPECT_TRUE(logs.Contains("主角进入攻击范围内"));

  player->transform().SetPosition(qf::Vec3(0.0f, 0.0f, 10.0f));
  StepFrames(2, kStep);
  EXPECT_FALSE(detection->isOnTriggerStay);
  EXPECT_TRUE(logs.Contains("主角退出攻击范围"));
}

TEST_F(EnemyHelpersTest, OtherObjectsDoNotCount) {
  // Goes to the same spot as the player in the test above, so only what the object is can keep the
  // flag down.
  EnemyO* other = Enemy("Comrade", qf::Vec3(0.0f, 0.0f, 10.0f));
  qf::GameObject* range = scene().CreateObject("AttackRange");
  auto* sphere = range->AddComponent<qf::SphereCollider>();
  sphere->radius = 2.0f;
  sphere->isTrigger = true;
  auto* detection = range->AddComponent<EnemyRangeDetection>();
  StepFrames(1, kStep);
  other->transform().SetPosition(qf::Vec3(0.0f, 0.0f, 1.0f));
  StepFrames(2, kStep);
  EXPECT_FALSE(detection->isOnTriggerStay);
}

}  // namespace
}  // namespace game::test
