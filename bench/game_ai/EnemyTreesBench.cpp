// One tick of the behaviour trees of 60 enemies on a land with a navigation mesh, each tree of 28
// of the game's tasks: patrolling while it scans its field of view (31 rays of 14 units), and once
// it has found the player, chasing and circling him by the weights of its table. Three moments of
// a level: every enemy looking for a player far away; looking for a player who stands among them
// in a hut, so that the half of them within 14 units cast every ray and the walls stop them; and
// every enemy at grips with him.

#include <benchmark/benchmark.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/bt/BehaviorTree.h"
#include "engine/bt/BtRegistration.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/Shapes.h"
#include "engine/resources/ComponentRegistry.h"
#include "game/ai/BehaviorTreeTasks.h"
#include "game/combat/EnemyO.h"
#include "game/core/GameLayers.h"

namespace {

constexpr int kEnemies = 60;
// One fixed step for the settling frames and for the timed whole frames, so the simulated time
// does not depend on the machine's speed.
constexpr float kFrame = 1.0f / 60.0f;

using nlohmann::json;

// A reference to a tree variable by name, not a value. The name must match an entry of the
// variables array in EnemyTree, or a field would point at nothing declared.
json Var(const char* name) {
  return {{"var", name}};
}

// The direction is 1 or -1 in this tree, giving the two ways round the target; the other fields
// are the same for both.
json Circle(int direction) {
  return {{"task", "WalkAroundTarget"},
          {"fields",
           {{"targetEntity", Var("TargetEntity")},
            {"SharedEnemyC", Var("MyCharacter")},
            {"RandomInt", direction},
            {"angle", 60}}}};
}

// The chase distance of 2.5 lies inside the limit of 4 below which the near branch applies, so an
// enemy that has closed in that far is measured as near on the next pass through the fight.
json Chase() {
  return {{"task", "Overtake"},
          {"fields",
           {{"sharedEnemyC", Var("MyCharacter")},
            {"targetEntity", Var("TargetEntity")},
            {"chaseDistance", 2.5},
            {"vanishDistance", 30},
            {"SharedSpeed", 4},
            {"isHaveVanishDistance", true}}}};
}

json Pause(double seconds) {
  return {{"task", "Wait"}, {"fields", {{"waitTime", seconds}}}};
}

// 31 tasks: an undetected enemy patrols and scans; a detected one measures its distance and
// chooses, near or far, by its weights.
json EnemyTree() {
  // The comparison guards the branch: it goes on just while Detected is false. Detect is given
  // that same variable, so a sighting there is what turns the tree from looking out to fighting.
  // Patrol runs beside it under a Repeater without end, so that reaching a patrol point does not
  // finish the Parallel's second child.
  const json lookout = {
      {"task", "Sequence"},
      {"abortType", "lowerPriority"},
      {"children",
       {{{"task", "CompareSharedVariable"}, {"fields", {{"variable", Var("Detected")}, {"value", false}}}},
        {{"task", "Parallel"},
         {"children",
          {{{"task", "Detect"},
            {"fields",
             {{"sharedEnemyC", Var("MyCharacter")},
              {"targetEntity", Var("TargetEntity")},
              {"Detected", Var("Detected")},
              {"viewRadius", 14}}}},
           {{"task", "Repeater"},
            {"fields", {{"repeatForever", true}}},
            {"children",
             {{{"task", "PathFind"},
               {"fields",
                {{"targetCharacter", Var("MyCharacter")}, {"vector3s", {Var("InitialPos"), Var("Patrol")}}}}}}}}}}}}}};
  // The distance test comes first, so at 4 units or more the sequence fails before a random child
  // is picked. The six children go with the six weights of ShortDistanceProbabilityArr; adding or
  // removing a child means changing that array too.
  const json near = {{"task", "Sequence"},
                     {"children",
                      {{{"task", "FloatComparison2"},
                        {"fields", {{"operation", "LessThan"}, {"float1", Var("Distance")}, {"float2", 4}}}},
                       {{"task", "RandomSelectorSequence"},
                        {"fields", {{"childProbabilities", Var("ShortDistanceProbabilityArr")}}},
                        {"children",
                         {Circle(1),
                          {{"task", "Sequence"}, {"children", {Pause(0.4), {{"task", "Success"}}}}},
                          {{"task", "Sequence"}, {"children", {Pause(0.6), {{"task", "Success"}}}}},
                          Circle(-1),
                          {{"task", "BackJump"},
                           {"fields",
                            {{"targetEntity", Var("TargetEntity")},
                             {"myEnemyC", Var("MyCharacter")},
                             {"maxDistance", 4},
                             {"time", 0.3}}}},
                          Pause(0.3)}}}}}};
  // Tried when near fails, so it needs no distance test of its own. Its three children go with the
  // three weights 10, 45 and 45.
  const json far = {{"task", "RandomSelectorSequence"},
                    {"fields", {{"childProbabilities", Var("LongDistanceProbabilityArr")}}},
                    {"children", {Chase(), Circle(1), Chase()}}};
  // The distance must be measured before the Selector runs, because near reads the Distance
  // variable written here; in the other order it would decide on an old value.
  const json fight = {
      {"task", "Sequence"},
      {"children",
       {{{"task", "GetTargetXZDistance"},
         {"fields",
          {{"myEntity", Var("MyEntity")}, {"targetEntity", Var("TargetEntity")}, {"targetDistance", Var("Distance")}}}},
        {{"task", "Selector"}, {"children", {near, far}}}}}};
  // Entries without a value are left for others to fill: Land sets Patrol, and in the fighting
  // case TargetEntity as well. Both weight arrays add up to 100.
  const json variables = json::array(
      {{{"name", "MyEntity"}, {"type", "SharedGameObject"}},
       {{"name", "MyCharacter"}, {"type", "SharedEnemyC"}},
       {{"name", "InitialPos"}, {"type", "SharedVector3"}},
       {{"name", "TargetEntity"}, {"type", "SharedGameObject"}},
       {{"name", "Detected"}, {"type", "SharedBool"}, {"value", false}},
       {{"name", "Distance"}, {"type", "SharedFloat"}},
       {{"name", "Patrol"}, {"type", "SharedVector3"}},
       {{"name", "ShortDistanceProbabilityArr"}, {"type", "SharedDoubleArr"}, {"value", {35, 25, 15, 5, 5, 15}}},
       {{"name", "LongDistanceProbabilityArr"}, {"type", "SharedDoubleArr"}, {"value", {10, 45, 45}}}});
  // The lookout stands first, so an undetected enemy never gets to fight while its patrol is
  // running; once Detected is true the lookout's comparison fails and the Selector moves on to
  // fight.
  const json choose = {{"task", "Selector"}, {"children", {lookout, fight}}};
  const json root = {{"task", "Repeater"}, {"fields", {{"repeatForever", true}}}, {"children", {choose}}};
  return {{"variables", variables}, {"root", root}};
}

// The whole-frame benchmark passes these as integer arguments and casts them back, so their order,
// 0 to 2, is also the number shown in its results.
enum class Moment { PlayerFarAway, PlayerInAHut, Fighting };

// A complete level for one benchmark run. The trees and the player are plain pointers to things
// made in the engine's scene, so they are of use just as long as this engine lives.
struct Land {
  qf::Engine engine;
  std::vector<qf::BehaviorTree*> trees;
  qf::GameObject* player = nullptr;

