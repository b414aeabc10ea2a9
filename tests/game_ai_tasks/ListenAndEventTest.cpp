// Hearing tree events (HasListenEvent), announcing and calling out of a tree (BroadcastDiscoveredPlayer,
// DelegateAction) and the diagnostic tasks.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "game/ai/HasListenEvent.h"
#include "tests/game_ai_tasks/DiscoveryRecorder.h"
#include "tests/game_ai_tasks/TaskFixture.h"

namespace game::test {
namespace {

// Drives HasListenEvent inside small trees. A Frames call has to start the task before SendEvent
// can reach it; the next frame then lets the tree react, which shows in trace, in the tree's
// variables and in the log.
class HasListenEventTest : public TaskFixture {
 protected:
  // Listens for "Hurt" over and over and reacts ("reacted") to each arrival; the arguments go to
  // A, B and C (B only when bindSecond).
  qf::BehaviorTree* Listener(bool bindSecond = true) {
    const std::string second = bindSecond ? R"("storedValue2": {"var": "B"},)" : "";
    // The Repeater starts the Sequence again after every failed check, so the tree never completes
    // and keeps listening. B and C begin at -1, a value that no test sends, which tells an
    // untouched variable from a written one.
    return Tree(
        R"({"variables": [{"name": "A", "type": "SharedGameObject"}, {"name": "B", "type": "SharedFloat", "value": -1},
        {"name": "C", "type": "SharedInt", "value": -1}, {"name": "isListenEvent", "type": "SharedBool"}],
        "root": {"task": "Repeater", "fields": {"repeatForever": true}, "children": [{"task": "Sequence", "children": [
          {"task": "HasListenEvent", "fields": {"eventName": "Hurt", "storedValue1": {"var": "A"}, )" +
        second + R"( "storedValue3": {"var": "C"}, "isListenEvent": {"var": "isListenEvent"}}},
          {"task": "Record", "fields": {"label": "reacted"}}]}]}})");
  }
  // Keeps only the text of each line, in order, so a test can compare the whole log at once and
  // notice an extra line as well as a lacking one.
  std::vector<std::string> LogTexts() const {
    std::vector<std::string> out;
    for (const auto& line : logs.lines()) out.push_back(line.text);
    return out;
  }
};

TEST_F(HasListenEventTest, ListensOnceFromItsFirstStartAndLogsWhatItHears) {
  qf::BehaviorTree* tree = Listener();
  Frames(5);
  EXPECT_TRUE(trace.empty()) << "nothing heard: the check fails";
  // The variable is false until now; setting it by hand makes the task's own reset to false
  // visible below.
  tree->SetVariableValue("isListenEvent", true);
  tree->SendEvent("Hurt");
  Frames(1);
  EXPECT_EQ(trace, (std::vector<std::string>{"reacted"}));
  EXPECT_FALSE(*tree->GetVariableValue<bool>("isListenEvent")) << "the arrival is used up";
  Frames(5);
  EXPECT_EQ(trace.size(), 1u) << "one reaction per arrival";
  // The check ran anew in every frame, yet the log has a single line for the start of listening:
  // the task subscribes at its first start, not at each one.
  EXPECT_EQ(LogTexts(), (std::vector<std::string>{"事件监听开始", "监听到行为树事件：Hurt"}));
}

// Sends an event with the given number of arguments and tells what A, B and C hold afterwards.
struct StoreCase {
  const char* name;
  int arguments;
  bool bindSecond;
  bool a;   // A holds the object
  float b;  // B afterwards
  int c;    // C afterwards
};

class StoredValuesTest : public HasListenEventTest, public ::testing::WithParamInterface<StoreCase> {};

TEST_P(StoredValuesTest, TheArgumentsGoIntoTheBoundVariables) {
  const StoreCase& c = GetParam();
  qf::BehaviorTree* tree = Listener(c.bindSecond);
  qf::GameObject* attacker = scene().CreateObject("Attacker");
  // The task begins to listen when it first starts, so the event must come after this frame.
  Frames(1);
  const qf::Ref<qf::GameObject> who(attacker);
  // The number and types of the arguments are fixed at compile time, so each count needs a call of
  // its own. The types match the variables: an object for A, a float for B and an int for C.
  switch (c.arguments) {
    case 0:
      tree->SendEvent("Hurt");
      break;
    case 1:
      tree->SendEvent("Hurt", who);
      break;
    case 2:
      tree->SendEvent("Hurt", who, 12.5f);
      break;
    default:
      tree->SendEvent("Hurt", who, 12.5f, 3);
      break;
  }
  Frames(1);
  EXPECT_EQ(trace, (std::vector<std::string>{"reacted"}));
  // Without arguments A still holds no object, so the comparison gives false, as the case None
  // expects.
  EXPECT_EQ(tree->GetVariableValue<qf::Ref<qf::GameObject>>("A")->get() == attacker, c.a);
  EXPECT_EQ(*tree->GetVariableValue<float>("B"), c.b);
  EXPECT_EQ(*tree->GetVariableValue<int>("C"), c.c);
}

// Arguments go by position: with the second unbound, 12.5 is dropped and B stays at -1, while C
// still receives the third argument, 3. Variables beyond the arguments sent keep their old values.
INSTANTIATE_TEST_SUITE_P(Arguments, StoredValuesTest,
                         ::testing::Values(StoreCase{"None", 0, true, false, -1.0f, -1},
                                           StoreCase{"One", 1, true, true, -1.0f, -1},
                                           StoreCase{"Two", 2, true, true, 12.5f, -1},
                                           StoreCase{"Three", 3, true, true, 12.5f, 3},
                                           StoreCase{"ThreeWithTheSecondUnbound", 3, false, true, -1.0f, 3}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(HasListenEventTest, WhenTheTreeCompletesItStopsListening) {
  qf::BehaviorTree* tree = Tree(R"({"root": {"task": "Sequence", "children": [
      {"task": "HasListenEvent", "fields": {"eventName": "Hurt"}}, {"task": "Record", "fields": {"label": "reacted"}}]}})");
  // There is no Repeater here: the unheard event fails the check, the check fails the Sequence,
  // and the tree completes in its first frame.
  Frames(1);
  EXPECT_EQ(tree->ExecutionStatus(), qf::TaskStatus::Failure);
  tree->SendEvent("Hurt");
  // The event sent after completion leaves no line of its own, and the task does not mark it as
  // received.
  EXPECT_EQ(LogTexts(), (std::vector<std::string>{"事件监听开始", "OnBehaviorComplete"}));
  EXPECT_FALSE(tree->FindTask<bt::HasListenEvent>()->received());
}

