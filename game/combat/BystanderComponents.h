#pragma once
// Registers the component types of the neutral characters and friendly fighters (NeutralityO,
// Girl, GirlFather, FriendO, Villager).

namespace qf {
class ComponentRegistry;
}

namespace game {

void RegisterBystanderComponents(qf::ComponentRegistry& registry);

}  // namespace game
