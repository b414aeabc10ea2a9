#pragma once
// The enemies' behaviour trees, one per kind of fighter (docs/ai.md has a diagram of each). Every
// tree has the same frame: a hit taken is answered first (a reaction drawn from
// "HurtProbabilityArr"), then a staggered enemy may recover its balance, then an enemy that has not
// found its target looks out for it (Detect, which announces the find), and then it fights: near
// the target it draws from "ShortDistanceProbabilityArr", farther from
// "LongDistanceProbabilityArr", the children in the column order of its weight set. Every attack
// runs under AttackTurn, so that the enemies of a team take turns at the player; one whose turn it
// is not circles meanwhile.

#include "tools/chargen/Json.h"

namespace qf::chargen {

// The common bandit (weight set "Enemy1").
Json BanditTree();
// A team's captain: menaces when it finds the player, closes in faster, may join an attack under
// way (two turns), and ends its combo with a dash cut.
Json CaptainTree();
// The elite leader of a character team: menaces, circles quickly, and jumps away after each blow.
Json EliteTree();
// The ranged kinds (weight set "Enemy2"): they close to shooting or throwing range, shoot or
// throw from afar, strike and jump back when the player is close.
Json ArcherTree();
Json TorchManTree();

// Three styles of boss (weight sets "Boss1" to "Boss3").
enum class BossStyle {
  swordsman,   // the whole repertoire, measured
  brute,       // presses on, pauses little, ends a combo with a super-armoured blow
  skirmisher,  // strikes from farther and jumps away after every blow
};
Json BossTree(BossStyle style);

}  // namespace qf::chargen
