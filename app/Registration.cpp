/*
 * Fills the process-wide registries through which data refers to code by name.
 * RegisterAllComponents is the one entry point, and RegisterEverything behind it calls each module
 * in turn: engine components first, then the game's components, events, state behaviours,
 * behaviour tree tasks and prop classes. Anything that looks up a registered name has to run after
 * it.
 */
#include "app/Registration.h"

#include "engine/anim/AnimRegistration.h"
#include "engine/audio/AudioComponents.h"
#include "engine/bt/BtRegistration.h"
#include "engine/nav/NavComponents.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/render/RenderComponents.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/ui/UiComponents.h"
#include "game/ai/BehaviorTreeTasks.h"
#include "game/ai/EnemyStateBehaviours.h"
#include "game/combat/BystanderComponents.h"
#include "game/combat/CombatComponents.h"
#include "game/combat/EffectComponents.h"
#include "game/combat/EnemyComponents.h"
#include "game/combat/PlayerComponents.h"
#include "game/core/CoreComponents.h"
#include "game/core/GameLayers.h"
#include "game/core/PropClassRegistry.h"
#include "game/events/FightEventRegistration.h"
#include "game/events/GameEventRegistry.h"
#include "game/events/RescueEvents.h"
#include "game/events/ShopEvents.h"
#include "game/hud/HudComponents.h"
#include "game/items/PropRegistration.h"
#include "game/overlay/OverlayComponents.h"
#include "game/ui/UiWindowComponents.h"

namespace app {

namespace {

// A new module's registration call belongs in this list. Components, game events and prop classes
// each go to a registry of their own, which is passed in; the state behaviours and tree tasks take
// no registry argument.
void RegisterEverything() {
  game::NameGameLayers();
  qf::ComponentRegistry& registry = qf::ComponentRegistry::Instance();
  qf::RegisterPhysicsComponents(registry);
  qf::RegisterNavComponents(registry);
  qf::RegisterAnimComponents(registry);
  qf::RegisterBtComponents(registry);
  qf::RegisterAudioComponents(registry);
  qf::RegisterRenderComponents(registry);
  qf::RegisterUiComponents(registry);
  game::RegisterCoreComponents(registry);
  game::RegisterOverlayComponents(registry);
  game::RegisterHudComponents(registry);
  game::RegisterUiWindowComponents(registry);
  game::RegisterCombatComponents(registry);
  game::RegisterEffectComponents(registry);
  game::RegisterEnemyComponents(registry);
  game::RegisterBystanderComponents(registry);
  game::RegisterPlayerComponents(registry);
  game::RegisterTreasuryComponents(registry);
  game::RegisterFightEvents(game::GameEventRegistry::Instance());
  game::RegisterEnemyStateBehaviours();
  game::RegisterBehaviorTreeTasks();
  game::RegisterPropClasses(game::PropClassRegistry::Instance());
  game::RegisterShopEvents(game::GameEventRegistry::Instance());
  game::RegisterRescueEvents(game::GameEventRegistry::Instance());
}

}  // namespace

// A function-local static is initialised by the first call alone, even when several threads arrive
// together, and the comma expression runs the registration as part of that initialisation.
void RegisterAllComponents() {
  // The registries live for the process and some refuse a second class for one name, so that two
  // modules cannot claim it; every caller after the first finds them filled.
  static const bool registered = (RegisterEverything(), true);
  (void)registered;
}

}  // namespace app
