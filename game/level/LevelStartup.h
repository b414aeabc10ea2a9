#pragma once
// The start of a level, from the prepare window's start button or a direct start (a developer's
// `--level`, the driver's `level`): the props chosen for the level are put into effect
// (GM.UseProp), the level of GM.mapData is populated (GM.CreateLevelCharacterIData), its terrain,
// obstacle boxes and navigation mesh are built (GM.CreateMapCollider) and its characters created
// (LoadGame, which opens the battle HUD and announces LoadGameFinish), in that order.

#include <optional>
#include <vector>

#include "game/world/GameEventKind.h"
#include "game/world/LevelType.h"

namespace game {

class GM;

// `chosenPropIds`: the props chosen in the prepare window, in the order chosen; none when its prop
// panel was never opened (then no prop is used at all). Throws std::logic_error when no game is
// running or no land is chosen.
void StartLevel(GM& gm, const std::optional<std::vector<int>>& chosenPropIds);

// What a direct start sets up, as taking a level bar would.
struct DirectLevel {
  int land = 0;  // 0 to 9
  // The wins of the new game's profile; the saved profile keeps its own when none is given.
  std::optional<int> wins;
  // Continue the saved profile (as the title's load button does) instead of a new one.
  bool loadSavedProfile = false;
  // The level's in-level events, made from their classes in this order as a taken level bar makes
  // them (each with its award); none for a level without events.
  std::vector<GameEventKind> events = {};
  // The kind of level, as the bar that leads to it sets it (the founding level: foundState).
  LevelType levelType = LevelType::normal;
};

// Starts a level of the land without the windows that lead there: a level still being played is
// cleaned up and a running game ended (without saving), every window closes, a game begins (a new
// profile, or the saved one, whose file is then deleted as loading it from the title does), the
// level is one of that land of the kind and with the in-level events asked for, and StartLevel runs
// without props. Throws std::invalid_argument for a land outside 0 to 9, for negative wins and for
// an event kind without a class of its own (none, GetProp, a kind no class is registered for),
// std::runtime_error when the saved profile is asked for and there is none.
void StartLevelDirectly(GM& gm, const DirectLevel& level);

}  // namespace game
