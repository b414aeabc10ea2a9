#pragma once
// The set-up of hand-placed enemies in test mode, which the game manager asks of this module.

namespace game {

class Providers;

// Installs the TestEnemySetUp provider: a hand-placed enemy takes the player as its opponent,
// picks its nearest one, and a boss ("Boss1" ...) gets its decision weights.
void InstallEnemyTestSetUp(Providers& providers);

}  // namespace game
