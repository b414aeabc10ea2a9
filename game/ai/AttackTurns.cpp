/*
 * Keeps one record of turn holders for each pair of team and target. TryTake, GiveBack and Holders
 * reach it through For, which creates it on demand and drops dead or destroyed holders before
 * anything is counted. Callers must pass TryTake and GiveBack times from the same clock.
 */
#include "game/ai/AttackTurns.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "game/combat/EnemyC.h"

namespace game {

namespace {
// Far above the rounding of the game clock, far below a frame.
constexpr double kClockTolerance = 1.0e-6;
}  // namespace

AttackTurns::Turns& AttackTurns::For(int team, qf::GameObject& target) {
  const Key key(team, target.InstanceId());
  auto it = turns_.find(key);
  if (it == turns_.end()) {
    // Swept only when a new pair is added, so ordinary queries do not scan the whole map.
    std::erase_if(turns_, [](const auto& entry) { return !entry.second.target; });
    it = turns_.emplace(key, Turns{}).first;
    it->second.target = qf::Ref<qf::GameObject>(&target);
  }
  DropGone(it->second);
  return it->second;
}

void AttackTurns::DropGone(Turns& turns) {
  std::erase_if(turns.holders, [](const qf::Ref<EnemyC>& holder) {
    const EnemyC* enemy = holder.get();
    return !enemy || enemy->isDead();
  });
}

bool AttackTurns::TryTake(EnemyC& enemy, qf::GameObject& target, int turns, float rest, double now) {
  Turns& t = For(enemy.teamID, target);
  const qf::Ref<EnemyC> self(&enemy);
  // Must precede the count: with one turn, held by this enemy, the limit below would refuse its
  // own holder.
  if (std::find(t.holders.begin(), t.holders.end(), self) != t.holders.end()) return true;
  if (static_cast<int>(t.holders.size()) >= turns) return false;
  // Given back at 10.0 with a rest of 0.5, a request at 10.3 is refused and one at 10.5 passes.
  if (t.lastGiver == self && now - t.givenBackAt < static_cast<double>(rest) - kClockTolerance) return false;
  t.holders.push_back(self);
  return true;
}

void AttackTurns::GiveBack(EnemyC& enemy, qf::GameObject& target, double now) {
  Turns& t = For(enemy.teamID, target);
  const qf::Ref<EnemyC> self(&enemy);
  const auto held = std::find(t.holders.begin(), t.holders.end(), self);
  if (held == t.holders.end()) return;
  t.holders.erase(held);
  t.lastGiver = self;
  t.givenBackAt = now;
}

std::size_t AttackTurns::TargetsKept() const {
  return turns_.size();
}

int AttackTurns::Holders(int team, qf::GameObject& target) {
  return static_cast<int>(For(team, target).holders.size());
}

}  // namespace game
