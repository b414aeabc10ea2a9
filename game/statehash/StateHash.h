#pragma once
// A hash of the state of the game that matters, so that two runs of the same seed and inputs can
// be shown to be the same run, and where two runs part can be found (docs/formats.md, "State
// hash"). The state is a list of named parts, each a JSON value:
//   clock                 frame, game time and time scale
//   random                the game's random generator (a hash of its state)
//   profile               the running game's profile (attributes, bag, owned props, skills, lands)
//   weapons               the weapon records the game holds (the smithy raises their power)
//   level                 land, level type, wins, kills and merit of the level
//   character PATH        one per character: the player first, then everyone under "Enemy" in
//                         hierarchy order: camp, kind, team, hit points, balance, state, position
//   bus                   the listener count of every event that has listeners
//   windows               the open windows, bottom first
// Every number that is not a whole number in the game is written in thousandths, rounded (a
// position to the millimetre), so a part's text is the same wherever the same state is reached.
// A part's hash is the 64-bit FNV-1a of its compact JSON text (object members in byte order); the
// state's hash is the FNV-1a of "NAME\nPARTHASH\n" for every part in order, hashes as 16 lower-case
// hexadecimal digits. Computing it changes nothing in the game (nothing is created, no random
// number drawn).

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace qf {
class Engine;
}

namespace game {

struct StatePart {
  std::string name;
  nlohmann::json value;  // in its canonical form (see above)
  std::uint64_t hash = 0;
};

struct StateHash {
  std::uint64_t value = 0;
  std::vector<StatePart> parts;
};

// The state of the running game.
StateHash ComputeStateHash(qf::Engine& engine);
// A hash of parts given in their order (values are made canonical first).
StateHash HashParts(std::vector<StatePart> parts);

// {"hash": HEX} and, with the parts, "parts": [{"name", "hash", "value"}, ...] (values only when
// asked for).
nlohmann::json StateHashJson(const StateHash& hash, bool withParts, bool withValues);

std::uint64_t Fnv1a64(std::string_view bytes);
std::string HashHex(std::uint64_t hash);
// Numbers that are not integers become integers in thousandths, rounded half away from zero,
// anywhere in the value.
nlohmann::json CanonicalNumbers(const nlohmann::json& value);

// The windows the window manager holds open, bottom first.
std::vector<std::string> OpenWindowNames();

}  // namespace game
