#pragma once

namespace qf {
class ComponentRegistry;
}

namespace game {

// The player: "PlayerO", "FighterFigure", the operations its clips call by name
// (OpenAttackSite, CloseAttackSite, CreateEffectAttack) and its sixteen animation-state
// behaviours. RegisterCombatComponents must run as well (the shared clip operations).
void RegisterPlayerComponents(qf::ComponentRegistry& registry);

}  // namespace game
