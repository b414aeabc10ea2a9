#pragma once
// The kind of a level: ordinary, the level that founds the player's state, or an occupation battle
// that conquers or defends a land. Stored as its integer value.

namespace game {

enum class LevelType {
  normal = 0,      // an ordinary level
  foundState = 1,  // the player founds his state by saving a village
  occupy = 2,      // conquering a land not yet held
  guard = 3,       // defending a held land
};

}  // namespace game
