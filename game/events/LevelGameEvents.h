#pragma once
// The in-level events of the level bar the player takes: the bar's kinds become events, each made
// from its class, given its award and initialised, in the bar's order. A GetProp becomes an event
// of a kind drawn from what the bar has left (a carrier) that pays the prop, the carrier's hit
// points for a prop and no merit.

#include <memory>
#include <optional>
#include <vector>

#include "game/world/AwardData.h"
#include "game/world/GameEventKind.h"

namespace game {

class GameEvent;
class GameEventRegistry;

// `residue` is the bar's residue; the draw of a carrier takes from it. A kind without a class, or
// a GetProp when no carrier is left, is reported in the log and makes no event.
std::vector<std::shared_ptr<GameEvent>> CreateGameEvents(const GameEventRegistry& registry,
                                                         const std::vector<GameEventKind>& kinds,
                                                         std::vector<GameEventKind>& residue,
                                                         const std::optional<AwardInfo>& prop);

}  // namespace game
