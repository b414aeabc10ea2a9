#pragma once
// The names of the character states as written in controllers and logs ("hurt", "perfectBlock").

#include <string_view>

#include <nlohmann/json.hpp>

#include "game/combat/CharacterState.h"

namespace game {

// The state's name as in CharacterState.h; "?" for a number outside it.
std::string_view CharacterStateName(CharacterState state);

// A state number or name as a state; none when it is neither.
CharacterState CharacterStateFromJson(const nlohmann::json& value);

}  // namespace game
