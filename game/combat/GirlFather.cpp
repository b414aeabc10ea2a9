/*
 * Signals a rescue to the behaviour tree as an event.
 */
#include "game/combat/GirlFather.h"

#include "engine/bt/BehaviorTree.h"

namespace game {

void GirlFather::OnSaved() {
  if (qf::BehaviorTree* tree = TreeFor("GirlFather.OnSaved")) tree->SendEvent(kSavedEvent);
}

}  // namespace game
