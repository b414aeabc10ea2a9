/*
 * Makes enemy classes and their methods reachable by name. Components are registered first, then
 * the operations, each a small lambda that takes from the event's arguments only what its method
 * needs. EnemyC appears only as the owner of shared operations; it is not registered as a
 * component itself.
 */
#include "game/combat/EnemyComponents.h"

#include "engine/resources/ComponentRegistry.h"
#include "game/combat/EnemyArcher.h"
#include "game/combat/EnemyC.h"
#include "game/combat/EnemyNavTarget.h"
#include "game/combat/EnemyO.h"
#include "game/combat/EnemyRangeDetection.h"
#include "game/combat/EnemyTorchMan.h"

namespace game {

void RegisterEnemyComponents(qf::ComponentRegistry& registry) {
  registry.Register<EnemyO>("EnemyO");
  registry.Register<EnemyNavTarget>("EnemyNavTarget");
  registry.Register<EnemyRangeDetection>("EnemyRangeDetection");
  registry.Register<EnemyArcher>("EnemyArcher");
  registry.Register<EnemyTorchMan>("EnemyTorchMan");

  using Args = qf::OperationArgs;
  // Animation events of enemy clips; each goes through the virtual member.
  registry.RegisterOperation<EnemyC>("SprintAttack",
                                     [](EnemyC& c, const Args& e) { c.SprintAttack(e.floatParameter); });
  // The arguments are dropped because the amount follows from the enemy's own state.
  registry.RegisterOperation<EnemyC>("RecoverBalance", [](EnemyC& c, const Args&) { c.RecoverBalance(); });
  // The attack-site operations receive the whole argument record, not one field, so the methods
  // choose what to read.
  registry.RegisterOperation<EnemyO>("OpenAttackSite", [](EnemyO& c, const Args& e) { c.OpenAttackSite(e); });
  registry.RegisterOperation<EnemyO>("CloseAttackSite", [](EnemyO& c, const Args& e) { c.CloseAttackSite(e); });
  registry.RegisterOperation<EnemyC>("SpecialTip", [](EnemyC& c, const Args& e) { c.SpecialTip(e.stringParameter); });
  // The ranged enemies' draws, shots and throws.
  registry.RegisterOperation<EnemyArcher>("OnPrePareShoot",
                                          [](EnemyArcher& c, const Args& e) { c.OnPrePareShoot(e.intParameter); });
  registry.RegisterOperation<EnemyArcher>("OnShoot", [](EnemyArcher& c, const Args& e) { c.OnShoot(e.intParameter); });
  // Unlike the other two torch man operations, which get just the integer, the throw takes the
  // full record.
  registry.RegisterOperation<EnemyTorchMan>("OnThrow", [](EnemyTorchMan& c, const Args& e) { c.OnThrow(e); });
  registry.RegisterOperation<EnemyTorchMan>(
      "CreateKerosenePot", [](EnemyTorchMan& c, const Args& e) { c.CreateKerosenePot(e.intParameter); });
  // Operations are found by this string, so its spelling must match the name used in the clips
  // exactly; correcting it on one side alone would break the link.
  registry.RegisterOperation<EnemyTorchMan>(
      "OpeneKerosenePotFlame", [](EnemyTorchMan& c, const Args& e) { c.OpeneKerosenePotFlame(e.intParameter); });
}

}  // namespace game
