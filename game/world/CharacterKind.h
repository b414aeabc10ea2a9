#pragma once
// What a fighter is in its team (level records and enemies): an ordinary member, a boss, a named
// hero leading an elite team, an elite member or a team's captain. Stored as its integer value.

namespace game {

enum class CharacterKind {
  normal = 0,
  boss = 1,
  character = 2,
  elite = 3,
  captain = 4,
};

}  // namespace game
