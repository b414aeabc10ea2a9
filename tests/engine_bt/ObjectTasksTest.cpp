// The built-in tasks that reach the tree's object: an operation called by name, and a distance.

#include <gtest/gtest.h>

#include "engine/core/Transform.h"
#include "tests/engine_bt/BtTestSupport.h"

namespace qf::test {
namespace {

// Takes the "Shout" operation and keeps what it was called with.
class Shouter : public Component {
 public:
  // One entry per call, in the form text:int:tenths, so a test can compare the whole call as one
  // string.
  std::vector<std::string> heard;
};

class ObjectTasksTest : public BehaviorTreeTest {
 protected:
  ObjectTasksTest() {
    // A new fixture is built for every test, so this registration runs again under the same name
    // each time.
    ComponentRegistry::Instance().RegisterOperation<Shouter>("Shout", [](Shouter& s, const OperationArgs& a) {
      // The float goes in as whole tenths to keep float formatting out of the comparison: 0.5 * 10
      // becomes 5, which gives "near:3:5".
      s.heard.push_back(a.stringParameter + ":" + std::to_string(a.intParameter) + ":" +
                        std::to_string(static_cast<int>(a.floatParameter * 10)));
    });
  }
};

TEST_F(ObjectTasksTest, SendMessageCallsTheOperationOnTheTreesObjectOrTheBoundTarget) {
  GameObject* other = scene().CreateObject("other");
  auto* far = other->AddComponent<Shouter>();
  BehaviorTree* tree = Make(R"({ "variables": [ { "name": "Target", "type": "SharedGameObject" } ],
    "root": { "task": "Sequence", "children": [
      { "task": "SendMessage", "fields": { "operation": "Shout", "intParameter": 3, "floatParameter": 0.5,
                                            "stringParameter": "near" } },
      { "task": "SendMessage", "fields": { "operation": "Shout", "stringParameter": "far",
                                            "targetObject": { "var": "Target" } } } ] } })");
  // The component and the variable's value are put in place after Make but before the tick, so the
  // receiver has to be looked up no earlier than that.
  auto* near = tree->gameObject()->AddComponent<Shouter>();
  tree->SetVariableValue("Target", Ref<GameObject>(other));
  Tick();
  EXPECT_EQ(near->heard, std::vector<std::string>({"near:3:5"}));
  // The second task names neither number, and both reach the operation as 0.
  EXPECT_EQ(far->heard, std::vector<std::string>({"far:0:0"}));
  EXPECT_EQ(tree->ExecutionStatus(), TaskStatus::Success);
}

TEST_F(ObjectTasksTest, SendMessageThatNobodyTakesFailsAndWarnsOnce) {
  BehaviorTree* tree = Make(R"({ "restartWhenComplete": true, "root":
    { "task": "SendMessage", "fields": { "operation": "Shout" } } })");
  // With restartWhenComplete the task runs and fails on several ticks, yet a single warning is
  // expected.
  Tick(3);
  EXPECT_EQ(tree->ExecutionStatus(), TaskStatus::Failure);
  size_t warnings = 0;
  // The whole text has to match, object name included; each match adds 1 to the count.
  for (const LogLine& l : logs.lines())
    warnings += l.text == "SendMessage: nothing on \"enemy\" takes the operation \"Shout\"";
  EXPECT_EQ(warnings, 1u);
}

TEST_F(ObjectTasksTest, WithinDistanceMeasuresOnTheGroundPlaneUnlessToldOtherwise) {
  struct Case {
    Vec3 target;
    bool groundPlane;
    TaskStatus expected;
  };
  // The distance is 2.2. In the third case the ground distance is 2.0, which is near enough; in
  // the fourth the same point is measured with its height, sqrt(25 + 4) = 5.39, which is too far.
  const Case cases[] = {
      {{1.5f, 0.0f, 1.5f}, true, TaskStatus::Success},  // 2.12 <= 2.2
      {{2.0f, 0.0f, 1.5f}, true, TaskStatus::Failure},  // 2.5
      {{0.0f, 5.0f, 2.0f}, true, TaskStatus::Success},  // height ignored
      {{0.0f, 5.0f, 2.0f}, false, TaskStatus::Failure},
  };
  // The loop destroys nothing, so objects from earlier passes remain in the scene; the check
  // therefore reads the tree made in this pass.
  for (const Case& c : cases) {
    GameObject* target = scene().CreateObject("target");
    target->transform().SetPosition(c.target);
    // The flag is spliced in as a bare true or false, because a quoted word would be a JSON
    // string.
    BehaviorTree* tree = Make(std::string(R"({ "variables": [ { "name": "T", "type": "SharedGameObject" } ],
      "root": { "task": "WithinDistance", "fields": { "target": { "var": "T" }, "distance": 2.2,
                "groundPlane": )") +
                              (c.groundPlane ? "true" : "false") + " } } }");
    tree->SetVariableValue("T", Ref<GameObject>(target));
    Tick();
    EXPECT_EQ(tree->ExecutionStatus(), c.expected) << c.target.x << "," << c.target.y << "," << c.target.z;
  }
}

TEST_F(ObjectTasksTest, WithinDistanceFailsWithoutATarget) {
  // T is declared without a value. The distance of 100 is generous, so the failure comes from the
  // empty target.
  BehaviorTree* tree = Make(R"({ "variables": [ { "name": "T", "type": "SharedGameObject" } ],
    "root": { "task": "WithinDistance", "fields": { "target": { "var": "T" }, "distance": 100 } } })");
  Tick();
  EXPECT_EQ(tree->ExecutionStatus(), TaskStatus::Failure);
}

}  // namespace
}  // namespace qf::test
