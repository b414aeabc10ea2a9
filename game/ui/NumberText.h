#pragma once
// Numbers as the windows write them.

#include <string>

namespace game {

// The shortest decimal text that reads back as the same value: 100 -> "100", 92.5 -> "92.5".
std::string ShortestNumberText(float value);

}  // namespace game
