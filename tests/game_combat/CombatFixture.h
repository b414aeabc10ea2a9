#pragma once
// A headless engine with fighters built in code: each has a body without gravity, a capsule of
// height 2, an animator whose controller turns every trigger of the fighter's contract into a
// state of the same name (so a test reads a trigger as the state it led to), and a TestFighter
// that resolves weapon contacts on its body every physics step.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "engine/anim/AnimRegistration.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/Shapes.h"
#include "engine/resources/ComponentRegistry.h"
#include "game/combat/Character.h"
#include "game/combat/CombatComponents.h"
#include "game/combat/Weapon.h"
#include "game/core/EventCenter.h"
#include "tests/support/EngineFixture.h"

namespace game::test {

// A fighter that resolves every trigger contact of its body as a weapon hit.
class TestFighter : public Character {
 public:
  std::vector<HurtType> results;  // every resolution, "none" included

  void Start() override {
    Character::Start();
    onTriggerStay.Add(TriggerHandler(this, &TestFighter::TakeHit));
  }
  void TakeHit(qf::Collider* other) { results.push_back(Hurt(other)); }
  int Count(HurtType type) const {
    int n = 0;
    for (HurtType r : results) n += r == type;
    return n;
  }
};

// Records the fighters announced dead while it exists.
class KilledRecorder {
 public:
  KilledRecorder() : listener_([this](Character* c) { killed.emplace_back(c); }) {
    EventCenter::AddListener(EventName::killed, listener_);
  }
  ~KilledRecorder() { EventCenter::RemoveListener(EventName::killed, listener_); }
  KilledRecorder(const KilledRecorder&) = delete;
  KilledRecorder& operator=(const KilledRecorder&) = delete;
  std::vector<qf::Ref<Character>> killed;

 private:
  CallBack<Character*> listener_;
};

class CombatFixture : public qf::test::EngineFixture {
 protected:
  static constexpr float kStep = 0.02f;  // one frame = one physics step

  CombatFixture() {
    qf::ComponentRegistry& registry = qf::ComponentRegistry::Instance();
    qf::RegisterPhysicsComponents(registry);
    qf::RegisterAnimComponents(registry);
    RegisterCombatComponents(registry);
  }

  static std::shared_ptr<const qf::AnimatorController> Controller() {
    static const std::vector<std::string> kTriggers = {"Hurt",       "Flick",  "Unbalance", "FallGround",
                                                       "Resurgence", "Attack", "Executed"};
    nlohmann::json parameters = nlohmann::json::array();
    nlohmann::json states = nlohmann::json::array({{{"name", "Idle"}, {"clip", "Still"}}});
    nlohmann::json anyState = nlohmann::json::array();
    for (const std::string& t : kTriggers) {
      parameters.push_back({{"name", t}, {"type", "trigger"}});
      nlohmann::json state = {{"name", t}, {"clip", t == "Attack" ? "Swing" : "Still"}};
      if (t == "Attack")
        state["transitions"] = {{{"to", "Idle"}, {"hasExitTime", true}, {"exitTime", 1.0}, {"duration", 0}}};
      states.push_back(state);
      anyState.push_back({{"to", t}, {"duration", 0}, {"conditions", {{{"parameter", t}, {"mode", "if"}}}}});
    }
    parameters.push_back({{"name", "HurtType"}, {"type", "int"}});
    parameters.push_back({{"name", "AttackType"}, {"type", "int"}});
    parameters.push_back({{"name", "HP"}, {"type", "float"}, {"default", 100}});
    parameters.push_back({{"name", "Jump"}, {"type", "bool"}});
    parameters.push_back({{"name", "Straining"}, {"type", "bool"}});
    const nlohmann::json controller = {
        {"name", "TestFighter"},
        {"parameters", parameters},
        {"clips", {{"Still", {{"length", 1.0}, {"loop", true}}}, {"Swing", SwingClip()}}},
        {"layers",
         {{{"name", "Base"}, {"defaultState", "Idle"}, {"states", states}, {"anyStateTransitions", anyState}}}}};
    return qf::AnimatorController::FromJson(controller, "TestFighter");
  }

  // An attack clip: its window opens at 0.1 s (effect 1, multiplier 1.5) and closes at 0.3 s;
  // after 0.5 s the fighter goes back to Idle.
  static nlohmann::json SwingClip() {
    return {{"length", 0.5},
            {"loop", false},
            {"events",
             {{{"time", 0.1}, {"function", "DamageDetermineSwitch"}, {"int", 1}, {"float", 1.5}, {"string", ""}},
              {{"time", 0.3}, {"function", "DamageDetermineSwitch"}, {"int", 0}, {"float", 0.0}, {"string", ""}}}}};
  }

  // A fighter at a position, facing +z unless turned, with its hit points set before it starts.
  TestFighter* Fighter(const std::string& name, const std::string& tag, const qf::Vec3& position, float hp = 100.0f) {
    qf::GameObject* g = scene().CreateObject(name);
    g->tag = tag;
    g->transform().SetPosition(position);
    auto* body = g->AddComponent<qf::Rigidbody>();
    body->useGravity = false;
    body->freezeRotation = true;
    auto* capsule = g->AddComponent<qf::CapsuleCollider>();
    capsule->radius = 0.5f;
    capsule->height = 2.0f;
    g->AddComponent<qf::Animator>()->SetController(Controller());
    auto* fighter = g->AddComponent<TestFighter>();
    fighter->HP = hp;
    return fighter;
  }

  // A blade in the wielder's hand: a trigger box reaching `reach` units ahead of it.
  qf::BoxCollider* Blade(Character* wielder, const std::string& tag, float reach = 1.2f) {
    qf::GameObject* g = scene().CreateObject(wielder->gameObject()->name + "Blade", &wielder->transform());
    g->tag = tag;
    g->transform().SetLocalPosition(qf::Vec3(0.0f, 0.0f, reach));
    auto* box = g->AddComponent<qf::BoxCollider>();
    box->size = qf::Vec3(0.2f, 0.2f, 1.0f);
    box->isTrigger = true;
    g->AddComponent<Weapon>();
    return box;
  }

  // The player attacker and the enemy victim 1.5 units ahead of it (victim facing away), both
  // started, the attacker knowing the victim as its only opponent.
  void SetUpDuel(float victimHP = 100.0f) {
    attacker = Fighter("Hero", "Player", qf::Vec3(0.0f), 100.0f);
    victim = Fighter("Bandit", "Enemy", qf::Vec3(0.0f, 0.0f, 1.5f), victimHP);
    blade = Blade(attacker, "PlayerWeapons");
    StepFrames(1, kStep);
    attacker->sumAttack = 10;
    attacker->GetNearllyOppsizeCharacter({qf::Ref<Character>(victim)}, Character::GetCharacterMethod::create);
  }

  // The window-opening (code > 0) or closing (code 0) animation event of an attack.
  static void Window(Character* c, int code, float multiplier = 1.0f) {
    qf::OperationArgs e;
    e.intParameter = code;
    e.floatParameter = multiplier;
    c->DamageDetermineSwitch(e);
  }

  static bool InState(Character* c, std::string_view state) {
    return c->animator && c->animator->GetCurrentAnimatorStateInfo(0).IsName(state);
  }

  bool SwitchOpen(Character* from, Character* to) const {
    const auto it = from->hurtSwitch.find(qf::Ref<Character>(to));
    return it != from->hurtSwitch.end() && it->second;
  }

  TestFighter* attacker = nullptr;
  TestFighter* victim = nullptr;
  qf::BoxCollider* blade = nullptr;
};

}  // namespace game::test
