/*
 * Reduces a list of named JSON values to one reproducible 64-bit number. HashParts makes each
 * value canonical, hashes its compact text, and feeds the part's name and hash into a running hash
 * of the whole. StateHashJson then writes the result out at the level of detail asked for.
 */
#include "game/statehash/StateHash.h"

#include <cmath>
#include <cstdio>
#include <string>

namespace game {

namespace {
constexpr std::uint64_t kFnvOffsetBasis = 0xcbf29ce484222325ull;
constexpr std::uint64_t kFnvPrime = 0x100000001b3ull;

std::uint64_t Fnv1a64Continue(std::uint64_t hash, std::string_view bytes) {
  for (const char c : bytes) {
    // Without the cast, a char above 127 could be sign-extended where char is signed, and the hash
    // would differ between platforms.
    hash ^= static_cast<unsigned char>(c);
    hash *= kFnvPrime;
  }
  return hash;
}

std::string CompactText(const nlohmann::json& value) {
  // Text the game made may hold broken UTF-8 (a name read from a file): it is replaced rather
  // than thrown about, the same way every time.
  return value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}
}  // namespace

std::uint64_t Fnv1a64(std::string_view bytes) {
  return Fnv1a64Continue(kFnvOffsetBasis, bytes);
}

std::string HashHex(std::uint64_t hash) {
  // 16 digits and the terminating zero.
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
  return text;
}

nlohmann::json CanonicalNumbers(const nlohmann::json& value) {
  switch (value.type()) {
    case nlohmann::json::value_t::number_float: {
      // 0.0625 becomes 62.5 and rounds to 63. The JSON type decides, not the value: a float 3.0
      // becomes 3000, while an integer 3 stays 3.
      const double thousandths = std::round(value.get<double>() * 1000.0);
      // Beyond the range of a 64-bit integer (or not a number at all) the value is kept as text.
      if (!std::isfinite(thousandths) || std::fabs(thousandths) >= 9.2e18) return std::to_string(value.get<double>());
      return static_cast<std::int64_t>(thousandths);
    }
    case nlohmann::json::value_t::array: {
      nlohmann::json out = nlohmann::json::array();
      for (const auto& item : value) out.push_back(CanonicalNumbers(item));
      return out;
    }
    case nlohmann::json::value_t::object: {
      nlohmann::json out = nlohmann::json::object();
      for (auto it = value.begin(); it != value.end(); ++it) out[it.key()] = CanonicalNumbers(it.value());
      return out;
    }
    default:
      return value;
  }
}

StateHash HashParts(std::vector<StatePart> parts) {
  StateHash state;
  // With no parts, this starting value is the state's hash.
  std::uint64_t whole = kFnvOffsetBasis;
  for (StatePart& part : parts) {
    // The canonical value is stored back, so the value reported is the one that was hashed.
    part.value = CanonicalNumbers(part.value);
    part.hash = Fnv1a64(CompactText(part.value));
    // The running hash depends on the order of the parts, and the line breaks keep a name from
    // merging with the digits beside it.
    whole = Fnv1a64Continue(whole, part.name + "\n" + HashHex(part.hash) + "\n");
  }
  state.value = whole;
  state.parts = std::move(parts);
  return state;
}

nlohmann::json StateHashJson(const StateHash& hash, bool withParts, bool withValues) {
  nlohmann::json out = {{"hash", HashHex(hash.value)}};
  if (!withParts) return out;
  nlohmann::json parts = nlohmann::json::array();
  for (const StatePart& part : hash.parts) {
    nlohmann::json p = {{"name", part.name}, {"hash", HashHex(part.hash)}};
    // Reached only when withParts is set; withValues alone adds nothing.
    if (withValues) p["value"] = part.value;
    parts.push_back(std::move(p));
  }
  out["parts"] = std::move(parts);
  return out;
}

}  // namespace game
