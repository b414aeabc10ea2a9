#pragma once
// The game manager's slots the enemy characters fill.

namespace game {

struct GMSeams;

// Fills setUpTestEnemy: a hand-placed enemy of a test level takes the player as its opponent.
void InstallEnemySeams(GMSeams& seams);

}  // namespace game