  explicit Land(Moment moment) {
    const bool fighting = moment == Moment::Fighting;
    qf::log::SetPrinting(false);
    // A fixed seed, set again for each Land, so the random choices start from the same state in
    // every run and the timings can be compared.
    qf::Random::InitState(12345);
    // The tree tasks are named by strings in the JSON, so the registrations come before the first
    // LoadFromJson.
    qf::RegisterBtComponents(qf::ComponentRegistry::Instance());
    game::RegisterBehaviorTreeTasks();
    game::NameGameLayers();
    qf::Scene& scene = engine.scene();

    qf::GameObject* map = scene.CreateObject("Map");
    map->layer = game::GameLayers::Ground;
    // The box reaches from y = -2 to 0, so its top is the ground on which the characters are
    // placed at height 0. It extends 60 units each way, which leaves room for the far player at z
    // = 55.
    auto* floor = map->AddComponent<qf::BoxCollider>();
    floor->size = qf::Vec3(120.0f, 2.0f, 120.0f);
    floor->center = qf::Vec3(0.0f, -1.0f, 0.0f);
    // The walls are centred 2 units out and are 4.5 long and 0.5 thick, so they reach 2.25 both
    // ways and overlap at the corners, leaving no gap for a ray. The nearest enemies stand 6 units
    // out, outside the hut.
    if (moment == Moment::PlayerInAHut) {
      // Four walls 3 high round the middle.
      for (const auto& [centre, size] : {std::pair{qf::Vec3(0.0f, 1.5f, 2.0f), qf::Vec3(4.5f, 3.0f, 0.5f)},
                                         std::pair{qf::Vec3(0.0f, 1.5f, -2.0f), qf::Vec3(4.5f, 3.0f, 0.5f)},
                                         std::pair{qf::Vec3(2.0f, 1.5f, 0.0f), qf::Vec3(0.5f, 3.0f, 4.5f)},
                                         std::pair{qf::Vec3(-2.0f, 1.5f, 0.0f), qf::Vec3(0.5f, 3.0f, 4.5f)}}) {
        auto* wall = map->AddComponent<qf::BoxCollider>();
        wall->center = centre;
        wall->size = size;
      }
    }
    // Built after the floor and walls, so that they are part of the mesh, and before the agents
    // that walk on it are added.
    map->AddComponent<qf::NavMeshSurface>()->BuildNavMesh();

    player = scene.CreateObject("Player");
    player->tag = "Player";
    player->layer = game::GameLayers::Player;
    // The outermost ring has a radius of 21, so the far player is at least 55 - 21 = 34 units from
    // any starting place, well beyond the view radius of 14.
    player->transform().SetPosition(moment == Moment::PlayerFarAway ? qf::Vec3(0.0f, 0.0f, 55.0f) : qf::Vec3(0.0f));
    auto* capsule = player->AddComponent<qf::CapsuleCollider>();
    capsule->center = qf::Vec3(0.0f, 1.0f, 0.0f);
    player->AddComponent<qf::Rigidbody>()->isKinematic = true;

    // One controller with a single state and no transitions serves all the enemies, which keeps
    // the animators' part of a frame small.
    const auto controller =
        qf::AnimatorController::FromJson({{"name", "Bench"},
                                          {"parameters", {{{"name", "State"}, {"type", "int"}}}},
                                          {"layers", {{{"name", "Base"}, {"states", {{{"name", "Idle"}}}}}}}},
                                         "Bench");
    const json tree = EnemyTree();
    // Six rings of ten round the middle, 6 to 21 units out, each patrolling between its place and a
    // point 3 units on.
    for (int i = 0; i < kEnemies; ++i) {
      // Integer division picks the ring and the remainder the place on it. Enemy 23 is on ring 2,
      // place 3: radius 6 + 2 * 3 = 12, bearing 3 * 36 + 2 * 7 = 122 degrees, so it stands at
      // about x = 10.2, z = -6.4. The extra 7 degrees per ring keep the enemies from standing in
      // straight lines behind one another.
      const float radius = 6.0f + static_cast<float>(i / 10) * 3.0f;
      const float bearing = static_cast<float>(i % 10) * 36.0f + static_cast<float>(i / 10) * 7.0f;
      const qf::Vec3 at(radius * std::sin(glm::radians(bearing)), 0.0f, radius * std::cos(glm::radians(bearing)));
      qf::GameObject* g = scene.CreateObject("Enemy" + std::to_string(i));
      g->tag = "Enemy";
      g->transform().SetPosition(at);
      g->transform().SetEulerAngles(qf::Vec3(0.0f, bearing, 0.0f));
      auto* body = g->AddComponent<qf::Rigidbody>();
      body->freezeRotation = true;
      auto* c = g->AddComponent<qf::CapsuleCollider>();
      c->center = qf::Vec3(0.0f, 1.0f, 0.0f);
      g->AddComponent<qf::Animator>()->SetController(controller);
      g->AddComponent<qf::NavMeshAgent>();
      auto* bt = g->AddComponent<qf::BehaviorTree>();
      // Loaded before the variables are set, since the JSON is what declares them.
      bt->LoadFromJson(tree);
      bt->SetVariableValue("Patrol", at + qf::Vec3(3.0f, 0.0f, 0.0f));
      // With Detected already true the lookout fails from the first tick and Detect does not run,
      // so the target it would have found has to be given here.
      if (fighting) {
        bt->SetVariableValue("Detected", true);
        bt->SetVariableValue("TargetEntity", qf::Ref<qf::GameObject>(player));
      }
      g->AddComponent<game::EnemyO>()->initialPos = at;
      trees.push_back(bt);
    }
    // Half a second of game time, spent outside the timing because the constructor runs before the
    // benchmark loop.
    for (int i = 0; i < 30; ++i) engine.Step(kFrame);  // every enemy starts and settles in
  }

