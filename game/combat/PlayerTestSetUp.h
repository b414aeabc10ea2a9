#pragma once
// The set-up of the hand-placed player of a test level, which the game manager asks of this module.

namespace game {

class Providers;

// Installs the TestPlayerSetUp provider: the player becomes GM.playerO with hit points and balance
// 10000, weapon 13 and attack 200 (plus the weapon), knows the enemies of the scene, and the test
// battle HUD opens.
void InstallPlayerTestSetUp(Providers& providers);

}  // namespace game
