#pragma once
// An elite bandit band holds a settlement, with two guards at each of its gates. The first gate
// guard that sees the player calls out; the captain threatens the player when he sees him, and
// admits defeat when he dies. Closing that last line pays the award (400 merit, 100 hit points).
// The founding level carries this event alone: its wave of bandits is this band.

#include <map>

#include "engine/core/Ref.h"
#include "game/combat/EnemyC.h"
#include "game/events/PopulatingEvent.h"

namespace game {

class ShanZeiEliteEvent : public PopulatingEvent {
 public:
  // Portraits: the captain, the gate guard who speaks.
  static constexpr size_t kCaptainPortrait = 0;
  static constexpr size_t kGuardPortrait = 1;

  ShanZeiEliteEvent();

  void SetEnemy(EnemyC* enemy) override;

  int teamID = 0;                                     // the band's team
  qf::Ref<EnemyC> enemyC;                             // the band's captain
  std::map<qf::Ref<EnemyC>, glm::vec2> doorEnemyDic;  // each gate guard and its team's cell
  bool doorEnemyIsDialog = true;                      // no gate guard has spoken yet

 protected:
  void Populate(EventPopulation& population) override;

 private:
  void OnDiscoveredPlayer(Character* who);
  void OnKilled(Character* who);
  void EndDialogGetAward(DiaLogData closed);
  void StopListeningForSightings();

  bool captainWatching_ = false;
};

}  // namespace game
