#pragma once
// A wine merchant robbed by bandits. The robbery shows (the merchant's cry and the captain's
// demand) when the merchant sees the player or when the player hurts one of the bandits near the
// captain, whichever comes first, once. Killing the captain saves the merchant, who thanks the
// player; the award (500 merit, 50 hit points) is paid as his gift line closes.

#include <string>
#include <vector>

#include "game/events/RescueEvent.h"

namespace game {

class SaveMerchantEvent : public RescueEvent {
 public:
  static const std::vector<std::string>& Lines();
  // A hurt enemy whose team stands nearer than this (in cells) to the captain's starts the event.
  static constexpr float kNearCaptainCells = 3.0f;
  SaveMerchantEvent();
  void SetEnemy(EnemyC* enemy) override;
  void SetEventCharacter(Character* character) override;

  bool started() const { return started_; }

 private:
  void Populate(RescuePopulation& population) override;
  void OnLevelLoaded(PlayerC& player) override;
  void OnEventCharacterDiscoveredPlayer(Character* who);
  void OnHurt(Character* victim);
  void OnKilled(Character* victim);
  void StartEvent();
  void EndDialogGetAward(DiaLogData dialog);

  int banditTeamID_ = 0;
  bool started_ = false;
};

}  // namespace game
