#pragma once
// The classes of the fight events and the treasury raid, and the treasury's components.

namespace qf {
class ComponentRegistry;
}

namespace game {

class GameEventRegistry;

// ShanZeiElite, FightOvermatch, ChasePlayer, protectVillage and DespoiTtreasury; a kind that has a
// class already keeps it.
void RegisterFightEvents(GameEventRegistry& registry);
// Treasury and TreasureBox.
void RegisterTreasuryComponents(qf::ComponentRegistry& registry);

}  // namespace game
