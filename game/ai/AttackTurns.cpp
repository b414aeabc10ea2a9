#include "game/ai/AttackTurns.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "game/combat/EnemyC.h"

namespace game {

AttackTurns::Turns& AttackTurns::For(int team, const qf::GameObject& target) {
  Turns& turns = turns_[Key(team, target.InstanceId())];
  DropGone(turns);
  return turns;
}

void AttackTurns::DropGone(Turns& turns) {
  std::erase_if(turns.holders, [](const qf::Ref<EnemyC>& holder) {
    const EnemyC* enemy = holder.get();
    return !enemy || enemy->isDead();
  });
}

bool AttackTurns::TryTake(EnemyC& enemy, const qf::GameObject& target, int turns, float rest, float now) {
  Turns& t = For(enemy.teamID, target);
  const qf::Ref<EnemyC> self(&enemy);
  if (std::find(t.holders.begin(), t.holders.end(), self) != t.holders.end()) return true;
  if (static_cast<int>(t.holders.size()) >= turns) return false;
  if (t.lastGiver == self && now - t.givenBackAt < rest) return false;
  t.holders.push_back(self);
  return true;
}

void AttackTurns::GiveBack(EnemyC& enemy, const qf::GameObject& target, float now) {
  Turns& t = For(enemy.teamID, target);
  const qf::Ref<EnemyC> self(&enemy);
  const auto held = std::find(t.holders.begin(), t.holders.end(), self);
  if (held == t.holders.end()) return;
  t.holders.erase(held);
  t.lastGiver = self;
  t.givenBackAt = now;
}

int AttackTurns::Holders(int team, const qf::GameObject& target) {
  return static_cast<int>(For(team, target).holders.size());
}

}  // namespace game
