#pragma once
// Awards that bind no prop action and keep no books of deaths: what a game needs to begin, for the
// tests of the game manager that do not look at awards (the level module's own are tested in
// tests/game_level).

#include <functional>

#include "game/core/LevelAwards.h"

namespace game::test {

struct NoAwards : LevelAwards {
  int kills = 0;  // deaths handed on
  void OnKill(GM&, Character*) override { ++kills; }
  std::function<void(int)> PropAction(const PropData&) override { return {}; }
};

}  // namespace game::test
