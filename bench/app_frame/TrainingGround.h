#pragma once
// A training ground with a given number of fighters: a lit paper floor with a brazier, the UI
// root and the game manager (the floating life bars follow their fighters through it), and
// training fighters (the effect tests' attacker and straw dummy) standing in duel slots on a grid
// in front of the camera. Each attacker fights
// only the dummy of its slot, so that the work per fighter stays the same whatever their number
// (otherwise attackers whose dummy is down wander off to the next one and crowd together). With
// an odd count the last attacker has no dummy of its own and fights the one of the slot before.
// The camera is moved back so that every slot is in view.

#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include <benchmark/benchmark.h>
#include <unistd.h>

#include "app/Registration.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Shapes.h"
#include "engine/platform/Platform.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextMesh.h"
#include "engine/resources/DataFolder.h"
#include "engine/resources/Template.h"
#include "engine/ui/UiSystem.h"
#include "game/combat/TrainingFighter.h"
#include "game/core/GM.h"
#include "game/core/PathData.h"
#include "game/core/StaticVariable.h"
#include "game/ui/UiRoot.h"

namespace app::bench {

inline constexpr const char* kFighterTemplate = "Prefab/Training/TrainingFighter";
inline constexpr const char* kDummyTemplate = "Prefab/Training/TrainingDummy";
inline constexpr float kColumnSpacing = 2.6f;
inline constexpr float kRowSpacing = 3.6f;
inline constexpr float kFrame = 1.0f / 60.0f;

// Slots in a square-ish grid (all of them on the 60-unit floor up to 120 fighters).
inline int Columns(int slots) {
  int columns = 1;
  while (columns * columns < slots) ++columns;
  return columns;
}

// Where the fighter (dummy: + 1.6 along z) of a duel slot stands.
inline qf::Vec3 SlotPosition(int slot, int columns) {
  const float column = static_cast<float>(slot % columns) - 0.5f * static_cast<float>(columns - 1);
  const float row = static_cast<float>(slot / columns);
  return qf::Vec3(column * kColumnSpacing, 0.0f, row * kRowSpacing - 0.3f);
}

// The ground without its fighters: light, fog, floor, a brazier's fire, a sign, the camera, the UI root
// and the game manager, the UI's draw list handed to the renderer.
inline void BuildGround(qf::Engine& engine) {
  const qf::Vec4 paper{0.937f, 0.902f, 0.824f, 1.0f};
  const qf::Vec4 ink{0.118f, 0.106f, 0.094f, 1.0f};
  const qf::Vec4 floorColour{0.851f, 0.796f, 0.682f, 1.0f};
  qf::Scene& scene = engine.scene();
  game::BuildUiRoot(scene);
  game::GM::Instance();
  scene.CreateObject("Enemy");
  qf::RenderSettings& settings = engine.Service<qf::Renderer>().settings();
  settings.ambient = qf::Vec3(0.47f, 0.46f, 0.44f);
  settings.fogColor = qf::Vec3(paper);
  settings.fogStart = 14.0f;
  settings.fogEnd = 45.0f;

  qf::GameObject* sun = scene.CreateObject("Directional Light");
  sun->transform().SetEulerAngles(qf::Vec3(50.0f, -35.0f, 0.0f));
  auto* light = sun->AddComponent<qf::DirectionalLight>();
  light->color = qf::Vec3(1.0f, 0.97f, 0.92f);
  light->intensity = 0.7f;
  light->shadowDistance = 12.0f;
  light->shadowStrength = 0.55f;

  qf::GameObject* floor = scene.CreateObject("Floor");
  floor->tag = std::string(game::StaticVariable::groundTag);
  floor->AddComponent<qf::MeshRenderer>(qf::meshes::Plane(qf::Vec2(60.0f), 12), qf::MakeMaterial(floorColour));
  auto* ground = floor->AddComponent<qf::BoxCollider>();
  ground->size = qf::Vec3(60.0f, 1.0f, 60.0f);
  ground->center = qf::Vec3(0.0f, -0.5f, 0.0f);

  qf::GameObject* brazier = scene.CreateObject("Brazier");
  brazier->transform().SetPosition(qf::Vec3(-0.6f, 0.3f, 4.6f));
  brazier->AddComponent<qf::MeshRenderer>(qf::meshes::Cylinder(0.35f, 0.6f), qf::MakeMaterial(ink));
  if (qf::GameObject* fire = qf::Instantiate(game::PathData::FlameEffect, &brazier->transform()))
    fire->transform().SetLocalPosition(qf::Vec3(0.0f, 0.35f, 0.0f));

  qf::GameObject* sign = scene.CreateObject("Sign");
  sign->transform().SetPosition(qf::Vec3(1.2f, 2.9f, 4.0f));
  auto* text = sign->AddComponent<qf::TextMesh>();
  text->text = "练功场";
  text->color = ink;
  text->characterSize = 0.6f;

  qf::GameObject* cameraObject = scene.CreateObject("Main Camera");
  cameraObject->tag = "MainCamera";
  auto* camera = cameraObject->AddComponent<qf::Camera>();
  camera->backgroundColor = paper;
  camera->fieldOfView = 50.0f;

  engine.Service<qf::Renderer>().SetUiDrawList(&engine.Service<qf::UiSystem>().drawList());
}

// A saves folder of its own, so that the settings the game writes stay out of the user's.
inline void UseScratchDataFolder() {
  static const std::filesystem::path folder = [] {
    std::filesystem::path p = std::filesystem::temp_directory_path() / ("qf-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(p);
    return p;
  }();
  qf::SetDataFolder(folder);
}

struct TrainingGround {
  qf::Engine engine;
  int fighters = 0;

  // Opens the platform with the given backend (Null: nothing is drawn) and builds the scene.
  bool Open(benchmark::State& state, int fighterCount, qf::PlatformBackend backend, int width = 1280,
            int height = 720) {
    static const bool registered = [] {
      setenv("SDL_AUDIODRIVER", "dummy", 0);
      setenv("SDL_VIDEODRIVER", "offscreen", 0);
      qf::log::SetPrinting(false);
      UseScratchDataFolder();
      app::RegisterAllComponents();
      return true;
    }();
    (void)registered;
    qf::Platform& platform = engine.Service<qf::Platform>();
    qf::WindowOptions options;
    options.backend = backend;
    options.width = width;
    options.height = height;
    if (!platform.Open(options)) {
      state.SkipWithError(("the platform does not open: " + platform.error()).c_str());
      return false;
    }
    engine.Service<qf::Input>().SetScreenSize(width, height);
    engine.Service<qf::Renderer>();
    if (fighterCount < 2) {
      state.SkipWithError("the training ground has at least one pair");
      return false;
    }
    BuildGround(engine);
    qf::GameObject* characters = engine.scene().Find("Enemy");
    std::vector<std::pair<game::TrainingFighter*, game::TrainingFighter*>> duels;
    const int slots = (fighterCount + 1) / 2;
    const int columns = Columns(slots);
    for (int i = 0; i < fighterCount; ++i) {
      const int slot = i / 2;
      const bool dummy = i % 2 == 1;
      qf::GameObject* object = qf::Instantiate(dummy ? kDummyTemplate : kFighterTemplate, &characters->transform());
      if (!object) {
        state.SkipWithError("a training template does not instantiate");
        return false;
      }
      if (i >= 2) object->name += std::to_string(slot);
      object->transform().SetPosition(SlotPosition(slot, columns) + qf::Vec3(0.0f, 0.0f, dummy ? 1.6f : 0.0f));
      object->transform().SetEulerAngles(qf::Vec3(0.0f, dummy ? 180.0f : 0.0f, 0.0f));
      auto* character = object->GetComponent<game::TrainingFighter>();
      if (dummy) {
        duels.back().second = character;
      } else {
        duels.emplace_back(character, nullptr);
      }
    }
    fighters = fighterCount;
    // Every fighter has started and found all its opponents; then each attacker keeps its own.
    engine.Step(kFrame);
    for (size_t i = 0; i < duels.size(); ++i) {
      game::TrainingFighter* dummy = duels[i].second ? duels[i].second : (i > 0 ? duels[i - 1].second : nullptr);
      if (duels[i].first && dummy)
        duels[i].first->GetNearllyOppsizeCharacter({qf::Ref<game::Character>(dummy)},
                                                   game::Character::GetCharacterMethod::create);
    }
    // Behind the first row and above, looking over the grid.
    const int rows = (slots + columns - 1) / columns;
    const float depth = static_cast<float>(rows) * kRowSpacing;
    const float span = static_cast<float>(columns) * kColumnSpacing;
    if (qf::GameObject* camera = engine.scene().Find("Main Camera")) {
      camera->transform().SetPosition(qf::Vec3(0.0f, 3.0f + 0.3f * (depth + span), -4.0f - 0.3f * span));
      camera->transform().LookAt(qf::Vec3(0.0f, 0.8f, 0.45f * depth));
    }
    return true;
  }

  // Two seconds of play: every fighter has started, walked up and swung, and the bars exist.
  void WarmUp() { engine.RunFor(2.0f, kFrame); }

  void Report(benchmark::State& state) {
    state.counters["fighters"] = fighters;
    state.counters["objects"] = static_cast<double>(engine.scene().ObjectCount());
    state.counters["contacts"] = static_cast<double>(engine.Service<qf::PhysicsWorld>().ContactPairCount());
  }
};

}  // namespace app::bench
