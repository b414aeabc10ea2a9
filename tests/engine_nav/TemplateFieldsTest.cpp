/*
 * Instantiates objects from JSON templates and checks that the physics and navigation components
 * receive the fields written there. The fixture first registers both component families, because
 * the "type" names in a template are resolved through the registry. InstantiateJson() then builds
 * the object with its children, and the tests read the fields back from the live components
 * without stepping a frame.
 */
#include "engine/nav/NavComponents.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/Shapes.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Template.h"
#include "tests/support/EngineFixture.h"

namespace qf::test {
namespace {

class TemplateFieldsTest : public EngineFixture {
 protected:
  TemplateFieldsTest() {
    // Runs for each test on a shared registry, so registering the same types again has to be
    // harmless.
    RegisterPhysicsComponents(ComponentRegistry::Instance());
    RegisterNavComponents(ComponentRegistry::Instance());
  }
};

TEST_F(TemplateFieldsTest, FighterTemplateCarriesBodyCapsuleAgentAndWeaponTrigger) {
  const auto description = nlohmann::json::parse(R"({
    "name": "Enemy", "tag": "Enemy",
    "components": [
      {"type": "Rigidbody", "mass": 70, "freezeRotation": true, "useGravity": false, "isKinematic": true,
       "collisionDetectionMode": 1},
      {"type": "CapsuleCollider", "radius": 0.3, "height": 1.8, "center": [0, 0.9, 0], "direction": 1},
      {"type": "NavMeshAgent", "speed": 5, "acceleration": 12, "angularSpeed": 360, "stoppingDistance": 1.5}],
    "children": [{"name": "Sword", "components": [
      {"type": "BoxCollider", "isTrigger": true, "size": [0.1, 0.1, 1.2], "center": [0, 0, 0.6]},
      {"type": "SphereCollider", "radius": 0.25}]}]
  })");
  GameObject* g = InstantiateJson(description, nullptr, "test");
  // Pointers are asserted before use, so a type that was not created ends the test instead of
  // crashing it.
  ASSERT_NE(g, nullptr);
  auto* body = g->GetComponent<Rigidbody>();
  ASSERT_NE(body, nullptr);
  EXPECT_EQ(body->mass, 70.0f);
  EXPECT_TRUE(body->freezeRotation);
  EXPECT_FALSE(body->useGravity);
  EXPECT_TRUE(body->isKinematic);
  // The template stores the mode as a number, and 1 stands for Continuous.
  EXPECT_EQ(body->collisionDetectionMode, CollisionDetectionMode::Continuous);
  auto* capsule = g->GetComponent<CapsuleCollider>();
  ASSERT_NE(capsule, nullptr);
  // An exact comparison works because 1.8 from the JSON, narrowed to float, is the same value as
  // 1.8f.
  EXPECT_EQ(capsule->height, 1.8f);
  EXPECT_EQ(capsule->center, Vec3(0, 0.9f, 0));
  auto* agent = g->GetComponent<NavMeshAgent>();
  ASSERT_NE(agent, nullptr);
  EXPECT_EQ(agent->stoppingDistance, 1.5f);
  EXPECT_EQ(agent->angularSpeed, 360.0f);
  GameObject* sword = g->transform().Find("Sword")->gameObject();
  auto* blade = sword->GetComponent<BoxCollider>();
  ASSERT_NE(blade, nullptr);
  EXPECT_TRUE(blade->isTrigger);
  EXPECT_EQ(blade->size, Vec3(0.1f, 0.1f, 1.2f));
  // The sword has no Rigidbody of its own, so the lookup has to go up to the parent's.
  EXPECT_EQ(blade->attachedRigidbody(), body) << "colliders on children belong to the body";
  EXPECT_EQ(sword->GetComponent<SphereCollider>()->radius, 0.25f);
}

TEST_F(TemplateFieldsTest, SurfaceSettingsComeFromTheTemplate) {
  const auto description = nlohmann::json::parse(R"({
    "name": "Map", "components": [{"type": "NavMeshSurface", "cellSize": 0.5, "agentRadius": 0.4}]})");
  GameObject* g = InstantiateJson(description, nullptr, "test");
  ASSERT_NE(g, nullptr);
  auto* surface = g->GetComponent<NavMeshSurface>();
  ASSERT_NE(surface, nullptr);
  EXPECT_EQ(surface->settings.cellSize, 0.5f);
  EXPECT_EQ(surface->settings.agentRadius, 0.4f);
  // The template does not name agentHeight, so this checks that a field left out keeps its default
  // of 2.
  EXPECT_EQ(surface->settings.agentHeight, 2.0f);
}

}  // namespace
}  // namespace qf::test
