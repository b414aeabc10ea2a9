/*
 * Checks what RegisterAnimComponents adds to the component registry: an Animator that can be built
 * from a template with its controller and speed, and operations that set animator parameters by
 * name. The tests register first, then go through the registry and read the result back from the
 * Animator.
 */
#include <gtest/gtest.h>

#include "engine/anim/AnimRegistration.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Template.h"
#include "tests/engine_anim/AnimTestSupport.h"

namespace qf::test {
namespace {

TEST_F(AnimatorTest, TemplateGivesTheAnimatorItsControllerAndSpeed) {
  // Must come before InstantiateJson, which needs the "Animator" type to be known.
  RegisterAnimComponents(ComponentRegistry::Instance());
  GameObject* g = InstantiateJson(nlohmann::json::parse(R"({ "name": "figure", "components": [
    { "type": "Animator", "controller": "Animation/Demo/DemoFigure", "speed": 0.5 } ] })"),
                                  nullptr, "test");
  ASSERT_NE(g, nullptr);
  auto* a = g->GetComponent<Animator>();
  ASSERT_NE(a, nullptr);
  StepFrames(8, kFrame);  // one second at half speed
  EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
  // Eight frames at half speed play 0.5 s, a quarter of the 2 s idle loop.
  EXPECT_FLOAT_EQ(a->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.25f);
}

}  // namespace
}  // namespace qf::test

namespace qf::test {
namespace {

// Clip events and behaviour trees set parameters by name through the registry's operations.
TEST_F(AnimatorTest, ParametersAreSetByNamedOperations) {
  RegisterAnimComponents(ComponentRegistry::Instance());
  Animator* a = Make(R"({ "parameters": [
      { "name": "Go", "type": "trigger" }, { "name": "Block", "type": "bool" },
      { "name": "State", "type": "int" }, { "name": "Velocity", "type": "float", "default": -1 } ],
    "layers": [ { "name": "Base", "states": [ { "name": "Idle" } ] } ] })");
  ComponentRegistry& registry = ComponentRegistry::Instance();
  GameObject& g = *a->gameObject();
  // An operation and its arguments in the order int, float, string. The string names the
  // parameter, and the int or the float carries the value.
  struct Case {
    const char* operation;
    OperationArgs args;
  };
  // A bool travels as the int, 1 for true, and a trigger needs no value. The values differ from
  // the parameters' defaults, so an operation that did nothing would show up below.
  const Case cases[] = {
      {"SetTrigger", {0, 0.0f, "Go"}},
      {"SetBool", {1, 0.0f, "Block"}},
      {"SetInteger", {7, 0.0f, "State"}},
      {"SetFloat", {0, 2.5f, "Velocity"}},
  };
  for (const Case& c : cases) EXPECT_EQ(registry.SendMessage(g, c.operation, c.args), 1) << c.operation;
  EXPECT_TRUE(a->IsTriggerSet("Go"));
  EXPECT_TRUE(a->GetBool("Block"));
  EXPECT_EQ(a->GetInteger("State"), 7);
  EXPECT_FLOAT_EQ(a->GetFloat("Velocity"), 2.5f);

  registry.SendMessage(g, "ResetTrigger", {0, 0.0f, "Go"});
  // The same operation with 0 clears the bool again, while a trigger has its own operation for
  // that.
  registry.SendMessage(g, "SetBool", {0, 0.0f, "Block"});
  EXPECT_FALSE(a->IsTriggerSet("Go"));
  EXPECT_FALSE(a->GetBool("Block"));
}

}  // namespace
}  // namespace qf::test
