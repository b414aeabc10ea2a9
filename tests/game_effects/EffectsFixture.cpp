/*
 * Builds a headless world that effect tests can run in and hands them fighters and records.
 * Component types are registered before anything else, because templates are instantiated from
 * them. The constructor then sets the screen size, builds the interface roots, loads the effect
 * records into the shared GM and lays the floor. Tests afterwards place fighters through Fighter
 * or Target, take attack data from Record and count what was logged with LinesContaining.
 */
#include "tests/game_effects/EffectsFixture.h"

#include <algorithm>

#include "engine/anim/AnimRegistration.h"
#include "engine/audio/AudioComponents.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/physics/Shapes.h"
#include "engine/render/RenderComponents.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Template.h"
#include "engine/ui/UiComponents.h"
#include "engine/ui/UiSystem.h"
#include "game/combat/CombatComponents.h"
#include "game/combat/EffectComponents.h"
#include "game/core/CoreComponents.h"
#include "game/core/GM.h"
#include "game/core/PathData.h"
#include "game/core/StaticVariable.h"
#include "game/hud/HudComponents.h"
#include "game/overlay/OverlayComponents.h"
#include "game/ui/UiRoot.h"
#include "game/ui/UiWindowComponents.h"

namespace game::test {

void RegisterTestComponents() {
  qf::ComponentRegistry& registry = qf::ComponentRegistry::Instance();
  qf::RegisterPhysicsComponents(registry);
  qf::RegisterAnimComponents(registry);
  qf::RegisterRenderComponents(registry);
  qf::RegisterUiComponents(registry);
  qf::RegisterAudioComponents(registry);
  RegisterCoreComponents(registry);
  RegisterOverlayComponents(registry);
  RegisterHudComponents(registry);
  RegisterUiWindowComponents(registry);
  RegisterCombatComponents(registry);
  RegisterEffectComponents(registry);
}

EffectsFixture::EffectsFixture() {
  RegisterTestComponents();
  engine.Service<qf::UiSystem>().SetScreenSize(qf::Vec2(1920.0f, 1080.0f));
  BuildUiRoot(scene());
  // The list lives in the GM singleton, so a reference obtained from Record holds only until the
  // list is assigned again, as the next fixture does here.
  GM::Instance()->effectAttackDataList =
      GMStorage::ResourcesJsonToObj<std::vector<EffectAttackData>>(PathData::EffectAttackDataPath);

  floor = scene().CreateObject("Floor");
  floor->tag = std::string(StaticVariable::groundTag);
  auto* ground = floor->AddComponent<qf::BoxCollider>();
  ground->size = qf::Vec3(60.0f, 1.0f, 60.0f);
  // The box is 1 high and centred at -0.5, so its top lies at y = 0, and it reaches 30 units from
  // the origin along x and z.
  ground->center = qf::Vec3(0.0f, -0.5f, 0.0f);
}

TrainingFighter* EffectsFixture::Fighter(const char* templatePath, const std::string& name, const std::string& tag,
                                         const qf::Vec3& position, float yaw, float attackInterval) {
  qf::GameObject* object = qf::Instantiate(templatePath);
  // EXPECT with a null return stands in for ASSERT, which cannot be used in a function that
  // returns a value. Callers therefore get nullptr after a recorded failure.
  EXPECT_NE(object, nullptr) << templatePath;
  if (!object) return nullptr;
  object->name = name;
  object->tag = tag;
  object->transform().SetPosition(position);
  object->transform().SetEulerAngles(qf::Vec3(0.0f, yaw, 0.0f));
  auto* fighter = object->GetComponent<TrainingFighter>();
  EXPECT_NE(fighter, nullptr) << templatePath;
  if (!fighter) return nullptr;
  fighter->attackInterval = attackInterval;
  fighter->showLifebar = false;
  return fighter;
}

TrainingFighter* EffectsFixture::Target(const std::string& name, const std::string& tag, const qf::Vec3& position,
                                        float hp) {
  TrainingFighter* target = Fighter(kDummyTemplate, name, tag, position);
  if (target) target->HP = hp;
  return target;
}

const EffectAttackData& EffectsFixture::Record(int index) const {
  // A negative index becomes a huge size_t, so at() throws std::out_of_range for it just as for
  // one past the end.
  return GM::Instance()->effectAttackDataList.at(static_cast<size_t>(index));
}

size_t EffectsFixture::LinesContaining(std::string_view text) const {
  const auto& all = logs.lines();
  return static_cast<size_t>(std::count_if(
      all.begin(), all.end(), [&](const qf::LogLine& l) { return l.text.find(text) != std::string::npos; }));
}

}  // namespace game::test