TEST_F(HasListenEventTest, AConditionalAbortLooksWithoutUsingTheArrivalUp) {
  // The hit branch takes over from the idle branch when the event arrives.
  qf::BehaviorTree* tree = Tree(R"({"variables": [{"name": "isListenEvent", "type": "SharedBool"}],
      "root": {"task": "Selector", "children": [
        {"task": "Sequence", "abortType": "lowerPriority", "children": [
          {"task": "HasListenEvent", "fields": {"eventName": "Hurt", "isListenEvent": {"var": "isListenEvent"}}},
          {"task": "Record", "fields": {"label": "reacted", "result": "running"}}]},
        {"task": "Record", "fields": {"label": "idle", "result": "running"}}]}})");
  // These frames bring the tree into the idle branch, which keeps running, so that there is
  // something to abort.
  Frames(3);
  tree->SetVariableValue("isListenEvent", true);
  tree->SendEvent("Hurt");
  Frames(1);
  EXPECT_EQ(trace.back(), "reacted");
  // The arrival is used up by the real run of the task after the abort, and that is when the
  // variable goes back to false.
  EXPECT_FALSE(*tree->GetVariableValue<bool>("isListenEvent"));
}

class EventTaskTest : public TaskFixture {};

TEST_F(EventTaskTest, BroadcastDiscoveredPlayerAnnouncesItsCharacter) {
  DiscoveryRecorder discoveries;
  EnemyO* scout = Enemy("Scout", qf::Vec3(0.0f));
  // The variable Me is declared without a value, so the first run has no character to announce and
  // must fail silently.
  qf::BehaviorTree* tree = Tree(R"({"variables": [{"name": "Me", "type": "SharedCharacter"}],
      "root": {"task": "BroadcastDiscoveredPlayer", "fields": {"MyCharacter": {"var": "Me"}}}})");
  Frames(1);
  EXPECT_EQ(tree->ExecutionStatus(), qf::TaskStatus::Failure) << "no character yet";
  EXPECT_TRUE(discoveries.discoverers.empty());

  tree->SetVariableValue("Me", qf::Ref<Character>(scout));
  // The failed run completed the tree, so it takes a Restart to run the task with the variable now
  // set.
  tree->Restart();
  Frames(1);
  EXPECT_EQ(tree->ExecutionStatus(), qf::TaskStatus::Success);
  // An assertion that stops the test here, as the next line reads the first element.
  ASSERT_EQ(discoveries.discoverers.size(), 1u);
  EXPECT_EQ(discoveries.discoverers[0].get(), scout);
}

// A receiver of callbacks that can be destroyed.
class Counter : public qf::Component {
 public:
  int calls = 0;
  void Count() { ++calls; }
};

// Names a task that runs a callback, so that one test body serves each such task.
struct CallCase {
  const char* task;
  const char* emptyLog;  // logged when there is nothing to run ("" for none)
};

