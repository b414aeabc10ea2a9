#pragma once
// The decorator an attack runs under, so that the enemies of one team take turns at a target
// (AttackTurns.h). At its start it asks for a turn; with one it runs its child once and passes on
// the result, and gives the turn back when it ends (also when aborted); without one it fails at
// once, running nothing, and the tree does something else (circles) meanwhile.

#include "engine/bt/Task.h"
#include "game/ai/SharedVariables.h"

namespace game::bt {

class AttackTurn : public qf::Decorator {
 public:
  static constexpr int kDefaultTurns = 1;
  static constexpr float kDefaultRest = 0.5f;

  SharedGameObject targetEntity;
  SharedEnemyC myEnemyC;
  SharedInt turns;   // how many of the team attack the target at a time
  SharedFloat rest;  // seconds before the enemy that gave a turn back may take one again

  void Fields(qf::TaskFields& f) override;
  void OnReset() override;
  void OnStart() override;
  bool CanExecute() const override { return held_ && !ran_; }
  void OnChildExecuted(int, qf::TaskStatus) override { ran_ = true; }
  void OnConditionalAbort(int) override { ran_ = false; }
  qf::TaskStatus Decorate(qf::TaskStatus lastChildStatus) override;
  void OnEnd() override;

 private:
  bool held_ = false;
  bool ran_ = false;
};

}  // namespace game::bt
