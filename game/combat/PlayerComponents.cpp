/*
 * Makes the player's components creatable by name, binds the clip operations to member calls and
 * then runs the state behaviours' own registration.
 */
#include "game/combat/PlayerComponents.h"

#include "engine/resources/ComponentRegistry.h"
#include "game/combat/FighterFigure.h"
#include "game/combat/PlayerO.h"
#include "game/combat/PlayerStateBehaviours.h"

namespace game {

void RegisterPlayerComponents(qf::ComponentRegistry& registry) {
  registry.Register<PlayerO>("PlayerO");
  registry.Register<FighterFigure>("FighterFigure");

  using Args = qf::OperationArgs;
  // The string is the name clips use, so it must stay as it is when the method is renamed.
  registry.RegisterOperation<PlayerO>("OpenAttackSite", [](PlayerO& p, const Args& e) { p.OpenAttackSite(e); });
  registry.RegisterOperation<PlayerO>("CloseAttackSite", [](PlayerO& p, const Args& e) { p.CloseAttackSite(e); });
  registry.RegisterOperation<PlayerC>("CreateEffectAttack", [](PlayerC& p, const Args& e) { p.CreateEffectAttack(e); });
  RegisterPlayerStateBehaviours();
}

}  // namespace game
