#pragma once
// Intruders plunder a settlement while its village head, cowering before their captain, cries for
// help. Three seconds of game time after loading ends the captain gloats and the village head
// calls out; from then on the village head can see the player and begs him; the captain warns the
// player off when he sees him. The captain's death frees the village and the village head's thanks
// pay the award (400 merit).

#include "engine/core/Ref.h"
#include "game/combat/EnemyC.h"
#include "game/events/PopulatingEvent.h"

namespace game {

class ProtectVillageEvent : public PopulatingEvent {
 public:
  static constexpr size_t kCaptainPortrait = 0;
  static constexpr size_t kVillageHeadPortrait = 1;
  // The wait between the end of loading and the opening lines, in seconds of game time.
  static constexpr float kOpeningDelaySeconds = 3.0f;

  ProtectVillageEvent();
  ~ProtectVillageEvent() override;

  void SetEnemy(EnemyC* enemy) override;
  void SetEventCharacter(Character* character) override;
  void End() override;

  qf::Ref<Character> eventCharacter;  // the village head
  qf::Ref<EnemyC> enemyC;             // the intruders' captain
  int teamID = 0;

 protected:
  void Populate(EventPopulation& population) override;
  void OnLevelLoaded(PlayerC& player) override;

 private:
  void OnDiscoveredPlayer(Character* who);
  void OnKilled(Character* who);
  void EndDialogGetAward(DiaLogData closed);
  // The game manager's per-frame update while the opening lines wait.
  void WaitForOpening();
  void StopWaiting();

  bool captainWatching_ = false;
  bool villageHeadWatching_ = false;
  bool waiting_ = false;
  float waited_ = 0.0f;
};

}  // namespace game
