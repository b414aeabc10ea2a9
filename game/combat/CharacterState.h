#pragma once
// The state a fighter is in. Written only by the animation-state behaviours when a state of the
// fighter's animation state machine is entered; read by hit resolution, behaviour trees and
// in-level events. The numbers are fixed (trees and records store them).

#include <optional>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace game {

enum class CharacterState {
  none = 0,                // no state yet
  idle = 1,                // standing
  run = 2,                 // moving
  attack = 3,              // in an attack animation
  hurt = 4,                // in a hit reaction
  dead = 5,                // dead; every hit is ignored
  block = 6,               // holding block
  dodge = 7,               // dodging; hits on the player are avoided
  charge = 8,              // charging an attack
  chargeAttack = 9,        // releasing a charged attack
  flick = 10,              // an enemy recoiling after its attack was blocked or parried
  unBalance = 11,          // balance broken; the player can execute the fighter
  invincible = 12,         // the player's execution; a hit by an attacker in this state is an execution
  god = 13,                // used by no state
  jump = 14,               // jumping
  strain = 15,             // falling
  specialAttack = 16,      // an enemy's unblockable attack
  beDetect = 17,           // an enemy whose special attack was seen through
  detect = 18,             // the player's detect counter-attack; hits on the player are avoided
  walkAround = 19,         // an enemy circling its target
  backJump = 20,           // an enemy's back jump; hits are avoided
  recoverBalance = 21,     // an enemy recovering its balance
  spasticity = 22,         // the player recoiling after its attack was blocked or parried
  batiAttack = 23,         // an enemy's super-armoured attack
  accumulatorAttack = 24,  // an enemy's charged attack, also super-armoured
  executed = 25,           // an enemy being executed
  vigilant = 26,           // an enemy on guard
  perfectBlock = 27,       // the player's perfect block; attacks are parried
  sprint = 28,             // the player sprinting
};

inline constexpr int kCharacterStateCount = 29;

// The name of a state as written above ("walkAround").
std::string_view CharacterStateName(CharacterState state);
// The state of a name, or of a number in 0 .. 28; nothing for anything else.
std::optional<CharacterState> CharacterStateFromName(std::string_view name);
std::optional<CharacterState> CharacterStateFromNumber(long long number);

// Data files write a state as its name or its number. Reading anything else throws
// nlohmann::json::type_error, so a mistyped state in a tree or a record is reported, not taken as none.
void from_json(const nlohmann::json& j, CharacterState& state);
void to_json(nlohmann::json& j, const CharacterState& state);

}  // namespace game
