/*
 * Ties each core component class to the name the registry knows it by; a new core component needs
 * its line here.
 */
#include "game/core/CoreComponents.h"

#include "engine/resources/ComponentRegistry.h"
#include "game/core/GM.h"
#include "game/core/Launcher.h"
#include "game/core/LifebarManager.h"

namespace game {

void RegisterCoreComponents(qf::ComponentRegistry& registry) {
  registry.Register<Launcher>("Launcher");
  registry.Register<GM>("GM");
  registry.Register<LifebarManager>("LifebarManager");
}

}  // namespace game
