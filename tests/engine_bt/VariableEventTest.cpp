/*
 * Exercises the data a behavior tree shares with code and with other trees: named, typed variables
 * and events with arguments. Most tests build a tree from JSON with Make, write through
 * SetVariableValue or SendEvent, let Tick run the tasks, and read back through GetVariableValue,
 * whose result is dereferenced like a pointer. A bad name or type is judged by the captured logs.
 * Whether a branch ran is judged by counting "react.update" in g_trace, which the Probe tasks
 * fill.
 */
#include <gtest/gtest.h>

#include "engine/resources/Template.h"
#include "tests/engine_bt/BtTestSupport.h"

namespace qf::test {
namespace {

// restartWhenComplete lets the reader run again on later ticks, so a value set between two ticks
// shows up in seen. The name in the JSON, the field and the calls must be spelled alike.
TEST_F(BehaviorTreeTest, VariableSetFromCodeIsReadByATask) {
  BehaviorTree* t = Make(R"({
    "variables": [ { "name": "ViewRadiu", "type": "SharedFloat", "value": 10 } ],
    "restartWhenComplete": true,
    "root": { "task": "ReadFloat", "fields": { "value": { "var": "ViewRadiu" } } } })");
  auto* reader = t->FindTask<ReadFloat>();
  Tick();
  EXPECT_FLOAT_EQ(reader->seen, 10.0f);
  t->SetVariableValue("ViewRadiu", 15.0f);
  Tick();
  EXPECT_FLOAT_EQ(reader->seen, 15.0f);
  t->SetVariableValue("ViewRadiu", 12.5);  // a double converts to the variable's float
  Tick();
  EXPECT_FLOAT_EQ(reader->seen, 12.5f);
  EXPECT_FLOAT_EQ(*t->GetVariableValue<float>("ViewRadiu"), 12.5f);
}

// A bare number in a field is a constant: the JSON integer 3 is read as 3.0f, and the field
// reports that it is not bound to a variable.
TEST_F(BehaviorTreeTest, ConstantFieldIsNotAVariable) {
  BehaviorTree* t = Make(R"({ "root": { "task": "ReadFloat", "fields": { "value": 3 } } })");
  Tick();
  EXPECT_FLOAT_EQ(t->FindTask<ReadFloat>()->seen, 3.0f);
  EXPECT_FALSE(t->FindTask<ReadFloat>()->value.IsBound());
}

// This tree has no root task. Its variables can still be set and read, and no tick is needed for
// that.
TEST_F(BehaviorTreeTest, TypedVariablesHoldTheirValues) {
  BehaviorTree* t = Make(R"({ "variables": [
    { "name": "MyEntity", "type": "SharedGameObject" },
    { "name": "InitialPos", "type": "SharedVector3", "value": [1, 2, 3] },
    { "name": "Weights", "type": "SharedDoubleArr", "value": [0.5, 0.25] },
    { "name": "State", "type": "SharedInt" },
    { "name": "Name", "type": "SharedString" } ] })");
  GameObject* self = t->gameObject();
  t->SetVariableValue("MyEntity", self);  // a plain pointer becomes a reference
  t->SetVariableValue("State", 4);
  // A string literal is accepted for a SharedString and read back as std::string.
  t->SetVariableValue("Name", "bandit");
  // Two steps: the call yields a pointer to the stored Ref, and get() then yields the object.
  EXPECT_EQ(t->GetVariableValue<Ref<GameObject>>("MyEntity")->get(), self);
  EXPECT_EQ(*t->GetVariableValue<Vec3>("InitialPos"), Vec3(1, 2, 3));
  EXPECT_EQ(*t->GetVariableValue<std::vector<double>>("Weights"), (std::vector<double>{0.5, 0.25}));
  EXPECT_EQ(*t->GetVariableValue<int>("State"), 4);
  EXPECT_EQ(*t->GetVariableValue<std::string>("Name"), "bandit");
  EXPECT_EQ(t->GetVariable("State")->typeName(), "SharedInt");

  // The expression leads back to self, so this destroys the very object that carries the tree.
  scene().Destroy(self->GetComponent<BehaviorTree>()->gameObject());
  // The reference is copied out while the tree still exists. After the next frame the tree is gone
  // with its object, and t must not be used any more; only the copy can be asked.
  Ref<GameObject> held = *t->GetVariableValue<Ref<GameObject>>("MyEntity");
  StepFrames(1);
  EXPECT_FALSE(held);  // an object variable never dangles
}

