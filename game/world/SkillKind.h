#pragma once
// How a skill is used: always on, on a counter, on seeing through a special attack, or on the
// player's own button (the battle HUD shows a button only for initiative skills).

namespace game {

enum class SkillKind {
  passive = 0,
  counterattack = 1,
  detectattack = 2,
  initiative = 3,
};

}  // namespace game
