#pragma once
// Registers the five rescue events (SaveDog, SaveDoctor, SaveGirlEvent, SaveMerchant,
// SaveCharacterEvent) with the registry, so their kinds can be drawn for a level bar. Registering
// again replaces the classes, so the game's registration may run more than once in a process.

namespace game {

class GameEventRegistry;

void RegisterRescueEvents(GameEventRegistry& registry);

}  // namespace game
