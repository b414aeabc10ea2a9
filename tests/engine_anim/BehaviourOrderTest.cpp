/*
 * Checks which callbacks state machine behaviours hear, and in what order, when an animator
 * enters, leaves and updates states inside nested machines. LabelBehaviour appends its enter and
 * exit callbacks to the shared g_log. The tests build an animator from JSON, step it by fixed
 * frames, clear the log where only the next transition matters, and compare the whole sequence.
 * The last test calls back into the animator from inside a callback. A behaviour class has to be
 * registered before the controller naming it is given to an animator.
 */
#include <gtest/gtest.h>

#include "engine/anim/StateMachineBehaviour.h"
#include "tests/engine_anim/AnimTestSupport.h"

namespace qf::test {
namespace {

// Shared by all behaviours and tests of the file, because the animator creates the behaviours
// itself and the test has no other place to collect their calls in one order.
std::vector<std::string> g_log;

// Writes "<label>.<callback>" for every callback it hears; the label is a configured field.
class LabelBehaviour : public StateMachineBehaviour {
 public:
  // Runs with the "fields" object of the controller JSON; a behaviour without a label logs as "?".
  void Configure(const nlohmann::json& fields) override { label = fields.value("label", std::string("?")); }
  void OnStateEnter(Animator&, const AnimatorStateInfo&, int) override { g_log.push_back(label + ".StateEnter"); }
  void OnStateExit(Animator&, const AnimatorStateInfo&, int) override { g_log.push_back(label + ".StateExit"); }
  // Counted and not logged, so that g_log holds just the enter and exit callbacks however many
  // frames a test steps.
  void OnStateUpdate(Animator&, const AnimatorStateInfo&, int) override { ++updates; }
  void OnStateMachineEnter(Animator&, int) override { g_log.push_back(label + ".MachineEnter"); }
  void OnStateMachineExit(Animator&, int) override { g_log.push_back(label + ".MachineExit"); }
  std::string label;
  int updates = 0;
};

// Idle (sub-machine with state Stand) leaves through its exit on "Attack" to the Attack
// sub-machine, whose entry leads into its nested Combo machine and the state Slash.
constexpr const char* kController = R"({
  "parameters": [ { "name": "Attack", "type": "trigger" } ],
  "layers": [ { "name": "Base", "defaultState": "Idle", "stateMachines": [
    { "name": "Idle", "behaviours": [ { "class": "LabelBehaviour", "fields": { "label": "IdleSM" } } ],
      "states": [ { "name": "Stand",
        "behaviours": [ { "class": "LabelBehaviour", "fields": { "label": "Stand" } } ],
        "transitions": [ { "to": "Exit", "conditions": [ { "parameter": "Attack" } ] } ] } ],
      "exitTransitions": [ { "to": "Attack" } ] },
    { "name": "Attack", "behaviours": [ { "class": "LabelBehaviour", "fields": { "label": "AttackSM" } } ],
      "defaultState": "Combo",
      "stateMachines": [ { "name": "Combo",
        "behaviours": [ { "class": "LabelBehaviour", "fields": { "label": "ComboSM" } } ],
        "states": [ { "name": "Slash", "behaviours": [ { "class": "LabelBehaviour", "fields": { "label": "Slash" } } ],
          "transitions": [ { "to": "Base.Idle.Stand", "hasExitTime": true, "exitTime": 1 } ] } ] } ] } ] } ]
})";

class BehaviourOrderTest : public AnimatorTest {
 protected:
  // The log outlives a single test, so it is emptied here. Registering belongs here as well, since
  // it must come before Make in the test body.
  BehaviourOrderTest() {
    g_log.clear();
    StateMachineBehaviourRegistry::Instance().Register<LabelBehaviour>("LabelBehaviour");
  }
};

TEST_F(BehaviourOrderTest, FirstEntryEntersEveryMachineDownToTheDefaultState) {
  Make(kController);
  StepFrames(1, kFrame);
  // A machine's behaviours also hear the state callbacks of the states inside it, before the
  // state's own behaviours do. That is why IdleSM reports both MachineEnter and StateEnter.
  EXPECT_EQ(g_log, (std::vector<std::string>{"IdleSM.MachineEnter", "IdleSM.StateEnter", "Stand.StateEnter"}));
}

TEST_F(BehaviourOrderTest, LeavingOneSubMachineForAnotherRunsExitsThenEntersThenStates) {
  Animator* a = Make(kController);
  StepFrames(1, kFrame);
  g_log.clear();
  a->SetTrigger("Attack");
  StepFrames(1, kFrame);
  // Three rounds: the machines are left and entered first, then the new state is entered, and the
  // old state is exited last. Within each state round the outer machine comes before the inner
  // one, and the state itself comes last.
  EXPECT_EQ(g_log, (std::vector<std::string>{"IdleSM.MachineExit", "AttackSM.MachineEnter", "ComboSM.MachineEnter",
                                             "AttackSM.StateEnter", "ComboSM.StateEnter", "Slash.StateEnter",
                                             "IdleSM.StateExit", "Stand.StateExit"}));
  EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("Base.Attack.Combo.Slash"));
}