// A plain struct with no engine base class, to show that a variable can hold such a type.
struct GameType {
  int level = 0;
};

// Registration comes before Make because the JSON refers to the type by its registered name.
TEST_F(BehaviorTreeTest, TypesRegisteredByTheGameWorkLikeBuiltIns) {
  SharedVariableTypes::Instance().Register<GameType>("SharedGameType");
  BehaviorTree* t = Make(R"({ "variables": [ { "name": "Kind", "type": "SharedGameType" } ] })");
  t->SetVariableValue("Kind", GameType{3});
  EXPECT_EQ(t->GetVariableValue<GameType>("Kind")->level, 3);
}

TEST_F(BehaviorTreeTest, AReferenceToAnyKindOfObjectFitsAnObjectVariable) {
  BehaviorTree* t = Make(R"({ "variables": [ { "name": "Owner", "type": "SharedObject" },
                                          { "name": "Body", "type": "SharedGameObject" } ] })");
  // The component pointer is kept as a base pointer so that the later comparison is made between
  // two Object addresses.
  Component* own = t;
  t->SetVariableValue("Owner", Ref<BehaviorTree>(t));
  // Stops the test here if the variable does not hold a Ref<Object>, since the next line
  // dereferences the result.
  ASSERT_NE(t->GetVariableValue<Ref<Object>>("Owner"), nullptr);
  EXPECT_EQ(t->GetVariableValue<Ref<Object>>("Owner")->get(), static_cast<Object*>(own));
  // The Ref<BehaviorTree> that fitted "Owner" is refused by "Body", which takes game objects, and
  // the refusal is logged.
  t->SetVariableValue("Body", Ref<BehaviorTree>(t));  // a component is no game object
  EXPECT_EQ(logs.Count("variable \"Body\" has another type"), 1u);
}

// Names are case sensitive: "Hp" is not "HP". Two writes to the unknown name give one warning, and
// the refused string leaves the old value 5 in place.
TEST_F(BehaviorTreeTest, UnknownVariableWarnsOnceAndWrongTypeIsRefused) {
  BehaviorTree* t = Make(R"({ "variables": [ { "name": "HP", "type": "SharedFloat", "value": 5 } ] })");
  t->SetVariableValue("Hp", 1.0f);
  t->SetVariableValue("Hp", 2.0f);
  t->SetVariableValue("HP", std::string("lots"));
  EXPECT_EQ(logs.Count("has no variable \"Hp\""), 1u);
  EXPECT_EQ(logs.Count("variable \"HP\" has another type"), 1u);
  EXPECT_FLOAT_EQ(*t->GetVariableValue<float>("HP"), 5.0f);
  EXPECT_EQ(t->GetVariable("Hp"), nullptr);
}

// Waits for "Hurt"; the reaction runs on the tick after it arrived, with the arguments stored.
constexpr const char* kEventTree = R"({
  "variables": [ { "name": "Damage", "type": "SharedFloat" }, { "name": "Attacker", "type": "SharedString" },
                 { "name": "Heard", "type": "SharedBool" } ],
  "root": { "task": "Repeater", "fields": { "repeatForever": true }, "children": [
    { "task": "Selector", "children": [
      { "task": "Sequence", "children": [
        { "task": "HasReceivedEvent", "fields": { "eventName": "Hurt",
          "storedValue1": { "var": "Damage" }, "storedValue2": { "var": "Attacker" } } },
        { "task": "Probe", "fields": { "label": "react" } } ] },
      { "task": "Probe", "fields": { "label": "idle" } } ] } ] }
})";

// The first two ticks show that nothing reacts before an event is sent. The arguments are stored
// by position: 12.5 goes to "Damage" through storedValue1 and "bandit" to "Attacker" through
// storedValue2.
TEST_F(BehaviorTreeTest, EventWithArgumentsIsReceivedAndStored) {
  BehaviorTree* t = Make(kEventTree);
  Tick(2);
  EXPECT_EQ(std::count(g_trace.begin(), g_trace.end(), "react.update"), 0);
  t->SendEvent("Hurt", 12.5f, std::string("bandit"));
  Tick();
  EXPECT_EQ(std::count(g_trace.begin(), g_trace.end(), "react.update"), 1);
  EXPECT_FLOAT_EQ(*t->GetVariableValue<float>("Damage"), 12.5f);
  EXPECT_EQ(*t->GetVariableValue<std::string>("Attacker"), "bandit");
  Tick(3);  // heard once, reacted once
  EXPECT_EQ(std::count(g_trace.begin(), g_trace.end(), "react.update"), 1);
}

