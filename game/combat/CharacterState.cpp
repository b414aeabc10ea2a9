/*
 * Converts fighter states between enum, name and number, and gives nlohmann::json the two hooks it
 * finds by argument-dependent lookup. Reading and writing share one table indexed by the state's
 * number, so a listed state written as a name reads back unchanged.
 */
#include "game/combat/CharacterState.h"

#include <array>
#include <string>

#include <nlohmann/json.hpp>

namespace game {

namespace {

// Position is meaning: "block" sits at index 6 because CharacterState::block is 6. A name left out
// at the end would compile and leave an empty entry.
constexpr std::array<std::string_view, kCharacterStateCount> kNames = {
    "none",     "idle",           "run",          "attack",     "hurt",
    "dead",     "block",          "dodge",        "charge",     "chargeAttack",
    "flick",    "unBalance",      "invincible",   "god",        "jump",
    "strain",   "specialAttack",  "beDetect",     "detect",     "walkAround",
    "backJump", "recoverBalance", "spasticity",   "batiAttack", "accumulatorAttack",
    "executed", "vigilant",       "perfectBlock", "sprint"};

}  // namespace

std::string_view CharacterStateName(CharacterState state) {
  const int n = static_cast<int>(state);
  return n >= 0 && n < kCharacterStateCount ? kNames[static_cast<std::size_t>(n)] : std::string_view();
}

std::optional<CharacterState> CharacterStateFromName(std::string_view name) {
  for (int i = 0; i < kCharacterStateCount; ++i)
    if (kNames[static_cast<std::size_t>(i)] == name) return static_cast<CharacterState>(i);
  return std::nullopt;
}

// The range is checked on the wide type before the cast, so 28 gives sprint and 29 gives nothing.
std::optional<CharacterState> CharacterStateFromNumber(long long number) {
  if (number < 0 || number >= kCharacterStateCount) return std::nullopt;
  return static_cast<CharacterState>(number);
}

void from_json(const nlohmann::json& j, CharacterState& state) {
  std::optional<CharacterState> read;
  if (j.is_number_integer()) read = CharacterStateFromNumber(j.get<long long>());
  if (j.is_string()) read = CharacterStateFromName(j.get<std::string>());
  // Thrown before the assignment, so the caller's state keeps its old value. A fraction such as
  // 3.0 is neither integer nor string and ends here too.
  if (!read) throw nlohmann::json::type_error::create(302, "not a character state: " + j.dump(), &j);
  state = *read;
}

void to_json(nlohmann::json& j, const CharacterState& state) {
  j = std::string(CharacterStateName(state));
}

}  // namespace game
