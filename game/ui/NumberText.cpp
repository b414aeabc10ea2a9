/*
 * Formats floats through std::to_chars, which writes no terminating null, so the returned end
 * bounds the string.
 */
#include "game/ui/NumberText.h"

#include <array>
#include <charconv>

namespace game {

std::string ShortestNumberText(float value) {
  std::array<char, 32> text{};
  const auto end = std::to_chars(text.data(), text.data() + text.size(), value).ptr;
  return std::string(text.data(), end);
}

}  // namespace game
