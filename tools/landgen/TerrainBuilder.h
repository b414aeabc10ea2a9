#pragma once
// The object templates of a land, built from its layout and style so that what the player sees
// stands where the game's grid says it does:
//  - "Prefab/Terrain/Terrain<id>": the ground (a plane in the land's colour with patches), what
//    grows on open cells, the hills or mountains beyond the grid, the land's air (Atmosphere), and
//    a ground trigger over the grid tagged "Ground" by the game (torches burn out on it);
//  - "Prefab/Terrain/TerrainBuding/TerrainMap<id>": what stands on the cells, in grid coordinates
//    (cell (c, r) at (c * 15, 0, -r * 15)): rocks, cliffs, groves, water, bridges, city walls,
//    gates, houses, ruins, roads, paving, plazas and treasury plinths. Wall cells are filled to
//    their edges, because the level puts an invisible box of the whole cell there.
// Neither has colliders of its own but the trigger: the level's obstacle boxes and floor do that.
// Also the treasury building "Prefab/Treasury" (door as child 0, eight chests with trigger
// colliders and a TreasureBox as children 1 to 8, then its walls with solid colliders; the
// building itself carries its Treasury), for every land.

#include <nlohmann/json.hpp>

#include "tools/landgen/LandLayout.h"

namespace qf::landgen {

nlohmann::ordered_json TerrainTemplate(const Land& land);
nlohmann::ordered_json TerrainMapTemplate(const Land& land);
nlohmann::ordered_json TreasuryTemplate();

}  // namespace qf::landgen
