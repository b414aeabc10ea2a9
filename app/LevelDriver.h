#pragma once
// The driver's requests about levels (docs/driver.md), for tests and tools of the game scene:
//   level LAND [WINS] [TYPE] [EVENT ...]
//                       starts a level of the land directly (game::StartLevelDirectly): a new game
//                       with WINS wins (0 by default), no windows before it; TYPE is the kind of
//                       level (normal, foundState, occupy, guard; normal by default) and each EVENT
//                       an in-level event kind by name (ShanZeiElite, DespoiTtreasury ...)
//   warp ID|PATH [DISTANCE [front]]
//                       a test tool: the player stands DISTANCE units (3) from a character or an
//                       object, on the side he comes from (or in front of it), facing it
//   characters          the level's characters (id, name, camp, kind, team, hit points, state,
//                       position) and its books (merit, kills, bosses left, the items it gave)
//   hit ID              a test tool: the player's sword energy (effect 0) released onto the
//                       character with that id, which takes it through its own hit resolution
//                       like any other effect hit; the reply says what it did

#include "engine/driver/DriverHooks.h"

namespace qf {
class Engine;
}

namespace app {

void AddLevelRequests(qf::DriverHooks& hooks, qf::Engine& engine);

}  // namespace app