TEST_F(BehaviourOrderTest, DirectTransitionBackLeavesNestedMachinesInnermostFirst) {
  Animator* a = Make(kController);
  // Set before the first step, the trigger is used as soon as Stand has been entered, and the next
  // frame already plays Slash. The log is cleared afterwards, so it holds just the way back.
  a->SetTrigger("Attack");
  StepFrames(2, kFrame);
  g_log.clear();
  StepFrames(8, kFrame);  // Slash ends after one second
  // Only the machine exits run from the inside out, Combo before Attack. The StateExit calls still
  // go from the outermost machine down to Slash.
  EXPECT_EQ(g_log, (std::vector<std::string>{"ComboSM.MachineExit", "AttackSM.MachineExit", "IdleSM.MachineEnter",
                                             "IdleSM.StateEnter", "Stand.StateEnter", "AttackSM.StateExit",
                                             "ComboSM.StateExit", "Slash.StateExit"}));
  EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("Stand"));
}

TEST_F(BehaviourOrderTest, BehavioursArePerAnimatorAndHearUpdatesOfTheirStates) {
  Animator* first = Make(kController);
  Animator* second = Make(kController);
  StepFrames(3, kFrame);
  auto firstStand = first->GetBehaviours<LabelBehaviour>();
  auto secondStand = second->GetBehaviours<LabelBehaviour>();
  // The controller has five behaviours: IdleSM, Stand, AttackSM, ComboSM and Slash. They exist
  // from the start, also for states that were not entered yet.
  ASSERT_EQ(firstStand.size(), 5u);
  ASSERT_EQ(secondStand.size(), 5u);
  // Two animators built from the same JSON do not share behaviour objects, so fields such as
  // updates stay apart.
  EXPECT_NE(firstStand[0], secondStand[0]);
  for (auto* b : firstStand) {
    if (b->label == "IdleSM" || b->label == "Stand") {
      // The frame that enters the state counts as an update too: three frames give 3, for the
      // machine's behaviour as well as for the state's.
      EXPECT_EQ(b->updates, 3) << b->label;
    }
    if (b->label == "Slash") {
      EXPECT_EQ(b->updates, 0);
    }
  }
}

TEST_F(BehaviourOrderTest, UnknownBehaviourClassWarnsAndIsSkipped) {
  std::string json = kController;
  const std::string stand = R"("LabelBehaviour", "fields": { "label": "Stand" })";
  // Replaces the class name together with its fields, leaving { "class": "NoSuchBehaviour" }.
  // Searching for the label as well makes sure that Stand's entry is the one changed.
  json.replace(json.find(stand), stand.size(), R"("NoSuchBehaviour")");
  Animator* a = Make(json);
  StepFrames(1, kFrame);
  EXPECT_TRUE(logs.Contains(LogLevel::Warning, "unknown state machine behaviour class \"NoSuchBehaviour\""));
  // One of the five is skipped; the other four are still created.
  EXPECT_EQ(a->GetBehaviours<LabelBehaviour>().size(), 4u);
}

// Jumps elsewhere as soon as its state is entered, and swaps the controller when told to.
class JumpingBehaviour : public StateMachineBehaviour {
 public:
  void OnStateEnter(Animator& a, const AnimatorStateInfo&, int) override {
    g_log.push_back("jump");
    a.Play("Landed");
    // Null on the first jump, so only Play is asked for then. Later the swap would discard this
    // very object while its callback is still running, so the animator has to hold the request
    // back until the callback has returned.
    if (swapTo) a.SetController(swapTo);
  }
  std::shared_ptr<const AnimatorController> swapTo;
};

TEST_F(BehaviourOrderTest, PlayAndControllerSwapFromACallbackWaitForItsStep) {
  StateMachineBehaviourRegistry::Instance().Register<JumpingBehaviour>("JumpingBehaviour");
  Animator* a = Make(R"({
    "parameters": [ { "name": "Go", "type": "trigger" } ],
    "layers": [ { "defaultState": "Start", "states": [
      { "name": "Start", "transitions": [ { "to": "Jump", "conditions": [ { "parameter": "Go" } ] } ] },
      { "name": "Jump", "behaviours": [ { "class": "JumpingBehaviour" } ] },
      { "name": "Landed" } ] } ]
  })");
  StepFrames(1, kFrame);
  a->SetTrigger("Go");
  StepFrames(1, kFrame);
  // One step covers the transition to Jump, its callback and the requested move to Landed.
  EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("Landed"));

  // The behaviour can be reached although Landed is the current state, because it belongs to the
  // animator and not to the active state.
  a->GetBehaviour<JumpingBehaviour>()->swapTo =
      AnimatorController::FromJson(nlohmann::json::parse(R"({ "layers": [ { "states": [ { "name": "Other" } ] } ] })"));
  a->Play("Jump");  // the behaviour replaces the controller it belongs to
  // No frame is stepped here: Play outside a step also carries out what the callback asked for
  // before it returns. The swap has the last word, as the new controller has no "Landed".
  EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("Other"));
  // The behaviours of the old controller are gone after the swap, so no pointer to one may be kept
  // across SetController.
  EXPECT_EQ(a->GetBehaviour<JumpingBehaviour>(), nullptr);
}

}  // namespace
}  // namespace qf::test
