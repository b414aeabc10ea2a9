// The balance meter (filled by hits, drained after a pause) and super armour.

#include "engine/core/Routine.h"
#include "game/combat/Character.h"

namespace game {

void Character::SetBalance(float value) {
  if (value > balance_) {
    if (value >= mixBalance) {
      balance_ = mixBalance;
      OnUnbalance();
    } else {
      balance_ = value;
    }
    // Every gain postpones the drain.
    if (balance_ > 0.0f) RestartBalanceDetectionRestore();
  } else {
    balance_ = value;
  }
}

void Character::ChangeBalance(float value) {
  SetBalance(balance_ + value);
  DrawBalanceBar();
}

void Character::RestartBalanceDetectionRestore() {
  StopRoutine(balanceRestoreJob);
  StopRoutine(detectionRestoreJob);
  balanceRestoreJob = {};
  detectionRestoreJob = StartRoutine(DetectionRestore());
}

qf::Routine Character::DetectionRestore() {
  if (balance_ > 0.0f) {
    co_await qf::WaitForSeconds{balanceDetectionRestoreTime};
    balanceRestoreJob = StartRoutine(BalanceRestore());
  }
}

qf::Routine Character::BalanceRestore() {
  while (balance_ > 0.0f) {
    const float step = mixBalance / kBalanceDrainSteps;
    if (balance_ < step) {
      // The last step: a wounded fighter keeps part of it until its next gain.
      ChangeBalance(-RecouverBalanceRules(balance_));
      co_return;
    }
    ChangeBalance(-RecouverBalanceRules(step));
    co_await qf::WaitForSeconds{kBalanceDrainInterval};
  }
}

float Character::RecouverBalanceRules(float value) const {
  // A wounded fighter drains more slowly: at 0 hit points only 40 % of a full-health step.
  const float health = mixHP > 0.0f ? HP / mixHP : 0.0f;
  return value * 0.4f + value * 0.6f * health;
}

qf::Routine Character::CancelBati() {
  co_await qf::WaitForSeconds{1.0f};
  isBati = false;
}

}  // namespace game
