#pragma once
// The archer and the torch man built in code beside a player fighter named "Player", under the
// character root "Enemy", with the effect templates and records of the game. Each enemy's hand is
// a child object; its tree holds the variables the enemy writes.

#include <string>
#include <utility>
#include <vector>

#include "engine/render/RenderComponents.h"
#include "game/ai/BehaviorTreeTasks.h"
#include "game/combat/EffectComponents.h"
#include "game/combat/EnemyArcher.h"
#include "game/combat/EnemyTorchMan.h"
#include "game/core/GM.h"
#include "game/core/GMStorage.h"
#include "game/core/PathData.h"
#include "tests/game_enemy/EnemyFixture.h"

namespace game::test {

class RangedFixture : public EnemyFixture {
 protected:
  RangedFixture() {
    qf::ComponentRegistry& registry = qf::ComponentRegistry::Instance();
    qf::RegisterRenderComponents(registry);
    RegisterEffectComponents(registry);
    RegisterBehaviorTreeTasks();  // the enemies' variable types
    GM::Instance()->effectAttackDataList =
        GMStorage::ResourcesJsonToObj<std::vector<EffectAttackData>>(PathData::EffectAttackDataPath);
    root = scene().CreateObject("Enemy");
  }

  // An enemy body (capsule 2 tall from its feet) under the character root, facing +z turned by yaw,
  // with a hand and a tree holding the enemy's variables.
  template <class T>
  T* RangedEnemy(const std::string& name, const qf::Vec3& position, const char* handName, float yaw = 0.0f) {
    qf::GameObject* g = scene().CreateObject(name, &root->transform());
    g->tag = "Enemy";
    g->transform().SetPosition(position);
    g->transform().SetEulerAngles(qf::Vec3(0.0f, yaw, 0.0f));
    auto* body = g->AddComponent<qf::Rigidbody>();
    body->useGravity = false;
    body->freezeRotation = true;
    auto* capsule = g->AddComponent<qf::CapsuleCollider>();
    capsule->radius = 0.5f;
    capsule->height = 2.0f;
    capsule->center = qf::Vec3(0.0f, 1.0f, 0.0f);
    g->AddComponent<qf::Animator>()->SetController(EnemyController());
    hand = scene().CreateObject(handName, &g->transform());
    hand->transform().SetLocalPosition(qf::Vec3(0.3f, 1.3f, 0.2f));
    tree = g->AddComponent<qf::BehaviorTree>();
    const std::vector<std::pair<std::string, std::string>> variables = {
        {"MyEntity", "SharedGameObject"},     {"MyCharacter", "SharedEnemyC"}, {"InitialPos", "SharedVector3"},
        {"TargetEntity", "SharedGameObject"}, {"HP", "SharedFloat"},           {"isListenEvent", "SharedBool"},
        {"AttackerPos", "SharedVector3"}};
    for (const auto& [variable, type] : variables) tree->AddVariable(variable, type);
    return g->AddComponent<T>();
  }

  EnemyArcher* Archer(const qf::Vec3& position = qf::Vec3(0.0f), float yaw = 0.0f) {
    EnemyArcher* a = RangedEnemy<EnemyArcher>("Archer", position, "RightHand", yaw);
    a->handRObj = hand;
    return a;
  }
  EnemyTorchMan* TorchMan(const qf::Vec3& position = qf::Vec3(0.0f), float yaw = 0.0f) {
    EnemyTorchMan* t = RangedEnemy<EnemyTorchMan>("TorchMan", position, "LeftHand", yaw);
    t->leftHand = hand;
    return t;
  }

  // The player (capsule from its feet) with a sword, knowing the enemy as its opponent.
  void PlayerAgainst(Character* enemy, const qf::Vec3& at) {
    player = Fighter("Player", "Player", at);
    player->GetComponent<qf::CapsuleCollider>()->center = qf::Vec3(0.0f, 1.0f, 0.0f);
    sword = Blade(player, "PlayerWeapons");
    StepFrames(1, kStep);
    player->sumAttack = 10;
    player->GetNearllyOppsizeCharacter({qf::Ref<Character>(enemy)}, Character::GetCharacterMethod::create);
  }

  qf::GameObject* root = nullptr;
  qf::GameObject* hand = nullptr;
  qf::BehaviorTree* tree = nullptr;
  TestFighter* player = nullptr;
  qf::BoxCollider* sword = nullptr;
};

}  // namespace game::test
