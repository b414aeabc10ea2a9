#pragma once
// Registers the effect attacks and the training ground with the registries (called once at
// start-up, after the combat core): the component types "StraightFlightEffectAttack", "Arrow",
// "TorchEffectAttack", "CirculaFlameEffectAttack", "TrainingFighter" and "TrainingFighterPose",
// and the animation-state behaviour "TrainingState".

namespace qf {
class ComponentRegistry;
}

namespace game {

void RegisterEffectComponents(qf::ComponentRegistry& registry);

}  // namespace game
