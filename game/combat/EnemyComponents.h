#pragma once
// Registers the enemy components and the operations enemy clips and states call by name.

namespace qf {
class ComponentRegistry;
}

namespace game {

void RegisterEnemyComponents(qf::ComponentRegistry& registry);

}  // namespace game
