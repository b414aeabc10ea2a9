// The shipped effect and training data: every template instantiates with its parts, and every
// clip of the training controllers exists and calls only operations that fighters have.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/StateMachineBehaviour.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/ResourceStore.h"
#include "engine/resources/Template.h"
#include "game/combat/Arrow.h"
#include "game/combat/CirculaFlameEffectAttack.h"
#include "game/combat/StraightFlightEffectAttack.h"
#include "game/combat/TorchEffectAttack.h"
#include "game/core/PathData.h"
#include "tests/game_effects/EffectsFixture.h"

namespace game::test {
namespace {

// Adds nothing of its own, but the base constructor matters: templates and operation names can be
// resolved only after its registration.
class TrainingDataTest : public EffectsFixture {};

// Pairs a template with a check for the component that makes it useful. A plain function pointer
// suffices, as each instance of Has captures nothing.
struct TemplateCase {
  std::string path;
  bool (*hasPart)(qf::GameObject&);
};

template <class T>
bool Has(qf::GameObject& g) {
  return g.GetComponent<T>() != nullptr;
}

// Instantiates each template alone in the scene, and treats a logged warning as a failure, so that
// a template which loads only in part is noticed.
TEST_F(TrainingDataTest, EveryEffectAndTrainingTemplateInstantiatesWithItsParts) {
  // The pot at index 2 is asked only for a collider, because its TorchEffectAttack is added when
  // it is thrown.
  const std::vector<TemplateCase> cases = {
      {PathData::EffectAttackArr[0], &Has<StraightFlightEffectAttack>},
      {PathData::EffectAttackArr[1], &Has<TorchEffectAttack>},
      {PathData::EffectAttackArr[2], &Has<qf::Collider>},
      {PathData::EffectAttackArr[3], &Has<CirculaFlameEffectAttack>},
      {PathData::EffectAttackArr[5], &Has<Arrow>},
      {PathData::FlameEffect, &Has<qf::ParticleEmitter>},
      {kFighterTemplate, &Has<TrainingFighter>},
      {kDummyTemplate, &Has<TrainingFighter>},
  };
  for (const TemplateCase& c : cases) {
    SCOPED_TRACE(c.path);
    // Despite its name this is the number of log lines so far. The loop below starts there, so
    // warnings from earlier cases are not reported again.
    const size_t warnings = logs.lines().size();
    qf::GameObject* object = qf::Instantiate(c.path);
    ASSERT_NE(object, nullptr);
    EXPECT_TRUE(c.hasPart(*object));
    for (size_t i = warnings; i < logs.lines().size(); ++i)
      EXPECT_NE(logs.lines()[i].level, qf::LogLevel::Warning) << logs.lines()[i].text;
    // Templates without an effect, such as the fighters, skip this part. An effect's collider must
    // be a trigger, which reports overlaps without pushing bodies apart.
    if (object->GetComponent<EffectAttack>()) {
      auto* collider = object->GetComponent<qf::Collider>();
      ASSERT_NE(collider, nullptr) << "an effect damages through its own collider";
      EXPECT_TRUE(collider->isTrigger);
    }
    // Removed at once, so the next template does not start up beside this one.
    scene().DestroyImmediate(object);
  }
}

// The order of the pot's children is part of the data's contract: the flame is reached as child 0,
// not by name, so a new child placed before it would be taken for the flame.
TEST_F(TrainingDataTest, AKerosenePotsFirstChildIsItsFlameUnlitUntilTheTorchManLightsIt) {
  qf::GameObject* pot = qf::Instantiate(PathData::EffectAttackArr[2]);
  ASSERT_NE(pot, nullptr);
  ASSERT_GE(pot->transform().childCount(), 1);
  qf::GameObject* flame = pot->transform().GetChild(0)->gameObject();
  EXPECT_FALSE(flame->activeSelf());
  EXPECT_NE(flame->GetComponent<qf::ParticleEmitter>(), nullptr);
  EXPECT_EQ(pot->GetComponent<TorchEffectAttack>(), nullptr) << "it becomes a thrown effect only when thrown";
}

// Follows the names stored in the data, from controller to state to clip to event, and looks up
// each one. A misspelt name is thus found here and not when a fighter first plays the clip.
TEST_F(TrainingDataTest, ControllersNameOnlyExistingClipsBehavioursAndOperations) {
  const qf::ComponentRegistry& registry = qf::ComponentRegistry::Instance();
  for (const char* path : {"Animation/Training/TrainingFighter", "Animation/Training/TrainingDummy"}) {
    SCOPED_TRACE(path);
    ASSERT_NE(qf::AnimatorController::Load(path), nullptr);
    // The controller is read a second time as raw JSON, because the check needs the names as
    // written, while Load above shows only that the file is accepted.
    const auto controller = qf::ResourceStore::Instance().LoadJson(path);
    ASSERT_TRUE(controller.has_value());
    int states = 0;
    for (const auto& layer : controller->at("layers")) {
      for (const auto& state : layer.at("states")) {
        ++states;
        // A required key: at() throws when it is missing and so fails the test. Events and
        // behaviours are optional and fall back to an empty array through value().
        const std::string clipPath = state.at("clip").get<std::string>();
        SCOPED_TRACE(clipPath);
        EXPECT_NE(qf::AnimationClipLibrary::Instance().Load(clipPath), nullptr);
        const auto clip = qf::ResourceStore::Instance().LoadJson(clipPath);
        ASSERT_TRUE(clip.has_value());
        for (const auto& event : clip->value("events", nlohmann::json::array()))
          EXPECT_TRUE(registry.HasOperation(event.at("function").get<std::string>())) << event.dump();
        for (const auto& behaviour : state.value("behaviours", nlohmann::json::array()))
          EXPECT_TRUE(qf::StateMachineBehaviourRegistry::Instance().Has(behaviour.at("class").get<std::string>()));
      }
    }
    // Guards against an empty pass, since a controller without states would run none of the checks
    // above.
    EXPECT_GE(states, 3);
  }
}

}  // namespace
}  // namespace game::test
