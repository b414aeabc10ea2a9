/*
 * Builds an enemy that can be put into a chosen state by firing one trigger, and records what the
 * state behaviours do to it. A table of sub-machines is turned into controller JSON, the
 * controller goes onto an animator, and a logging enemy is added beside it. Tests call SetUpEnemy
 * first, then Enter and Wait to move the state machine and the clock, and read the log, the
 * animator parameters and the warning sign. The log is emptied at the end of the setup, so it
 * holds just what the test caused.
 */
#pragma once
// An enemy whose animation state machine has one sub-machine per state behaviour. Trigger
// "To<Machine>" leads from any state into the sub-machine <Machine> (also into the one playing
// now), whose first state is "<Machine>A"; trigger "Next" moves to its second state "<Machine>B".
// The enemy records the operations its behaviours call.

#include <string>
#include <vector>

#include "engine/ui/Text.h"
#include "game/ai/EnemyStateBehaviours.h"
#include "game/overlay/SpecialAttackTip.h"
#include "tests/game_enemy/EnemyFixture.h"

namespace game::test {

// Writes every operation the state behaviours call into a log.
class RecordingEnemy : public EnemyO {
 public:
  std::vector<std::string> log;
  // Moving and stopping are logged without calling the base class, so these two calls have no
  // further effect; the other overrides log and then pass the call on.
  void StartMove() override { log.push_back("StartMove"); }
  void StopMove() override { log.push_back("StopMove"); }
  void ExitUnbalance() override {
    log.push_back("ExitUnbalance");
    EnemyO::ExitUnbalance();
  }
  void Dead() override {
    // Reads the flag before the base class runs, so the entry tells whether the death was already
    // marked when Dead() was called.
    log.push_back(animator->GetBool("NotHitDead") ? "Dead(NotHitDead)" : "Dead");
    EnemyO::Dead();
  }
  void DamageDetermineSwitch(const AnimationEvent& e) override {
    // The integer parameter becomes part of the entry, so closing a window with 0 reads "Window0".
    log.push_back("Window" + std::to_string(e.intParameter));
    EnemyO::DamageDetermineSwitch(e);
  }
};

class EnemyStatesFixture : public EnemyFixture {
 protected:
  // One sub-machine of the controller: its name, the class of its behaviour and the values for
  // that behaviour's fields, an empty object when nothing is configured.
  struct Machine {
    const char* name;
    const char* behaviour;
    nlohmann::json fields = nlohmann::json::object();
  };

  // Registration comes first because the controller names these behaviours by class.
  EnemyStatesFixture() { RegisterEnemyStateBehaviours(); }

  // The idle class is a parameter so that a test can put in a behaviour of its own. The configured
  // state may be given by name ("hurt") or by number (26).
  static std::vector<Machine> Machines(const char* idleClass) {
    return {{"Idle", idleClass},
            {"Run", "RunAIStateMachineBehaviour"},
            {"Attack", "AttackAIStateMachineBehaviour"},
            {"Hurt", "HurtAIStateMachineBehaviour"},
            {"Dead", "DeadAIStateMachineBehaviour"},
            {"Block", "BlockAIStateMachineBehaviour"},
            {"Unbalance", "UnbalanceAIStateMachineBehaviour"},
            {"Special", "SpecialAttackAIStateMachineBehaviour"},
            {"Bati", "BatiAttackAIStateMachineBehaviour"},
            {"Executed", "ExecutedAIStateMachineBehaviour"},
            {"Vigilant", "VigilantAIStateMachineBehaviour"},
            {"Universal", "UniversalAnimatorState", {{"characterState", "hurt"}}},
            {"Blank", "UniversalAnimatorState"},
            {"Flick", "FlickAIStateMachineBehaviour", {{"characterState", 26}}}};
  }