  // Adds each flag as 0 or 1. It relies on every tree having a bool variable of this name, which
  // EnemyTree declares.
  int Detected() const {
    int n = 0;
    for (const qf::BehaviorTree* t : trees) n += *t->GetVariableValue<bool>("Detected");
    return n;
  }
};

// Called after the timed loop, so it judges the state the run ended in. In the two searching cases
// one detection is enough to reject the result, as that tree would have left the lookout for the
// fight; in the fighting case Land itself sets the flags. The list of trees must not be empty.
void Check(benchmark::State& state, const Land& land, Moment moment) {
  state.counters["enemies"] = static_cast<double>(land.trees.size());
  state.counters["tasks/tree"] = static_cast<double>(land.trees.front()->tasks().size());
  state.counters["detected"] = land.Detected();
  if (moment != Moment::Fighting && land.Detected() > 0)
    state.SkipWithError("an enemy saw the player it should not see: the land is not what this measures");
}

// Nothing in the loop steps the engine, so physics, navigation and animators add no time; the
// trees are ticked again and again in the level as it settled.
void TickTrees(benchmark::State& state, Moment moment) {
  Land land(moment);
  for (auto _ : state)
    for (qf::BehaviorTree* t : land.trees) t->Tick();
  Check(state, land, moment);
}

void BM_SixtyEnemyTrees_PlayerFarAway(benchmark::State& state) {
  TickTrees(state, Moment::PlayerFarAway);
}
void BM_SixtyEnemyTrees_PlayerInAHut(benchmark::State& state) {
  TickTrees(state, Moment::PlayerInAHut);
}
void BM_SixtyEnemyTrees_Fighting(benchmark::State& state) {
  TickTrees(state, Moment::Fighting);
}

// The same lands, one whole frame of the engine: the trees, the navigation crowd, physics and
// animators (nothing is drawn).
void BM_SixtyEnemies_WholeFrame(benchmark::State& state) {
  // Turns the benchmark argument back into a Moment; the registration below passes the three enum
  // values, so the cast stays in range.
  const auto moment = static_cast<Moment>(state.range(0));
  Land land(moment);
  for (auto _ : state) land.engine.Step(kFrame);
  Check(state, land, moment);
}

}  // namespace

BENCHMARK(BM_SixtyEnemyTrees_PlayerFarAway)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SixtyEnemyTrees_PlayerInAHut)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SixtyEnemyTrees_Fighting)->Unit(benchmark::kMicrosecond);
// Each argument is a benchmark of its own and builds its own Land, so no case inherits positions
// or detections from another.
BENCHMARK(BM_SixtyEnemies_WholeFrame)
    ->ArgName("moment")
    ->Arg(static_cast<int>(Moment::PlayerFarAway))
    ->Arg(static_cast<int>(Moment::PlayerInAHut))
    ->Arg(static_cast<int>(Moment::Fighting))
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
