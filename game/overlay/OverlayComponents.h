#pragma once

namespace qf {
class ComponentRegistry;
}

namespace game {

// The floating widgets: Lifebar, HurtValueText, SpecialAttackTip.
void RegisterOverlayComponents(qf::ComponentRegistry& registry);

}  // namespace game
