// The enemy's floating life bar: shown on a change, kept 4 s after its last refresh, then removed
// until the next change brings it back.

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "game/combat/EnemyC.h"
#include "game/overlay/Lifebar.h"

namespace game {

bool EnemyC::KeepLifebarShown() {
  lifebarDisplayTime = kLifebarDisplaySeconds;
  if (lifebar) return true;
  // A bar destroyed from outside (level clean-up) is made again by the next refresh.
  if (!lifebarShowing_) StartRoutine(LifebarShow());
  return false;
}

void EnemyC::LifebarRefresh() {
  if (!KeepLifebarShown()) return;
  DrawBalanceBar();
  DrawHealthBar();
}

void EnemyC::LifebarHPRefresh() {
  if (KeepLifebarShown()) DrawHealthBar();
}

void EnemyC::LifebarBalanceRefresh() {
  if (KeepLifebarShown()) DrawBalanceBar();
}

qf::Routine EnemyC::LifebarShow() {
  lifebarShowing_ = true;
  CreateLifebar();
  while (lifebarDisplayTime > 0.0f) {
    const float waited = lifebarDisplayTime;
    co_await qf::WaitForSeconds{waited};
    lifebarDisplayTime -= waited;
  }
  if (lifebar) {
    lifebar->StopFollowing();
    gameObject()->scene().Destroy(lifebar->gameObject());
  }
  lifebar = {};
  lifebarShowing_ = false;
}

void EnemyC::SpecialTip(const std::string& text) {
  if (lifebar) lifebar->ShowTip(text);
}

}  // namespace game
