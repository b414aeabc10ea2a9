#pragma once
// What the game manager needs of the awards and drops: the bookkeeping of a death (merit, drops,
// team counts, the win after the last boss) and the action each prop-catalogue entry performs.
// The level module installs it (Providers.h) when the scene is assembled; a game cannot begin
// without it (GM.Init binds the catalogue's actions through it).

#include <functional>

namespace game {

class GM;
class Character;
struct PropData;

class LevelAwards {
 public:
  static constexpr const char* kProvidedBy = "the awards and drops";
  virtual ~LevelAwards() = default;
  // A character died (the bus event `killed`, heard from GM.Init to GM.ResetInit).
  virtual void OnKill(GM& gm, Character* character) = 0;
  // The action of a catalogue entry, or an empty function for an action that does nothing.
  virtual std::function<void(int)> PropAction(const PropData& prop) = 0;
};

}  // namespace game
