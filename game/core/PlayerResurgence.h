#pragma once
// What the death window needs of the player of the level: the two revive counters the player
// carries during a level (the profile keeps them between levels, and a won level copies them
// back). The player provides it (Providers.h) for as long as it lives; without a player there is
// nobody to revive.

namespace game {

class PlayerResurgence {
 public:
  static constexpr const char* kProvidedBy = "the player of the level";
  virtual ~PlayerResurgence() = default;
  virtual int& ResurgenceChangeCount() = 0;   // revivals allowed
  virtual int& alreadyResurgenceCount() = 0;  // revivals used in this run
};

}  // namespace game