class CallBackTaskTest : public TaskFixture, public ::testing::WithParamInterface<CallCase> {
 protected:
  // With restartWhenComplete each Tick runs the task once more, whether it succeeded or failed
  // before, so ticks and calls can be counted against each other. Act starts without a callback.
  qf::BehaviorTree* Caller() {
    return Tree(std::string(R"({"variables": [{"name": "Act", "type": "SharedCallBack"}],
        "restartWhenComplete": true, "root": {"task": ")") +
                GetParam().task + R"(", "fields": {"action": {"var": "Act"}}}})");
  }
};

TEST_P(CallBackTaskTest, RunsTheCallbackAndFailsWithoutOne) {
  qf::BehaviorTree* tree = Caller();
  tree->Tick();
  EXPECT_EQ(tree->ExecutionStatus(), qf::TaskStatus::Failure);
  // After one tick a task that has a message for the empty callback must have logged it exactly
  // once.
  EXPECT_EQ(logs.Count(GetParam().emptyLog), std::string(GetParam().emptyLog).empty() ? logs.lines().size() : 1u);

  auto* counter = scene().CreateObject("Counter")->AddComponent<Counter>();
  tree->SetVariableValue("Act", CallBack<>(counter, &Counter::Count));
  tree->Tick();
  tree->Tick();
  EXPECT_EQ(tree->ExecutionStatus(), qf::TaskStatus::Success);
  // Two ticks with a callback give two calls; the earlier tick without one adds nothing.
  EXPECT_EQ(counter->calls, 2);

  // Destroying the object takes its Counter along while Act still holds the callback. The task has
  // to notice this and fail instead of calling into it, and counter must not be read after this
  // point.
  scene().DestroyImmediate(counter->gameObject());
  tree->Tick();
  EXPECT_EQ(tree->ExecutionStatus(), qf::TaskStatus::Failure) << "its receiver is gone";
}

INSTANTIATE_TEST_SUITE_P(Tasks, CallBackTaskTest,
                         ::testing::Values(CallCase{"DelegateAction", ""},
                                           CallCase{"TestAction", "执行失败，方法为空"}),
                         [](const auto& info) { return std::string(info.param.task); });

class DiagnosticTaskTest : public TaskFixture {};

TEST_F(DiagnosticTaskTest, LogSharedDoubleArrLogsEachWeight) {
  qf::BehaviorTree* tree =
      Tree(R"({"variables": [{"name": "Weights", "type": "SharedDoubleArr", "value": [35, 2.5, 0]}],
      "root": {"task": "LogSharedDoubleArr", "fields": {"sharedVariable": {"var": "Weights"}}}})");
  tree->Tick();
  EXPECT_EQ(tree->ExecutionStatus(), qf::TaskStatus::Success);
  // Three weights give three lines and nothing else; the test stops here if not, because the lines
  // are indexed below.
  ASSERT_EQ(logs.lines().size(), 3u);
  EXPECT_EQ(logs.lines()[0].text, "35");
  EXPECT_EQ(logs.lines()[1].text, "2.5");
  EXPECT_EQ(logs.lines()[2].text, "0");
}

TEST_F(DiagnosticTaskTest, WithoutAVariableTheLogTasksSayItIsEmptyAndFail) {
  for (const char* task : {"LogSharedDoubleArr", "LogSharedVariable"}) {
    // The log is shared by both rounds, so it is cleared to count only the message of the current
    // task.
    logs.Clear();
    qf::BehaviorTree* tree = TaskTree(std::string(R"({"task": ")") + task + R"("})");
    tree->Tick();
    EXPECT_EQ(tree->ExecutionStatus(), qf::TaskStatus::Failure) << task;
    EXPECT_EQ(logs.Count("sharedVariable为空"), 1u) << task;
  }
}

TEST_F(DiagnosticTaskTest, LogSharedVariableLogsTheValue) {
  qf::BehaviorTree* tree = Tree(R"({"variables": [{"name": "Radius", "type": "SharedFloat", "value": 15}],
      "root": {"task": "LogSharedVariable", "fields": {"sharedVariable": {"var": "Radius"}}}})");
  tree->Tick();
  EXPECT_EQ(tree->ExecutionStatus(), qf::TaskStatus::Success);
  // The float is logged in its short form, as 15 without decimals.
  EXPECT_EQ(logs.Count("15"), 1u);
}

TEST_F(DiagnosticTaskTest, SuccessAndValueIsTrueAlwaysHold) {
  for (const char* task : {"Success", "ValueIsTrue"}) {
    // The tasks get no fields at all, so their success rests on no variable.
    qf::BehaviorTree* tree = TaskTree(std::string(R"({"task": ")") + task + R"("})");
    tree->Tick();
    EXPECT_EQ(tree->ExecutionStatus(), qf::TaskStatus::Success) << task;
  }
}

}  // namespace
}  // namespace game::test
