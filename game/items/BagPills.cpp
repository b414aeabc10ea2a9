/*
 * Gives the player the pill's energy first, then lists the prop and ends it within the same call.
 */
#include "game/items/BagPills.h"

#include "game/combat/PlayerC.h"

namespace game {

void NingQiWan::Init() {
  Prop::Init();
  OnEnd();
}

void NingQiWan::Init(PlayerC& player) {
  player.GetZhenQi(kZhenQi);
  Init();
}

}  // namespace game
