#pragma once
// The object templates of the generated characters: the six enemies and seven bosses on the
// game's bone figure with their weapons, head pieces and the leader's sash, the bystanders without
// weapons, the dog, and the coin pick-up "Prefab/Gold".

#include <map>
#include <string>

#include "tools/chargen/Json.h"

namespace qf::chargen {

// Every template, controller and tree the generator writes, by resource path.
std::map<std::string, Json> CharacterFiles();

}  // namespace qf::chargen