// The tree waits for "Hurt", so "Finish" must not trigger the reaction even with two ticks to do
// so.
TEST_F(BehaviorTreeTest, EventOfAnotherNameIsNotHeard) {
  BehaviorTree* t = Make(kEventTree);
  Tick();
  t->SendEvent("Finish");
  Tick(2);
  EXPECT_EQ(std::count(g_trace.begin(), g_trace.end(), "react.update"), 0);
}

// Two trees on two objects: the sender finds the receiver through the object held in "Other" and
// passes the value of "Amount", 7, which the receiver stores in "Damage".
TEST_F(BehaviorTreeTest, SendEventTaskReachesTheTreeOfAnotherObject) {
  BehaviorTree* receiver = Make(kEventTree, "father");
  BehaviorTree* sender = Make(R"({
    "variables": [ { "name": "Other", "type": "SharedGameObject" }, { "name": "Amount", "type": "SharedFloat", "value": 7 } ],
    "root": { "task": "Sequence", "children": [
      { "task": "Wait", "fields": { "waitTime": 0.01 } },
      { "task": "SendEvent", "fields": { "eventName": "Hurt", "targetObject": { "var": "Other" },
                                          "argument1": { "var": "Amount" } } } ] } })",
                              "girl");
  // The target must be set before the tick that reaches SendEvent; the Wait ahead of it in the
  // sequence runs first.
  sender->SetVariableValue("Other", receiver->gameObject());
  // Four ticks leave room for the wait, the send and the receiver's reaction on a later tick.
  Tick(4);
  EXPECT_EQ(sender->ExecutionStatus(), TaskStatus::Success);
  EXPECT_FLOAT_EQ(*receiver->GetVariableValue<float>("Damage"), 7.0f);
  EXPECT_EQ(std::count(g_trace.begin(), g_trace.end(), "react.update"), 1);
}

// A sequence stops at its first failing child, so each step proves the one before it: 1 is less
// than 2, Count becomes 5, 5 matches 5, and only then is the text logged. The second comparison
// names no operation and passes on equal values. A single tick carries the tree through the whole
// sequence.
TEST_F(BehaviorTreeTest, SetAndCompareVariableTasks) {
  BehaviorTree* t = Make(R"({
    "variables": [ { "name": "Count", "type": "SharedInt", "value": 1 }, { "name": "Limit", "type": "SharedInt", "value": 2 } ],
    "root": { "task": "Sequence", "children": [
      { "task": "CompareSharedVariable", "fields": { "variable": { "var": "Count" }, "operation": "less", "compareTo": { "var": "Limit" } } },
      { "task": "SetSharedVariable", "fields": { "variable": { "var": "Count" }, "value": 5 } },
      { "task": "CompareSharedVariable", "fields": { "variable": { "var": "Count" }, "value": 5 } },
      { "task": "Log", "fields": { "text": "count reached" } } ] } })");
  Tick();
  EXPECT_EQ(t->ExecutionStatus(), TaskStatus::Success);
  EXPECT_EQ(*t->GetVariableValue<int>("Count"), 5);
  EXPECT_TRUE(logs.Contains(LogLevel::Info, "count reached"));
}

// The component's "tree" entry names a resource, so this test depends on that patrol tree being
// there, with an "Alert" variable and a branch that logs "alerted".
TEST_F(BehaviorTreeTest, TemplateNamesTheTreeFile) {
  GameObject* g = InstantiateJson(nlohmann::json::parse(R"({ "name": "guard", "components": [
    { "type": "BehaviorTree", "tree": "BehaviorTree/Demo/Patrol" } ] })"),
                                  nullptr, "test");
  auto* tree = g->GetComponent<BehaviorTree>();
  ASSERT_NE(tree, nullptr);
  // The patrol must still be running here; otherwise setting "Alert" would have nothing to
  // interrupt.
  Tick(2);
  EXPECT_EQ(tree->ExecutionStatus(), TaskStatus::Running);
  tree->SetVariableValue("Alert", true);  // the guarded branch interrupts the patrol
  Tick();
  EXPECT_TRUE(logs.Contains(LogLevel::Info, "alerted"));
}

}  // namespace
}  // namespace qf::test
