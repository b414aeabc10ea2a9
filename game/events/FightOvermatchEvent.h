#pragma once
// A martial-arts fanatic waits hidden until a village head has asked the player to drive him
// away; then he shows himself (and his marker pulses), challenges the player when he sees him and
// dies saying he cannot lose. The village head's thanks pay the award (500 merit, 50 hit points).

#include "engine/core/Ref.h"
#include "game/combat/EnemyC.h"
#include "game/events/PopulatingEvent.h"

namespace game {

class FightOvermatchEvent : public PopulatingEvent {
 public:
  static constexpr size_t kFighterPortrait = 0;
  static constexpr size_t kVillageHeadPortrait = 1;

  FightOvermatchEvent();

  void SetEnemy(EnemyC* enemy) override;
  void SetEventCharacter(Character* character) override;

  qf::Ref<Character> eventCharacter;  // the village head
  qf::Ref<EnemyC> enemyC;             // the fighter
  int teamID = 0;                     // the fighter's team

 protected:
  void Populate(EventPopulation& population) override;
  void OnLevelLoaded(PlayerC& player) override;
  void OnMiniMapReady(MiniMap& map) override;

 private:
  void OnDiscoveredPlayer(Character* who);
  void OnKilled(Character* who);
  void EndDialogGetAward(DiaLogData closed);
  void ShowFighterMarker(bool shown);

  bool villageHeadWatching_ = false;
  bool fighterWatching_ = false;
};

}  // namespace game
