/*
 * Gives states printable names and reads them from JSON leniently: input that matches no state
 * becomes none instead of an error, so callers cannot tell a mistyped value from a written "none".
 */
#include "game/combat/CharacterStateNames.h"

#include <array>
#include <string>

namespace game {

namespace {

constexpr std::array<std::string_view, kCharacterStateCount> kStateNames = {
    "none",     "idle",           "run",          "attack",     "hurt",
    "dead",     "block",          "dodge",        "charge",     "chargeAttack",
    "flick",    "unBalance",      "invincible",   "god",        "jump",
    "strain",   "specialAttack",  "beDetect",     "detect",     "walkAround",
    "backJump", "recoverBalance", "spasticity",   "batiAttack", "accumulatorAttack",
    "executed", "vigilant",       "perfectBlock", "sprint"};

}  // namespace

std::string_view CharacterStateName(CharacterState state) {
  const int n = static_cast<int>(state);
  // The test for negatives must come before the cast to size_t, which would turn -1 into a huge
  // index.
  return n >= 0 && n < kCharacterStateCount ? kStateNames[static_cast<std::size_t>(n)] : "?";
}

CharacterState CharacterStateFromJson(const nlohmann::json& value) {
  if (value.is_number_integer()) {
    const int n = value.get<int>();
    return n >= 0 && n < kCharacterStateCount ? static_cast<CharacterState>(n) : CharacterState::none;
  }
  if (value.is_string()) {
    const std::string name = value.get<std::string>();
    // The comparison is exact, including case: "perfectBlock" gives 27, while "PerfectBlock"
    // matches nothing.
    for (int i = 0; i < kCharacterStateCount; ++i)
      if (kStateNames[static_cast<std::size_t>(i)] == name) return static_cast<CharacterState>(i);
  }
  // Null, booleans, fractions, arrays and objects also end here.
  return CharacterState::none;
}

}  // namespace game
