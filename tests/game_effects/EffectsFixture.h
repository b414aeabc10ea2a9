#pragma once
// A headless engine for effect attacks and training fighters: every component type the templates
// use is registered, the interface's roots ("Canvas/Lifebars") exist, the effect records are
// loaded into the game manager, and fighters come from the training templates standing on a
// floor tagged "Ground".

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "game/combat/TrainingFighter.h"
#include "game/world/EffectAttackData.h"
#include "tests/support/EngineFixture.h"

namespace game::test {

// Registers the engine's and the game's component types (as the application does at start-up).
void RegisterTestComponents();

class EffectsFixture : public qf::test::EngineFixture {
 protected:
  static constexpr float kFrame = 1.0f / 60.0f;
  static constexpr const char* kFighterTemplate = "Prefab/Training/TrainingFighter";
  static constexpr const char* kDummyTemplate = "Prefab/Training/TrainingDummy";

  EffectsFixture();

  // A fighter from a training template, on a side ("Player" or "Enemy"), at a place, facing
  // +z turned by yaw degrees. It never attacks unless attackInterval is given, and shows no bar.
  TrainingFighter* Fighter(const char* templatePath, const std::string& name, const std::string& tag,
                           const qf::Vec3& position, float yaw = 0.0f, float attackInterval = 0.0f);
  // A fighter that stands still and takes hits (a dummy on the given side) with lots of life.
  TrainingFighter* Target(const std::string& name, const std::string& tag, const qf::Vec3& position,
                          float hp = 1000.0f);

  const EffectAttackData& Record(int index) const;
  // Log lines that contain the text.
  size_t LinesContaining(std::string_view text) const;

  qf::GameObject* floor = nullptr;
};

}  // namespace game::test
