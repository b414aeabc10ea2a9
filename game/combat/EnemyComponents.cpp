#include "game/combat/EnemyComponents.h"

#include "engine/resources/ComponentRegistry.h"
#include "game/combat/EnemyC.h"
#include "game/combat/EnemyNavTarget.h"
#include "game/combat/EnemyO.h"
#include "game/combat/EnemyRangeDetection.h"

namespace game {

void RegisterEnemyComponents(qf::ComponentRegistry& registry) {
  registry.Register<EnemyO>("EnemyO");
  registry.Register<EnemyNavTarget>("EnemyNavTarget");
  registry.Register<EnemyRangeDetection>("EnemyRangeDetection");

  using Args = qf::OperationArgs;
  // Animation events of enemy clips; each goes through the virtual member.
  registry.RegisterOperation<EnemyC>("SprintAttack",
                                     [](EnemyC& c, const Args& e) { c.SprintAttack(e.floatParameter); });
  registry.RegisterOperation<EnemyC>("RecoverBalance", [](EnemyC& c, const Args&) { c.RecoverBalance(); });
  registry.RegisterOperation<EnemyO>("OpenAttackSite", [](EnemyO& c, const Args& e) { c.OpenAttackSite(e); });
  registry.RegisterOperation<EnemyO>("CloseAttackSite", [](EnemyO& c, const Args& e) { c.CloseAttackSite(e); });
  registry.RegisterOperation<EnemyC>("SpecialTip", [](EnemyC& c, const Args& e) { c.SpecialTip(e.stringParameter); });
}

}  // namespace game
