/*
 * Enters the three floating widget classes in the component registry, each under a string equal to
 * its class name.
 */
#include "game/overlay/OverlayComponents.h"

#include "engine/resources/ComponentRegistry.h"
#include "game/overlay/HurtValueText.h"
#include "game/overlay/Lifebar.h"
#include "game/overlay/SpecialAttackTip.h"

namespace game {

void RegisterOverlayComponents(qf::ComponentRegistry& registry) {
  registry.Register<HurtValueText>("HurtValueText");
  registry.Register<Lifebar>("Lifebar");
  registry.Register<SpecialAttackTip>("SpecialAttackTip");
}

}  // namespace game
