/*
 * Turns the text of a burst event into up to three numbers, and a number into a movement vector.
 * ParseMovementBurst splits the text, DirectionCode reduces a value to a whole code, and
 * BurstDirection looks that code up against a transform. Bad input ends as an empty part, code 0
 * or a zero vector, not as an exception.
 */
#include "game/combat/MovementBurst.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "engine/core/Transform.h"

namespace game {

namespace {

std::string_view Trim(std::string_view s) {
  const auto isSpace = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
  while (!s.empty() && isSpace(s.front())) s.remove_prefix(1);
  while (!s.empty() && isSpace(s.back())) s.remove_suffix(1);
  return s;
}

std::optional<float> ParseFloat(std::string_view text) {
  text = Trim(text);
  // from_chars accepts no leading plus sign, so one is dropped first: "+3.5" reads as 3.5.
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  if (text.empty()) return std::nullopt;
  float value = 0.0f;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The number must use up the whole text: for "3m" the end pointer stops before the "m" and the
  // part counts as empty.
  if (error != std::errc{} || end != text.data() + text.size() || !std::isfinite(value)) return std::nullopt;
  return value;
}

// One step of the table: 1 up, 2 down, 3 forward, 4 back, 5 left, 6 right.
std::optional<qf::Vec3> Unit(const qf::Transform& t, int digit) {
  switch (digit) {
    case 1:
      return qf::kUp;
    case 2:
      return -qf::kUp;
    case 3:
      return t.forward();
    case 4:
      return -t.forward();
    case 5:
      return -t.right();
    case 6:
      return t.right();
    default:
      return std::nullopt;
  }
}

}  // namespace

std::vector<std::optional<float>> ParseMovementBurst(std::string_view text) {
  std::vector<std::optional<float>> parts;
  std::size_t start = 0;
  while (parts.size() < 3) {
    const std::size_t comma = text.find(',', start);
    const bool last = comma == std::string_view::npos;
    // Reached once the text has run out: "5,0.2" gives 5 and 0.2, then one empty part. Text after
    // a third comma is ignored.
    if (start > text.size()) {
      parts.emplace_back();
      continue;
    }
    parts.push_back(ParseFloat(text.substr(start, last ? std::string_view::npos : comma - start)));
    // One past the size marks the end, because start == size is still a valid empty part, as after
    // the comma in "5,".
    start = last ? text.size() + 1 : comma + 1;
  }
  return parts;
}

int DirectionCode(float value) {
  // The bound of 1000 keeps the cast to int in range; 2.5 or NaN becomes 0.
  if (!std::isfinite(value) || std::floor(value) != value || std::fabs(value) > 1000.0f) return 0;
  return static_cast<int>(value);
}

qf::Vec3 BurstDirection(const qf::Transform& t, int code) {
  // The combinations the table holds: a vertical or a back/forward step first, then the second.
  static constexpr int kCombined[] = {13, 14, 15, 16, 23, 24, 25, 26, 35, 36, 45, 46};
  if (code >= 1 && code <= 6) return *Unit(t, code);
  for (int combined : kCombined) {
    if (combined != code) continue;
    // Code 35 splits into 3 and 5, forward plus left. Each digit in the table lies between 1 and
    // 6, so both dereferences hold a value.
    return *Unit(t, code / 10) + *Unit(t, code % 10);
  }
  return qf::Vec3(0.0f);
}

}  // namespace game
