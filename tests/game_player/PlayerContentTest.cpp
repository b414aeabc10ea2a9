// The player's and the sparring enemy's content: controllers whose clips and behaviours exist,
// one sub-machine for each of the player's behaviours, the enemy's tree of registered tasks, and
// templates that build.

#include <set>

#include "engine/bt/BehaviorTree.h"
#include "engine/render/MaterialResource.h"
#include "engine/resources/ResourceStore.h"
#include "game/combat/AttackSite.h"
#include "game/combat/EnemyO.h"
#include "tests/game_player/PlayerFixture.h"

namespace game::test {
namespace {

// Checks that the animation, behaviour tree and template assets fit the names the game code asks
// them for. The first three tests load controllers, clips and the tree as data and compare their
// names with lists written here, and no fighter is built. The last one instantiates the two
// templates and follows the links between their components, which is why it needs the component
// registrations and the scene of PlayerFixture.
class PlayerContentTest : public PlayerFixture {};

// Walks the machines of every layer and gathers the class names into a set, so a class attached to
// several machines appears once. A count of 1 in the tests below therefore means "present", not
// "attached exactly once".
std::set<std::string> MachineBehaviours(const qf::AnimatorController& c) {
  std::set<std::string> classes;
  for (const auto& layer : c.layers)
    for (const auto& m : layer.machines)
      for (const auto& b : m.behaviours) classes.insert(b.className);
  return classes;
}

TEST_F(PlayerContentTest, ThePlayersControllerHasASubMachineForEachOfItsSixteenBehaviours) {
  const auto controller = qf::AnimatorController::Load("Animation/Player/Player");
  ASSERT_NE(controller, nullptr);
  EXPECT_TRUE(controller->MissingReferences().empty()) << testing::PrintToString(controller->MissingReferences());
  const std::set<std::string> classes = MachineBehaviours(*controller);
  // Fifteen of the sixteen behaviours are looked up through the state's own name mapping; the
  // sixteenth is checked by its literal name after the loop. The list is written by hand, so a new
  // state is not covered until it is added here.
  for (CharacterState s :
       {CharacterState::idle, CharacterState::run, CharacterState::sprint, CharacterState::attack,
        CharacterState::charge, CharacterState::block, CharacterState::perfectBlock, CharacterState::dodge,
        CharacterState::detect, CharacterState::hurt, CharacterState::spasticity, CharacterState::invincible,
        CharacterState::jump, CharacterState::strain, CharacterState::dead})
    EXPECT_EQ(classes.count(std::string(PlayerC::GetMyStateMachineBehaviourName(s))), 1u) << static_cast<int>(s);
  EXPECT_EQ(classes.count("UnbalanceAnimationState"), 1u);
  // FindParameter gives an index, so 0 is a valid hit and the test is "at least 0". Only the
  // presence of the name is checked, not the parameter's type.
  for (const char* parameter :
       {"Attack",   "Execute",        "PerfectBlock", "Dodge",     "Detect",     "Hurt",     "Resurgence", "Unbalance",
        "Flick",    "HurtResistance", "FallGround",   "Works",     "AttackType", "State",    "Direction",  "Stage",
        "HurtType", "IsBlock",        "Jump",         "Straining", "Charge",     "Velocity", "HP"})
    EXPECT_GE(controller->FindParameter(parameter), 0) << parameter;
}

TEST_F(PlayerContentTest, ThePrefixesSkillsReplaceAreInThePlayersClips) {
  const auto controller = qf::AnimatorController::Load("Animation/Player/Player");
  ASSERT_NE(controller, nullptr);
  std::set<std::string> prefixes;
  for (const auto& state : controller->layers[0].states) {
    // Cuts the clip path down to its prefix: "Animation/Player/DetectAttack_PoZhao" becomes
    // "DetectAttack_PoZhao", then "DetectAttack". Without a slash, rfind gives npos and adding 1
    // wraps to 0, so the whole string is kept; without an underscore the whole name is the prefix.
    const std::string name = state.clip.substr(state.clip.rfind('/') + 1);
    prefixes.insert(name.substr(0, name.find('_')));
  }
  for (const char* prefix : {"PerfectBlockAttack", "DetectAttack", "SkillAttack"})
    EXPECT_EQ(prefixes.count(prefix), 1u);
  // These clips are loaded by path, independently of the controller, so they are checked even if
  // no state names them.
  for (const char* clip : {"PerfectBlockAttack_HuiFeng", "DetectAttack_PoZhao", "SkillAttack_JianQi",
                           "SkillAttack_XuanFeng", "SkillAttack_LieKong"})
    EXPECT_NE(qf::AnimationClipLibrary::Instance().Load(std::string("Animation/Player/") + clip), nullptr) << clip;
}

TEST_F(PlayerContentTest, TheSparringEnemysControllerAndTreeFitTheEnemy) {
  const auto controller = qf::AnimatorController::Load("Animation/Enemy1/Enemy1");
  ASSERT_NE(controller, nullptr);
  EXPECT_TRUE(controller->MissingReferences().empty()) << testing::PrintToString(controller->MissingReferences());
  const std::set<std::string> classes = MachineBehaviours(*controller);
  for (const char* c :
       {"IdleAIStateMachineBehaviour", "RunAIStateMachineBehaviour", "AttackAIStateMachineBehaviour",
        "HurtAIStateMachineBehaviour", "DeadAIStateMachineBehaviour", "FlickAIStateMachineBehaviour",
        "UnbalanceAIStateMachineBehaviour", "SpecialAttackAIStateMachineBehaviour", "BeDetectAIStateMachineBehaviour",
        "ExecutedAIStateMachineBehaviour", "BlockAIStateMachineBehaviour", "VigilantAIStateMachineBehaviour"})
    EXPECT_EQ(classes.count(c), 1u) << c;
  bool hurtState = false;
  // Compares the state's exact name on the first layer only; a clip or a sub-machine called Hurt
  // would not satisfy it.
  for (const auto& state : controller->layers[0].states) hurtState = hurtState || state.name == "Hurt";
  EXPECT_TRUE(hurtState) << "a state named Hurt on the first layer";
  const std::optional<nlohmann::json> tree = qf::ResourceStore::Instance().LoadJson("BehaviorTree/Enemy1/Enemy1");
  // Has to be an ASSERT, since the next line dereferences the optional.
  ASSERT_TRUE(tree);
  EXPECT_TRUE(qf::BehaviorTree::MissingTaskClasses(*tree).empty());
}

TEST_F(PlayerContentTest, TheTemplatesBuildTheirFightersAndWeapons) {
  // MakePlayer also equips a weapon and steps one frame, so the player is examined after it has
  // started. The enemy below is examined straight after Instantiate, with no frame in between.
  player = MakePlayer();
  ASSERT_NE(player, nullptr);
  EXPECT_EQ(player->gameObject()->tag, "Player");
  EXPECT_TRUE(player->weaponParent);
  ASSERT_EQ(player->myAttackSites.size(), 1u);
  EXPECT_FALSE(player->myAttackSites[0]->IsOpen()) << "the kick site is off until a kick";
  ASSERT_EQ(player->bodyRootArr.size(), 3u);
  qf::GameObject* enemy = qf::Instantiate("Prefab/Training/SparringEnemy");
  ASSERT_NE(enemy, nullptr);
  auto* enemyO = enemy->GetComponent<EnemyO>();
  ASSERT_NE(enemyO, nullptr);
  EXPECT_EQ(enemy->tag, "Enemy");
  ASSERT_TRUE(enemyO->weapon) << "the template binds the weapon, whose collider goes at the enemy's death";
  EXPECT_EQ(enemyO->weapon->gameObject()->tag, "EnemyWeapons");
  // The link must run both ways: the enemy holds its weapon, and the weapon names this same enemy
  // as its character.
  EXPECT_EQ(enemyO->weapon->character.get(), enemyO);
  for (const std::string& path : PathData::WeaponTrailMaterialPathArr)
    EXPECT_NE(qf::LoadMaterial(path), nullptr) << path;
}

}  // namespace
}  // namespace game::test
