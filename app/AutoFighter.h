#pragma once
// The built-in player's hands in a level. Each frame, from what it sees (where the player, the
// enemies and the walls are, which move each enemy is in), it holds the battle HUD's joystick
// (finger 1, through the input layer) towards its target along the level's navigation mesh, and presses
// the keys the HUD binds:
//  - an ordinary attack coming from an enemy close by: a block pressed just before the blow (a
//    perfect block), a block held from the start, or a dodge, in turn;
//  - a "刺" (the special attack): a dodge into it, which detects it and counters;
//  - an unbalanced enemy in reach: an attack, which executes it;
//  - an enemy in reach and nothing coming: a three-step combo; the initiative skill when the inner
//    energy pays for it;
//  - hit points low and medicine in the bag: the bag, the medicine, 使用.
// The target is the nearest enemy that has come close, else the nearest captain of an in-level
// event (a rescue's bandits: his fall frees the captive), for 90 s of pursuit at most, else the
// nearest boss, else the nearest enemy. A skill below 1 adds a reaction delay to every answer and lets some blows
// through.

#include <cstdint>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "game/combat/CharacterState.h"

namespace qf {
class Engine;
class Input;
class Scene;
class GameObject;
}  // namespace qf
namespace game {
class GM;
class EnemyC;
class PlayerO;
}  // namespace game

namespace app {

class AutoFighter {
 public:
  AutoFighter(qf::Input& input, std::mt19937& random, float skill) : input_(input), random_(random), skill_(skill) {}

  // A new level begins.
  void BeginLevel();
  // One frame's decisions at game time `now`.
  void Step(qf::Engine& engine, game::GM& gm, double now);
  // Every key and finger 1 let go (the level ended, a window came over it).
  void ReleaseAll();

 private:
  struct Press {
    std::string key;
    double at = 0.0;
    double until = 0.0;
    bool down = false;
  };
  void Schedule(const std::string& key, double at, double hold);
  void RunPresses(double now);
  bool Busy(double now) const;
  double Reaction();
  bool Misses();
  void Steer(qf::Engine& engine, const qf::Vec3& from, const qf::Vec3& to, double now);
  void StopSteering();
  // The next corner of the way from one point to another over the level's navigation mesh.
  qf::Vec3 Waypoint(qf::Engine& engine, const qf::Vec3& from, const qf::Vec3& to) const;

  qf::Input& input_;
  std::mt19937& random_;
  float skill_;
  std::vector<Press> presses_;
  std::map<std::uint64_t, game::CharacterState> seen_;  // enemy instance id -> last state seen
  std::map<std::uint64_t, double> pursuit_;             // event captain's id -> seconds sought out
  double lastStep_ = 0.0;                               // game time of the last step
  double chargeSince_ = -1.0;                           // game time the player's charge began
  int answer_ = 0;
  double lastCombo_ = -10.0;
  double lastMedicine_ = -100.0;
  double lastReport_ = 0.0;

  bool steering_ = false;
  qf::Vec3 aim_{0.0f};        // the corner steered for
  qf::Vec3 wayTarget_{0.0f};  // where the target stood when the way was found
  double wayUntil_ = -1.0;
  qf::Vec2 stickBase_{0.0f};
  qf::Vec2 stickAt_{0.0f};
  // Stuck detection: where the player was when the last progress was seen.
  qf::Vec3 progressFrom_{0.0f};
  double progressAt_ = 0.0;
  double detourUntil_ = -1.0;
  float detourTurn_ = 90.0f;
};

}  // namespace app
