/*
 * Fills the given registry with six component types, each under a string equal to its class name,
 * so that a single call enters them all and the function keeps no state of its own.
 */
#include "game/combat/BystanderComponents.h"

#include "engine/resources/ComponentRegistry.h"
#include "game/combat/DogFigure.h"
#include "game/combat/FriendO.h"
#include "game/combat/Girl.h"
#include "game/combat/GirlFather.h"
#include "game/combat/NeutralityO.h"
#include "game/combat/Villager.h"

namespace game {

void RegisterBystanderComponents(qf::ComponentRegistry& registry) {
  registry.Register<NeutralityO>("NeutralityO");
  registry.Register<Girl>("Girl");
  registry.Register<GirlFather>("GirlFather");
  registry.Register<FriendO>("FriendO");
  registry.Register<Villager>("Villager");
  registry.Register<DogFigure>("DogFigure");
}

}  // namespace game
