/*
 * Passes a named moment of the game on to every registered StateCheckpoints provider in turn.
 */
#include "game/core/StateCheckpoints.h"

#include "game/core/GM.h"

namespace game {

void AnnounceStateCheckpoint(GM& gm, std::string_view moment) {
  for (StateCheckpoints* checkpoints : gm.providers.All<StateCheckpoints>()) checkpoints->OnStateCheckpoint(gm, moment);
}

}  // namespace game