  static std::shared_ptr<const qf::AnimatorController> StatesController(const char* idleClass) {
    // The fixed parameters; the loop below adds one "To" trigger for each sub-machine.
    nlohmann::json parameters = nlohmann::json::array({{{"name", "Next"}, {"type", "trigger"}},
                                                       {{"name", "Hurt"}, {"type", "trigger"}},
                                                       {{"name", "Block"}, {"type", "bool"}},
                                                       {{"name", "NotHitDead"}, {"type", "bool"}},
                                                       {{"name", "IsSpecialAttack"}, {"type", "bool"}},
                                                       {{"name", "Velocity"}, {"type", "float"}},
                                                       {{"name", "HP"}, {"type", "float"}, {"default", 100}},
                                                       {{"name", "HurtType"}, {"type", "int"}},
                                                       {{"name", "Jump"}, {"type", "bool"}},
                                                       {{"name", "Straining"}, {"type", "bool"}}});
    nlohmann::json machines = nlohmann::json::array();
    nlohmann::json anyState = nlohmann::json::array();
    for (const Machine& m : Machines(idleClass)) {
      const std::string name = m.name;
      parameters.push_back({{"name", "To" + name}, {"type", "trigger"}});
      // The behaviour hangs on the sub-machine and not on its two states, so it covers both of
      // them. All transitions have duration 0, which leaves no blend time between states.
      machines.push_back(
          {{"name", name},
           {"behaviours", {{{"class", m.behaviour}, {"fields", m.fields}}}},
           {"states",
            {{{"name", name + "A"},
              {"clip", "Still"},
              {"transitions", {{{"to", name + "B"}, {"duration", 0}, {"conditions", {{{"parameter", "Next"}}}}}}}},
             {{"name", name + "B"}, {"clip", "Still"}}}}});
      // The target is the sub-machine's name, so the transition arrives at its first state.
      // Allowing a transition to itself is what makes entering the same machine twice possible.
      anyState.push_back({{"to", name},
                          {"duration", 0},
                          {"canTransitionToSelf", true},
                          {"conditions", {{{"parameter", "To" + name}}}}});
    }
    // All states share one looping clip and no transition depends on time, so the enemy stays
    // where it is until a trigger fires.
    const nlohmann::json controller = {{"name", "StatesEnemy"},
                                       {"parameters", parameters},
                                       {"clips", {{"Still", {{"length", 1.0}, {"loop", true}}}}},
                                       {"layers",
                                        {{{"name", "Base"},
                                          {"defaultState", "Idle"},
                                          {"stateMachines", machines},
                                          {"anyStateTransitions", anyState}}}}};
    return qf::AnimatorController::FromJson(controller, "StatesEnemy");
  }

  // The recording enemy with its tree and warning sign, started and idle.
  void SetUpEnemy(const char* idleClass = "IdleAIStateMachineBehaviour") {
    qf::GameObject* g = scene().CreateObject("Bandit");
    g->tag = "Enemy";
    auto* body = g->AddComponent<qf::Rigidbody>();
    // The scene gets no floor here, so gravity would pull the body down during the waits.
    body->useGravity = false;
    auto* capsule = g->AddComponent<qf::CapsuleCollider>();
    capsule->radius = 0.5f;
    capsule->height = 2.0f;
    // The controller is in place before the enemy component is added.
    g->AddComponent<qf::Animator>()->SetController(StatesController(idleClass));
    bandit = g->AddComponent<RecordingEnemy>();
    tree = TreeOn(bandit);
    // The first frame starts the components and takes the default entry into Idle.
    StepFrames(1, kStep);
    qf::GameObject* tipObject = scene().CreateObject("Tip");
    tip = tipObject->AddComponent<SpecialAttackTip>();
    tip->Text = tipObject->AddComponent<qf::Text>();
    // The sign starts hidden, so a test that finds it active knows a behaviour showed it.
    tipObject->SetActive(false);
    bandit->attackTip = tip;
    // Startup may have logged calls of its own, and tests compare exact counts.
    bandit->log.clear();
  }

  // Enters a sub-machine and lets one frame pass.
  void Enter(const std::string& machine) {
    // The trigger is only set here; the transition happens in the step that follows.
    bandit->animator->SetTrigger("To" + machine);
    StepFrames(1, kStep);
  }

  // Rounds to the nearest whole frame. A quotient of 19.99 becomes 20.49 and is cut to 20, where a
  // plain cast would lose a frame.
  void Wait(float seconds) { StepFrames(static_cast<int>(seconds / kStep + 0.5f), kStep); }

  RecordingEnemy* bandit = nullptr;
  SpecialAttackTip* tip = nullptr;
};

}  // namespace game::test
