#pragma once
// A doctor held by bandits inside the level's settlement, whose gates are guarded (two guards per
// gate cell). The doctor calls out while the level loads and the captain silences him; when the
// doctor sees the player the captain threatens; killing the captain frees the doctor, who thanks
// the player, and the award (500 merit, 200 hit points) is paid as his last line closes.

#include <string>
#include <vector>

#include "game/events/RescueEvent.h"

namespace game {

class SaveDoctorEvent : public RescueEvent {
 public:
  static const std::vector<std::string>& Lines();
  SaveDoctorEvent();
  void SetEnemy(EnemyC* enemy) override;
  void SetEventCharacter(Character* character) override;

 private:
  void Populate(RescuePopulation& population) override;
  void OnLevelLoaded(PlayerC& player) override;
  void AddGateGuards(RescuePopulation& population);
  void OnEnemyDiscoveredPlayer(Character* who);
  void OnEventCharacterDiscoveredPlayer(Character* who);
  void OnKilled(Character* victim);
  void EndDialogGetAward(DiaLogData dialog);
};

}  // namespace game
