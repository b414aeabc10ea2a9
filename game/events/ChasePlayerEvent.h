#pragma once
// A garrison commander and his men hunt the player from the end of loading: they know him at
// once and never give up for distance, and the commander's marker follows him on the minimap.
// The commander's last words pay the award (500 merit).

#include <vector>

#include "engine/core/Ref.h"
#include "game/combat/EnemyC.h"
#include "game/events/PopulatingEvent.h"

namespace game {

class ChasePlayerEvent : public PopulatingEvent {
 public:
  static constexpr size_t kCommanderPortrait = 0;

  ChasePlayerEvent();

  void SetEnemy(EnemyC* enemy) override;

  std::vector<qf::Ref<EnemyC>> enemyCs;  // the hunters; [0] the commander
  int enemyCount = 0;                    // hunters handed over
  int teamID = 0;

 protected:
  void Populate(EventPopulation& population) override;
  void OnLevelLoaded(PlayerC& player) override;
  void OnMiniMapReady(MiniMap& map) override;

 private:
  void OnDiscoveredPlayer(Character* who);
  void OnKilled(Character* who);
  void EndDialogGetAward(DiaLogData closed);
  EnemyC* Commander() const { return enemyCs.empty() ? nullptr : enemyCs[0].get(); }
};

}  // namespace game
