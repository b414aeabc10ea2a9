#pragma once
// The behaviour trees of the generated characters (format in docs/formats.md, tasks in
// docs/ai.md). Enemies: after a hit, a reaction drawn from "HurtProbabilityArr"; before they have
// found their target, a look-out (Detect); then a fight drawn near the target from
// "ShortDistanceProbabilityArr" and farther from "LongDistanceProbabilityArr", the children in the
// order of their weight set. Bystanders announce themselves to the player's events when he comes
// near, stroll once their part is over, and the one to be freed goes to "FatherEntity" after
// "isSaved".

#include "tools/chargen/Controllers.h"
#include "tools/chargen/Json.h"

namespace qf::chargen {

// An enemy's tree for its fighting style (the ranged styles use the weight set "Enemy2").
Json EnemyTree(FightingStyle style);
// A bystander's tree; the father of a rescue is one too (the tree event "isSaved" makes him
// announce himself again).
Json BystanderTree();
// The tree of the one a rescue frees (the girl, the dog).
Json FreedTree();

}  // namespace qf::chargen
