#pragma once
// Behaviour trees of the game's tasks, written as small JSON texts, on enemies and fighters built in
// code (tests/game_enemy). A floor with a navigation mesh is there for the tasks that walk; the
// layers the enemies see through are named. The task "Record" appends its label to `trace` each
// time it runs and gives the result it is configured with.

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/bt/BehaviorTree.h"
#include "engine/bt/TaskFields.h"
#include "engine/bt/TaskRegistry.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshSurface.h"
#include "game/ai/BehaviorTreeTasks.h"
#include "game/core/GameLayers.h"
#include "tests/game_enemy/EnemyFixture.h"

namespace game::test {

inline std::vector<std::string> trace;

class Record : public qf::Action {
 public:
  std::string label;
  std::string result = "success";
  void Fields(qf::TaskFields& f) override {
    f("label", label);
    f("result", result);
  }
  qf::TaskStatus OnUpdate() override {
    trace.push_back(label);
    if (result == "failure") return qf::TaskStatus::Failure;
    if (result == "running") return qf::TaskStatus::Running;
    return qf::TaskStatus::Success;
  }
};

class TaskFixture : public EnemyFixture {
 protected:
  TaskFixture() {
    trace.clear();
    NameGameLayers();
    RegisterBehaviorTreeTasks();
    qf::TaskRegistry::Instance().Register<Record>("Record");
  }

  // A tree from its JSON text on the object (a new one named "Tree" when none is given). The
  // enemy variables are declared unless the text declares its own.
  qf::BehaviorTree* Tree(const std::string& text, qf::GameObject* on = nullptr) {
    if (!on) on = scene().CreateObject("Tree");
    nlohmann::json tree = nlohmann::json::parse(text);
    if (!tree.contains("variables")) tree["variables"] = EnemyVariables();
    auto* bt = on->AddComponent<qf::BehaviorTree>();
    bt->LoadFromJson(tree);
    return bt;
  }
  // A tree whose root is the one task given as JSON.
  qf::BehaviorTree* TaskTree(const std::string& task, qf::GameObject* on = nullptr) {
    return Tree("{\"root\": " + task + "}", on);
  }

  static nlohmann::json EnemyVariables() {
    return nlohmann::json::array({{{"name", "MyEntity"}, {"type", "SharedGameObject"}},
                                  {{"name", "MyCharacter"}, {"type", "SharedEnemyC"}},
                                  {{"name", "InitialPos"}, {"type", "SharedVector3"}},
                                  {{"name", "TargetEntity"}, {"type", "SharedGameObject"}},
                                  {{"name", "Detected"}, {"type", "SharedBool"}, {"value", false}},
                                  {{"name", "ViewRadiu"}, {"type", "SharedFloat"}, {"value", 10}},
                                  {{"name", "HP"}, {"type", "SharedFloat"}},
                                  {{"name", "isListenEvent"}, {"type", "SharedBool"}},
                                  {{"name", "AttackerPos"}, {"type", "SharedVector3"}}});
  }

  // A 60 × 60 floor (top at y = 0) with a navigation mesh, on the layer "Ground".
  void BuildFloor() {
    qf::GameObject* map = scene().CreateObject("Map");
    map->tag = "Ground";
    map->layer = GameLayers::Ground;
    auto* floor = map->AddComponent<qf::BoxCollider>();
    floor->size = qf::Vec3(60.0f, 2.0f, 60.0f);
    floor->center = qf::Vec3(0.0f, -1.0f, 0.0f);
    ASSERT_TRUE(map->AddComponent<qf::NavMeshSurface>()->BuildNavMesh());
  }

  // An enemy standing on the floor (its capsule from 0 to 2) with a navigation agent.
  EnemyO* WalkingEnemy(const std::string& name, const qf::Vec3& position, float yawDegrees = 0.0f) {
    EnemyO* e = Enemy(name, position, 100.0f, yawDegrees);
    e->GetComponent<qf::CapsuleCollider>()->center = qf::Vec3(0.0f, 1.0f, 0.0f);
    e->gameObject()->AddComponent<qf::NavMeshAgent>();
    return e;
  }

  // A fighter the enemies can see: on the layer "Player", standing on the floor.
  TestFighter* Seen(const std::string& name, const std::string& tag, const qf::Vec3& position, float radius = 0.5f) {
    TestFighter* f = Fighter(name, tag, position);
    f->gameObject()->layer = GameLayers::Player;
    auto* capsule = f->GetComponent<qf::CapsuleCollider>();
    capsule->radius = radius;
    capsule->center = qf::Vec3(0.0f, 1.0f, 0.0f);
    return f;
  }

  void Frames(int n) { StepFrames(n, kStep); }
  // The seconds of frames, rounded to whole frames.
  void Seconds(float s) { Frames(static_cast<int>(s / kStep + 0.5f)); }

  static float Bearing(const qf::Vec3& centre, const qf::Vec3& p) {
    return glm::degrees(std::atan2(p.x - centre.x, p.z - centre.z));
  }
  static float Ground(const qf::Vec3& a, const qf::Vec3& b) {
    return glm::length(qf::Vec3(a.x - b.x, 0.0f, a.z - b.z));
  }
};

}  // namespace game::test
