/*
 * Provides the test-mode set-up of one enemy object. The provider gives the enemy the player's tag
 * as its opposing tag, then has it pick its nearest opponent. After that, an object named as a
 * boss has two probability arrays loaded from JSON and written into its behaviour tree's
 * variables.
 */
#include "game/combat/EnemyTestSetUp.h"

#include <cctype>
#include <memory>
#include <vector>

#include "engine/bt/BehaviorTree.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/combat/EnemyC.h"
#include "game/core/GMStorage.h"
#include "game/core/PathData.h"
#include "game/core/Providers.h"
#include "game/core/StaticVariable.h"
#include "game/core/TestLevelSetUp.h"
#include "game/world/EnemyBehaviorTreeActionProbabilityData.h"

namespace game {

namespace {

// A test boss ("Boss1" ...) draws its choices from the table of its group: Boss1 and Boss2 have
// their own (2 and 3), every later boss shares table 4.
void GiveBossItsDecisionWeights(EnemyC& enemy, const std::string& name) {
  if (name.rfind("Boss", 0) != 0 || name.size() < 5) return;
  // std::isdigit is undefined for negative char values, which a byte of a non-ASCII name can give,
  // hence the unsigned char.
  const unsigned char digit = static_cast<unsigned char>(name[4]);
  if (!std::isdigit(digit)) return;
  const int n = digit - '0';
  // "Boss1" gives n = 1 and table 2, "Boss2" table 3, and "Boss5" table 4.
  const int k = n < 3 ? n + 1 : 4;
  const std::string path = PathData::EnemyBehaviorTreeActionProbabilityData + std::to_string(k);
  qf::log::Info(path);
  const auto weights = GMStorage::ResourcesJsonToObj<EnemyBehaviorTreeActionProbabilityData>(path);
  // The enemy's own reference wins; otherwise the tree is looked up on the object, and without
  // either the weights are dropped.
  qf::BehaviorTree* tree = enemy.behaviorTree ? enemy.behaviorTree.get() : enemy.GetComponent<qf::BehaviorTree>();
  if (!tree) return;
  tree->SetVariableValue("ShortDistanceProbabilityArr", weights.shortDistanceProbabilityArr);
  tree->SetVariableValue("LongDistanceProbabilityArr", weights.longDistanceProbabilityArr);
}

class EnemySetUp : public TestEnemySetUp {
 public:
  bool SetUpTestEnemy(GM& /*gm*/, qf::GameObject& object) override {
    EnemyC* enemy = object.GetComponent<EnemyC>();
    if (!enemy) return false;
    enemy->opposizeTag = std::string(StaticVariable::PlayerTag);
    enemy->GetNearllyOppsizeCharacter();
    qf::log::Info(object.name + "    " + object.name);
    GiveBossItsDecisionWeights(*enemy, object.name);
    return true;
  }
};

}  // namespace

void InstallEnemyTestSetUp(Providers& providers) {
  providers.Install<TestEnemySetUp>(std::make_unique<EnemySetUp>());
}

}  // namespace game
