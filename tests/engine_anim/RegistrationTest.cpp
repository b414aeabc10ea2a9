#include <gtest/gtest.h>

#include "engine/anim/AnimRegistration.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Template.h"
#include "tests/engine_anim/AnimTestSupport.h"

namespace qf::test {
namespace {

TEST_F(AnimatorTest, TemplateGivesTheAnimatorItsControllerAndSpeed) {
  RegisterAnimComponents(ComponentRegistry::Instance());
  GameObject* g = InstantiateJson(nlohmann::json::parse(R"({ "name": "figure", "components": [
    { "type": "Animator", "controller": "Animation/Demo/DemoFigure", "speed": 0.5 } ] })"),
                                  nullptr, "test");
  ASSERT_NE(g, nullptr);
  auto* a = g->GetComponent<Animator>();
  ASSERT_NE(a, nullptr);
  StepFrames(8, kFrame);  // one second at half speed
  EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
  EXPECT_FLOAT_EQ(a->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.25f);
}

}  // namespace
}  // namespace qf::test
