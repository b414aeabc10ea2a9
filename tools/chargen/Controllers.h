#pragma once
// The animation controllers of the generated characters (format in docs/formats.md). Enemies have
// one sub-machine per enemy state behaviour they use, the parameters the game sets by name
// (docs/enemy-states.md) and those their trees set; bystanders and the dog have plain states for
// standing, walking, fear, thanks, menace and (villagers) eating and sleeping.

#include <map>
#include <string>

#include "tools/chargen/Json.h"

namespace qf::chargen {

// How an enemy fights, which decides the moves of its controller.
enum class FightingStyle {
  bandit,  // two cuts, a combo, a dash cut, the thrust (special attack), circling, back jump
  boss,    // the bandit's moves, a low sweep, the super-armoured blow and the charged blow
  archer,  // the shot, a bash with the bow, circling, back jump
  torch,   // the torch and the pot thrown, a swing of the torch, circling, back jump
};

// An enemy's controller; `tempo` is the speed of its attack states (heavier weapons are slower).
Json EnemyController(const std::string& name, FightingStyle style, double tempo);
// A bystander's controller on the clips of a folder ("Animation/Bystander/", "Animation/Dog/");
// `villager` adds the eating and sleeping states.
Json BystanderController(const std::string& name, const std::string& clipFolder, bool villager);

}  // namespace qf::chargen
