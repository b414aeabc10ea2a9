#pragma once
// Enemies built in code next to a player fighter named "Player". An enemy's animator turns each
// trigger of the enemy's contract into a state of the same name, so a test reads the trigger a
// hit set as the state it led to (when a hit sets two, the one listed first wins: "Unbalance"
// and "Executed" before "Hurt").

#include <memory>
#include <string>
#include <vector>

#include "engine/bt/BehaviorTree.h"
#include "engine/bt/BtRegistration.h"
#include "game/combat/EnemyComponents.h"
#include "game/combat/EnemyO.h"
#include "tests/game_combat/CombatFixture.h"

namespace game::test {

class EnemyFixture : public CombatFixture {
 protected:
  EnemyFixture() {
    qf::ComponentRegistry& registry = qf::ComponentRegistry::Instance();
    qf::RegisterBtComponents(registry);
    RegisterEnemyComponents(registry);
  }

  static std::shared_ptr<const qf::AnimatorController> EnemyController() {
    static const std::vector<std::string> kTriggers = {"Unbalance", "Executed", "Hurt",  "Flick",
                                                       "Vigilant",  "BeDetect", "Detect"};
    nlohmann::json parameters = nlohmann::json::array();
    nlohmann::json states = nlohmann::json::array({{{"name", "Idle"}, {"clip", "Still"}}});
    nlohmann::json anyState = nlohmann::json::array();
    for (const std::string& t : kTriggers) {
      parameters.push_back({{"name", t}, {"type", "trigger"}});
      states.push_back({{"name", t}, {"clip", "Still"}});
      anyState.push_back({{"to", t}, {"duration", 0}, {"conditions", {{{"parameter", t}, {"mode", "if"}}}}});
    }
    parameters.push_back({{"name", "HurtType"}, {"type", "int"}});
    parameters.push_back({{"name", "HP"}, {"type", "float"}, {"default", 100}});
    parameters.push_back({{"name", "Jump"}, {"type", "bool"}});
    parameters.push_back({{"name", "Straining"}, {"type", "bool"}});
    const nlohmann::json controller = {
        {"name", "TestEnemy"},
        {"parameters", parameters},
        {"clips", {{"Still", {{"length", 1.0}, {"loop", true}}}}},
        {"layers",
         {{{"name", "Base"}, {"defaultState", "Idle"}, {"states", states}, {"anyStateTransitions", anyState}}}}};
    return qf::AnimatorController::FromJson(controller, "TestEnemy");
  }

  // An enemy at a position facing +z (turned by yawDegrees), its hit points set before it starts.
  EnemyO* Enemy(const std::string& name, const qf::Vec3& position, float hp = 100.0f, float yawDegrees = 0.0f) {
    qf::GameObject* g = scene().CreateObject(name);
    g->tag = "Enemy";
    g->transform().SetPosition(position);
    g->transform().SetEulerAngles(qf::Vec3(0.0f, yawDegrees, 0.0f));
    auto* body = g->AddComponent<qf::Rigidbody>();
    body->useGravity = false;
    body->freezeRotation = true;
    auto* capsule = g->AddComponent<qf::CapsuleCollider>();
    capsule->radius = 0.5f;
    capsule->height = 2.0f;
    g->AddComponent<qf::Animator>()->SetController(EnemyController());
    auto* enemy = g->AddComponent<EnemyO>();
    enemy->HP = hp;
    return enemy;
  }

  // A tree holding the variables the enemy writes, on the enemy's object (before it starts).
  static qf::BehaviorTree* TreeOn(EnemyO* enemy) {
    auto* tree = enemy->gameObject()->AddComponent<qf::BehaviorTree>();
    tree->AddVariable("HP", "SharedFloat");
    tree->AddVariable("isListenEvent", "SharedBool");
    tree->AddVariable("AttackerPos", "SharedVector3");
    tree->AddVariable("ViewRadiu", "SharedFloat");
    tree->AddVariable("InitialPos", "SharedVector3");
    tree->AddVariable("MyEntity", "SharedGameObject");
    return tree;
  }

  // The player ("Player", at the origin facing +z, attack 10) and an enemy 1.5 units ahead of it,
  // facing it when facingPlayer, both started; the player knows the enemy as its opponent.
  void SetUpFight(float enemyHP = 100.0f, bool facingPlayer = true) {
    player = Fighter("Player", "Player", qf::Vec3(0.0f), 100.0f);
    enemy = Enemy("Bandit", qf::Vec3(0.0f, 0.0f, 1.5f), enemyHP, facingPlayer ? 180.0f : 0.0f);
    tree = TreeOn(enemy);
    sword = Blade(player, "PlayerWeapons");
    StepFrames(1, kStep);
    player->sumAttack = 10;
    player->GetNearllyOppsizeCharacter({qf::Ref<Character>(enemy)}, Character::GetCharacterMethod::create);
  }

  // Opens the player's window (effect code, multiplier 1.5: a raw damage of 15) and lets the
  // sword strike the enemy once, directly.
  Character::HurtType Strike(int code = 1) {
    Window(player, code, 1.5f);
    return enemy->Hurt(sword);
  }

  // The state the enemy's animator is in after the next frame.
  bool EnemyEnters(std::string_view state) {
    StepFrames(1, kStep);
    return InState(enemy, state);
  }

  TestFighter* player = nullptr;
  EnemyO* enemy = nullptr;
  qf::BehaviorTree* tree = nullptr;
  qf::BoxCollider* sword = nullptr;
};

}  // namespace game::test
