#pragma once
// Turns at attacking. The enemies of one team that fight one target take turns: at most `turns` of
// them hold a turn at a time, and an enemy attacks only while it holds one. A turn given back stays
// with the others for `rest` seconds: the enemy that just struck cannot take it again at once, so
// with three enemies round the player the blows come one after another instead of all in the same
// frame, and a lone enemy pauses briefly between its attacks.
//
// A token rather than a cooldown per enemy: a cooldown spaces one enemy's blows but still lets
// every enemy of a team strike at the same moment; the token bounds how many strike together
// whatever their timing. Turns are kept per engine (a service), keyed by team and target instance
// id; holders that died or were destroyed lose their turn the next time anyone asks, and the turns
// at a target that is gone are dropped when turns at a new one begin.

#include <cstddef>
#include <cstdint>
#include <map>
#include <utility>
#include <vector>

#include "engine/core/Ref.h"

namespace qf {
class Engine;
class GameObject;
}  // namespace qf

namespace game {

class EnemyC;

class AttackTurns {
 public:
  explicit AttackTurns(qf::Engine& /*engine*/) {}

  // Whether the enemy holds a turn at the target after asking: it held one already, or fewer
  // than `turns` of its team hold one and it is not the one that gave a turn back less than
  // `rest` seconds ago (game time `now`). A rest of a whole number of frames is over in the frame
  // it ends at any time of the game: the clock's rounding does not decide it.
  bool TryTake(EnemyC& enemy, qf::GameObject& target, int turns, float rest, double now);
  // Gives the enemy's turn back (nothing when it holds none).
  void GiveBack(EnemyC& enemy, qf::GameObject& target, double now);
  // How many enemies of the team hold a turn at the target (the dead and destroyed left out).
  int Holders(int team, qf::GameObject& target);
  // How many team and target pairs are kept.
  std::size_t TargetsKept() const;

 private:
  struct Turns {
    qf::Ref<qf::GameObject> target;
    std::vector<qf::Ref<EnemyC>> holders;
    qf::Ref<EnemyC> lastGiver;
    double givenBackAt = 0.0;
  };
  using Key = std::pair<int, std::uint64_t>;  // team, target

  Turns& For(int team, qf::GameObject& target);
  static void DropGone(Turns& turns);

  std::map<Key, Turns> turns_;
};

}  // namespace game
