/*
 * Fills the registry with the combat component types and with named operations on Character. Each
 * operation is a small adapter that takes the one event parameter its member needs, or none, and
 * forwards it, so the parameter a clip must fill in is decided here.
 */
#include "game/combat/CombatComponents.h"

#include "engine/resources/ComponentRegistry.h"
#include "game/combat/AttackSite.h"
#include "game/combat/Character.h"
#include "game/combat/Weapon.h"

namespace game {

void RegisterCombatComponents(qf::ComponentRegistry& registry) {
  // The strings are lookup keys: renaming one cuts off the data that refers to it, even though the
  // code still compiles.
  registry.Register<Weapon>("Weapon");
  registry.Register<AttackSite>("AttackSite");

  using Args = qf::OperationArgs;
  // The operations attack clips call by name; each goes through the virtual member.
  registry.RegisterOperation<Character>("DamageDetermineSwitch",
                                        [](Character& c, const Args& e) { c.DamageDetermineSwitch(e); });
  // The float is the lunge's distance along the fighter's forward axis.
  registry.RegisterOperation<Character>("StartAttack",
                                        [](Character& c, const Args& e) { c.StartAttack(e.floatParameter); });
  // The string carries speed, duration and an optional direction; without the first two no burst
  // starts.
  registry.RegisterOperation<Character>("AnimationMove",
                                        [](Character& c, const Args& e) { c.AnimationMove(e.stringParameter); });
  // Returns at once; a detached routine restores the animation speed later.
  registry.RegisterOperation<Character>("FreezeAnimation", [](Character& c, const Args&) { c.FreezeAnimation(); });
  registry.RegisterOperation<Character>("OpenBati", [](Character& c, const Args&) { c.OpenBati(); });
  registry.RegisterOperation<Character>("CloseBati", [](Character& c, const Args&) { c.CloseBati(); });
  registry.RegisterOperation<Character>("OnFlick", [](Character& c, const Args&) { c.OnFlick(); });
  registry.RegisterOperation<Character>("HurtResistance", [](Character& c, const Args&) { c.HurtResistance(); });
  registry.RegisterOperation<Character>(
      "ChangeRigidbodyIsKinematic", [](Character& c, const Args& e) { c.ChangeRigidbodyIsKinematic(e.intParameter); });
  registry.RegisterOperation<Character>("FallGround", [](Character& c, const Args&) { c.FallGround(); });
  registry.RegisterOperation<Character>("SpasticityEnd",
                                        [](Character& c, const Args& e) { c.SpasticityEnd(e.intParameter); });
  registry.RegisterOperation<Character>("Charge", [](Character& c, const Args& e) { c.Charge(e.intParameter); });
}

}  // namespace game
