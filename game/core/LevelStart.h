#pragma once
// The start of a level, asked for by the prepare window's start button: the props chosen for the
// level are put into effect, the level is populated, its obstacle boxes and navigation mesh are
// built and its characters are created (which opens the battle HUD), in that order. The level
// module installs it (Providers.h) when the scene is assembled.

#include <optional>
#include <vector>

namespace game {

class GM;

class LevelStart {
 public:
  static constexpr const char* kProvidedBy = "the level start";
  virtual ~LevelStart() = default;
  // `chosenPropIds`: the props chosen in the prepare window, in the order chosen; none when its
  // prop panel was never opened (then no prop is put into effect at all).
  virtual void StartLevel(GM& gm, const std::optional<std::vector<int>>& chosenPropIds) = 0;
};

}  // namespace game
