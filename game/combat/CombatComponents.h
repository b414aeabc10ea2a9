#pragma once
// Registers the combat core with the registry (called once at start-up): the component types
// "Weapon" and "AttackSite", and the operations that animation clips call by name on every
// Character (DamageDetermineSwitch, StartAttack, AnimationMove, FreezeAnimation, OpenBati,
// CloseBati, OnFlick, HurtResistance, ChangeRigidbodyIsKinematic, FallGround, SpasticityEnd,
// Charge). The operations call the virtual members, so subclasses' overrides run.

namespace qf {
class ComponentRegistry;
}

namespace game {

void RegisterCombatComponents(qf::ComponentRegistry& registry);

}  // namespace game
