#pragma once
// Registers the component types of the neutral characters and friendly fighters (NeutralityO,
// Girl, GirlFather, FriendO, Villager) and the dog's figure (DogFigure).

namespace qf {
class ComponentRegistry;
}

namespace game {

void RegisterBystanderComponents(qf::ComponentRegistry& registry);

}  // namespace game
