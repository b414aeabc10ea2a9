// The level's characters as data: every enemy, boss and bystander template builds with the
// component of its camp and without a warning, the enemies' controllers and trees fit what the
// game sets by name, each weighted choice of a tree has one child per weight of its weight set,
// every clip event reaches an operation the game registered, bystanders carry no weapon, and the
// dog is a dog.

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>
#include <string>

#include "app/Registration.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/StateMachineBehaviour.h"
#include "engine/bt/BehaviorTree.h"
#include "engine/physics/Shapes.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/ResourceStore.h"
#include "engine/resources/Template.h"
#include "game/combat/DogFigure.h"
#include "game/combat/EnemyArcher.h"
#include "game/combat/EnemyO.h"
#include "game/combat/EnemyTorchMan.h"
#include "game/combat/FighterFigure.h"
#include "game/combat/Girl.h"
#include "game/combat/GirlFather.h"
#include "game/combat/NeutralityO.h"
#include "game/combat/Weapon.h"
#include "game/core/GMStorage.h"
#include "game/core/PathData.h"
#include "game/world/EnemyBehaviorTreeActionProbabilityData.h"
#include "game/world/EnemyProgression.h"
#include "tests/support/EngineFixture.h"

namespace game::test {
namespace {

// Builds each character template the game lists in PathData and compares it with what the code
// asks for by name: components, tags, tree variables, animator parameters, clip events and weight
// rows. The fixture registers the components, then Build instantiates a template and turns
// warnings in the log into test failures. Two tests read the JSON files instead of building
// objects, following the path a template gives to its controller or tree. Records are named by
// position in the path arrays, so the order of those arrays is part of what is tested.
class LevelContentTest : public qf::test::EngineFixture {
 protected:
  LevelContentTest() { app::RegisterAllComponents(); }

