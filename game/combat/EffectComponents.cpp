/*
 * Binds names to the effect and training classes: the components go into the registry passed in,
 * the animation-state behaviour into a shared one reached through Instance.
 */
#include "game/combat/EffectComponents.h"

#include "engine/anim/StateMachineBehaviour.h"
#include "engine/resources/ComponentRegistry.h"
#include "game/combat/Arrow.h"
#include "game/combat/CirculaFlameEffectAttack.h"
#include "game/combat/StraightFlightEffectAttack.h"
#include "game/combat/TorchEffectAttack.h"
#include "game/combat/TrainingFighter.h"
#include "game/combat/TrainingFighterPose.h"
#include "game/combat/TrainingFighterStates.h"

namespace game {

void RegisterEffectComponents(qf::ComponentRegistry& registry) {
  registry.Register<StraightFlightEffectAttack>("StraightFlightEffectAttack");
  registry.Register<Arrow>("Arrow");
  registry.Register<TorchEffectAttack>("TorchEffectAttack");
  registry.Register<CirculaFlameEffectAttack>("CirculaFlameEffectAttack");
  registry.Register<TrainingFighter>("TrainingFighter");
  registry.Register<TrainingFighterPose>("TrainingFighterPose");
  // The key comes from the behaviour class's own constant, so renaming it there changes the
  // registered name too; the component names above are literals and must be kept in step by hand.
  qf::StateMachineBehaviourRegistry::Instance().Register<TrainingStateBehaviour>(TrainingStateBehaviour::kClassName);
}

}  // namespace game
