#pragma once
// The side a character fights on. Stored as its integer value.

namespace game {

enum class CharacterCamp {
  enemy = 0,
  friend_ = 1,  // `friend` is a C++ keyword
  neutrality = 2,
  myself = 3,
};

}  // namespace game