  // The object of a template, built with no warning or error in the log.
  qf::GameObject* Build(const std::string& path) {
    // Drops the lines of earlier builds; without this a warning from one template would be
    // reported again under the path of the next.
    logs.Clear();
    // The result is handed back unchecked, so a caller that uses the object has to test it for
    // null first.
    qf::GameObject* object = qf::Instantiate(path);
    for (const qf::LogLine& line : logs.lines()) {
      // An EXPECT, because the ASSERT macros return void and do not compile in a function that
      // returns a pointer. It also lets the loop report each offending line, not just the first.
      EXPECT_LT(line.level, qf::LogLevel::Warning) << path << ": " << line.text;
    }
    return object;
  }
};

// Record names count from one and the path arrays from zero: index 0 gives "Enemy_1", index 5
// gives "Enemy_6".
std::string EnemyName(std::size_t i) {
  return "Enemy_" + std::to_string(i + 1);
}
// Same shift as for enemies: bossPathArr[2] is "Boss_3". The weight test undoes it by cutting the
// five characters of "Boss_" and subtracting one.
std::string BossName(std::size_t i) {
  return "Boss_" + std::to_string(i + 1);
}

// The first object of that name below the object (the figure hangs the template's parts on its
// bones).
qf::GameObject* Below(qf::GameObject& object, const std::string& name) {
  // Depth first: a child is compared before its own descendants, and a whole branch is searched
  // before the next sibling. The object passed in is itself not compared.
  for (qf::Transform* child : object.transform().children()) {
    if (child->gameObject()->name == name) return child->gameObject();
    if (qf::GameObject* found = Below(*child->gameObject(), name)) return found;
  }
  // Inside the recursion null means "go on with the next sibling"; at the outermost call it means
  // the part does not exist.
  return nullptr;
}

// Calls f on every node of a tree file.
void ForEachNode(const nlohmann::json& node, const std::function<void(const nlohmann::json&)>& f) {
  // A parent is visited before its children, and children in file order.
  f(node);
  // Leaves have no "children" key, which ends the recursion. find is needed because operator[] on
  // a const json object must not be given a missing key.
  if (auto it = node.find("children"); it != node.end())
    for (const nlohmann::json& child : *it) ForEachNode(child, f);
}

TEST_F(LevelContentTest, EveryEnemyAndBossBuildsWithItsClassTreeAndWeapon) {
  struct Case {
    // The path is what gets built; the record name decides which class, weapon and scale are
    // expected of it.
    std::string path;
    std::string record;
  };
  std::vector<Case> cases;
  for (std::size_t i = 0; i < PathData::enemyPathArr.size(); ++i)
    cases.push_back({PathData::enemyPathArr[i], EnemyName(i)});
  for (std::size_t i = 0; i < PathData::bossPathArr.size(); ++i)
    cases.push_back({PathData::bossPathArr[i], BossName(i)});
  for (const Case& c : cases) {
    // The same assertions run for many templates, so the path is attached to each failure message.
    SCOPED_TRACE(c.path);
    qf::GameObject* object = Build(c.path);
    // ASSERT leaves the whole test, not just this pass of the loop, so templates after a failed
    // one go unchecked until it is mended.
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(object->tag, "Enemy");
    EXPECT_EQ(object->layer, 0) << "enemies stand on neither sight layer";
    auto* enemy = object->GetComponent<EnemyC>();
    ASSERT_NE(enemy, nullptr);
    // Two templates are special by position: index 3 of enemyPathArr is the archer and index 5 the
    // torch man. Reordering the array breaks this line even if the templates themselves are
    // unchanged.
    const bool archer = c.record == "Enemy_4", torchMan = c.record == "Enemy_6";
    // Each comparison checks presence and absence at once. For Enemy_4 the three lines expect
    // EnemyArcher yes, EnemyTorchMan no, EnemyO no, so a template carrying two of these classes
    // fails as well.
    EXPECT_EQ(object->GetComponent<EnemyArcher>() != nullptr, archer);
    EXPECT_EQ(object->GetComponent<EnemyTorchMan>() != nullptr, torchMan);
    EXPECT_EQ(object->GetComponent<EnemyO>() != nullptr, !archer && !torchMan);
    if (archer) {
      EXPECT_TRUE(object->GetComponent<EnemyArcher>()->handRObj);
    }
    if (torchMan) {
      EXPECT_TRUE(object->GetComponent<EnemyTorchMan>()->leftHand);
    }
    // The archer is left out: nothing is required of its weapon field here.
    if (!archer) {
      ASSERT_TRUE(enemy->weapon) << "the weapon whose collider goes at the enemy's death";
      EXPECT_EQ(enemy->weapon->gameObject()->tag, "EnemyWeapons");
      // The link must run both ways: the enemy knows its weapon, and the weapon names this same
      // enemy as its bearer.
      EXPECT_EQ(enemy->weapon->character.get(), enemy);
    }
    auto* tree = object->GetComponent<qf::BehaviorTree>();
    ASSERT_NE(tree, nullptr);
    // Variables the tree must declare, with their types. The names are plain strings shared
    // between code and data, so a renamed variable shows up here and not as a compile error.
    const std::map<std::string, std::string> loaderVariables = {{"ShortDistanceProbabilityArr", "SharedDoubleArr"},
                                                                {"LongDistanceProbabilityArr", "SharedDoubleArr"},
                                                                {"HurtProbabilityArr", "SharedDoubleArr"},
                                                                {"TargetEntity", "SharedGameObject"},
                                                                {"MyCharacter", "SharedEnemyC"},
                                                                {"MyEntity", "SharedGameObject"}};
    for (const auto& [name, type] : loaderVariables) {
      const qf::SharedVariable* v = tree->GetVariable(name);
      // Stops before typeName() is called on a missing variable.
      ASSERT_NE(v, nullptr) << name;
      EXPECT_EQ(v->typeName(), type) << name;
    }
    const auto* capsule = object->GetComponent<qf::CapsuleCollider>();
    const auto* figure = object->GetComponent<FighterFigure>();
    ASSERT_NE(capsule, nullptr);
    ASSERT_NE(figure, nullptr);
    const bool boss = c.record.starts_with("Boss");
    // Bosses are held to a scale of 1.15. For the others the value is compared with itself, so
    // their scale is free at this line and matters only through the capsule height below.
    EXPECT_FLOAT_EQ(figure->scale, boss ? 1.15f : figure->scale);
    // For a boss this is 1.8 x 1.15 = 2.07. The tolerance absorbs the rounding of the float
    // product; changing a figure's scale without its capsule fails here.
    EXPECT_NEAR(capsule->height, 1.8f * figure->scale, 1e-4f) << "the label over a boss stands on its capsule";
    // The sash must be present though hidden, because level loading is expected to switch it on
    // for captains and named characters.
    qf::GameObject* sash = Below(*object, "Sash");
    ASSERT_NE(sash, nullptr);
    EXPECT_FALSE(sash->activeSelf()) << "the sash shows only on a leader";
    if (boss) {
      EXPECT_NE(Below(*object, "HeadPiece"), nullptr);
    }
  }
}

TEST_F(LevelContentTest, EveryEnemyControllerHasTheStatesTheGameAndItsTreeUse) {
  // Behaviour classes that each enemy and boss controller must attach somewhere on its first
  // layer. The check is for presence, so a controller may hold further classes, apart from the two
  // armoured ones treated below.
  const std::vector<std::string> always = {
      "IdleAIStateMachineBehaviour",       "RunAIStateMachineBehaviour",           "AttackAIStateMachineBehaviour",
      "HurtAIStateMachineBehaviour",       "DeadAIStateMachineBehaviour",          "BlockAIStateMachineBehaviour",
      "FlickAIStateMachineBehaviour",      "UnbalanceAIStateMachineBehaviour",     "BeDetectAIStateMachineBehaviour",
      "WalkAroundAIStateMachineBehaviour", "BackJumpAIStateMachineBehaviour",      "ExecutedAIStateMachineBehaviour",
      "VigilantAIStateMachineBehaviour",   "RecoverBalanceAIStateMachineBehaviour"};
  std::vector<std::string> paths(PathData::enemyPathArr.begin(), PathData::enemyPathArr.end());
  paths.insert(paths.end(), PathData::bossPathArr.begin(), PathData::bossPathArr.end());
  for (const std::string& path : paths) {
    SCOPED_TRACE(path);
    const std::optional<nlohmann::json> description = qf::ResourceStore::Instance().LoadJson(path);
    // Guards the dereference of the optional in the loop below.
    ASSERT_TRUE(description);
    std::string controllerPath;
    // The path comes from the template's own Animator entry, so the controller tested is the one
    // the character really uses. Without such an entry the string stays empty.
    for (const nlohmann::json& component : (*description)["components"])
      if (component["type"] == "Animator") controllerPath = component["controller"];
    const auto controller = qf::AnimatorController::Load(controllerPath);
    ASSERT_NE(controller, nullptr);
    // The unresolved names are printed with the failure, which saves opening the controller file
    // to find them.
    EXPECT_TRUE(controller->MissingReferences().empty()) << testing::PrintToString(controller->MissingReferences());
    // A set, so a class attached to several machines still counts once; that is why the
    // comparisons below can ask for exactly 1.
    std::set<std::string> classes;
    bool hurtState = false;
    for (const auto& m : controller->layers[0].machines)
      for (const auto& b : m.behaviours) classes.insert(b.className);
    for (const auto& s : controller->layers[0].states) hurtState = hurtState || s.name == "Hurt";
    EXPECT_TRUE(hurtState) << "a state named Hurt on the first layer";
    for (const std::string& c : always) EXPECT_EQ(classes.count(c), 1u) << c;
    // Here a boss is recognised by its file path, not by its record name, so a boss template has
    // to keep "Boss" in its path.
    const bool boss = path.find("Boss") != std::string::npos;
    // Tested both ways: a boss without one of these classes fails, and so does an ordinary enemy
    // that has one.
    for (const char* armoured : {"BatiAttackAIStateMachineBehaviour", "AccumulatorAttackAIStateMachineBehaviour"})
      EXPECT_EQ(classes.count(armoured), boss ? 1u : 0u) << armoured;
    // A negative index counts as absent. Parameters are looked up by exact text, so case and
    // spelling are part of the contract.
    for (const char* parameter :
         {"Hurt",   "Unbalance", "Executed",   "BeDetect",        "Flick",      "FallGround", "Vigilant",      "Thank",
          "Menace", "Block",     "NotHitDead", "IsSpecialAttack", "Straining",  "Jump",       "HurtType",      "State",
          "HP",     "Velocity",  "Attack",     "AttackType",      "WalkAround", "BackJump",   "RecoverBalance"})
      EXPECT_GE(controller->FindParameter(parameter), 0) << parameter;
    // Every clip event calls an operation the game registered.
    for (const auto& s : controller->layers[0].states) {
      // The clip is resolved through the controller and must exist before its events are read. A
      // clip without events passes.
      const auto clip = controller->ResolveClip(s.clip);
      ASSERT_NE(clip, nullptr) << s.clip;
      for (const qf::AnimationEvent& e : clip->events)
        EXPECT_TRUE(qf::ComponentRegistry::Instance().HasOperation(e.function)) << s.clip << ": " << e.function;
    }
  }
}

TEST_F(LevelContentTest, EachWeightedChoiceHasOneChildPerWeightOfItsSetInEveryRow) {
  std::vector<std::string> records;
  for (std::size_t i = 0; i < PathData::enemyPathArr.size(); ++i) records.push_back(EnemyName(i));
  for (std::size_t i = 0; i < PathData::bossPathArr.size(); ++i) records.push_back(BossName(i));
  for (const std::string& record : records) {
    SCOPED_TRACE(record);
    // Turns the record name back into an array index: "Boss_3" loses five characters, leaving "3",
    // index 2; "Enemy_4" loses six, leaving "4", index 3.
    const std::string templatePath = record.starts_with("Boss")
                                         ? PathData::bossPathArr[std::stoul(record.substr(5)) - 1]
                                         : PathData::enemyPathArr[std::stoul(record.substr(6)) - 1];
    const nlohmann::json description = *qf::ResourceStore::Instance().LoadJson(templatePath);
    std::string treePath;
    for (const nlohmann::json& component : description["components"])
      if (component["type"] == "BehaviorTree") treePath = component["tree"];
    const std::optional<nlohmann::json> tree = qf::ResourceStore::Instance().LoadJson(treePath);
    ASSERT_TRUE(tree) << treePath;
    // Task classes are named by text in the tree file; an unregistered one is listed in the
    // failure.
    EXPECT_TRUE(qf::BehaviorTree::MissingTaskClasses(*tree).empty())
        << testing::PrintToString(qf::BehaviorTree::MissingTaskClasses(*tree));
    std::map<std::string, std::size_t> children;  // weight variable -> children of its choice
    ForEachNode((*tree)["root"], [&](const nlohmann::json& node) {
      // Nodes without a "task" key yield the empty default and are skipped. The return leaves this
      // callback only; the walk continues into the node's children.
      if (node.value("task", "") != "RandomSelectorSequence") return;
      // Keyed by weight variable, so two choices sharing a variable would overwrite each other and
      // leave fewer than three entries.
      children[node["fields"]["childProbabilities"]["var"]] = node["children"].size();
    });
    // Also protects the lookups below: operator[] on the map would quietly insert a count of 0 for
    // a missing variable.
    ASSERT_EQ(children.size(), 3u);
    // The tree keeps its shape while the weight row changes, so the three rows must agree in
    // length. A choice with five children needs five weights in row 0, in row 1 and in row 2.
    for (int row = 0; row < 3; ++row) {
      const auto weights = GMStorage::ResourcesJsonToObj<EnemyBehaviorTreeActionProbabilityData>(
          DecisionWeightPath(PathData::EnemyBehaviorTreeActionProbabilityData, DecisionWeightSet(record), row));
      EXPECT_EQ(children["ShortDistanceProbabilityArr"], weights.shortDistanceProbabilityArr.size()) << row;
      EXPECT_EQ(children["LongDistanceProbabilityArr"], weights.longDistanceProbabilityArr.size()) << row;
      EXPECT_EQ(children["HurtProbabilityArr"], weights.HurtProbabilityArr.size()) << row;
    }
  }
}

TEST_F(LevelContentTest, BystandersAreNeutralUnarmedAndTheFreedAndTheirFathersHaveTheirClasses) {
  struct Case {
    const std::string* path;
    const char* kind;  // "girl", "father" or "neutral"
  };
  // The dog and its master reuse the classes of the girl and her father, hence their kinds "girl"
  // and "father".
  const Case cases[] = {{&PathData::VillageHeadPath, "neutral"},   {&PathData::Girl1Path, "girl"},
                        {&PathData::GirlFatherPath, "father"},     {&PathData::DogPath, "girl"},
                        {&PathData::DogMasterPath, "father"},      {&PathData::PasserbyPath, "neutral"},
                        {&PathData::MerchantPath, "neutral"},      {&PathData::DoctorPath, "neutral"},
                        {&PathData::SavedCharacterPath, "neutral"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(*c.path);
    qf::GameObject* object = Build(*c.path);
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(object->tag, "Neutrality");
    ASSERT_NE(object->GetComponent<NeutralityC>(), nullptr);
    // The kind is wrapped in std::string because == on two char pointers would compare addresses,
    // not text.
    EXPECT_EQ(object->GetComponent<Girl>() != nullptr, std::string(c.kind) == "girl");
    EXPECT_EQ(object->GetComponent<GirlFather>() != nullptr, std::string(c.kind) == "father");
    EXPECT_TRUE(object->GetComponentsInChildren<Weapon>(true).empty()) << "bystanders carry no weapon";
    auto* tree = object->GetComponent<qf::BehaviorTree>();
    ASSERT_NE(tree, nullptr);
    for (const char* name : {"MyEntity", "MyCharacter", "PlayerEntity"})
      EXPECT_NE(tree->GetVariable(name), nullptr) << name;
    // The freed need three more variables than other bystanders: the father to go to and two
    // states of the rescue.
    if (std::string(c.kind) == "girl") {
      for (const char* name : {"FatherEntity", "isSaved", "isSeeFather"})
        EXPECT_NE(tree->GetVariable(name), nullptr) << name;
    }
  }
  // Built once more, outside the loop, for the checks that concern its body and not its class.
  qf::GameObject* dog = Build(PathData::DogPath);
  EXPECT_NE(dog->GetComponent<DogFigure>(), nullptr);
  EXPECT_EQ(dog->GetComponent<FighterFigure>(), nullptr) << "a dog is not drawn as a person";
  // Well below a fighter's 1.8 times scale, so a capsule copied from a person's template fails.
  EXPECT_LT(dog->GetComponent<qf::CapsuleCollider>()->height, 1.0f);
  // Not a character, so nothing is asked of its components; Build still fails the test if the log
  // holds a warning.
  EXPECT_NE(Build("Prefab/Gold"), nullptr);
}

}  // namespace
}  // namespace game::test
