#pragma once
// A fighter besieged by bandits who calls for help when he sees the player; killing the bandits'
// captain frees him, and the award (500 merit) is paid as his closing line ends.

#include <string>
#include <vector>

#include "game/events/RescueEvent.h"

namespace game {

class SaveCharacterEvent : public RescueEvent {
 public:
  static const std::vector<std::string>& Lines();
  SaveCharacterEvent();
  void SetEnemy(EnemyC* enemy) override;
  void SetEventCharacter(Character* character) override;

 private:
  void Populate(RescuePopulation& population) override;
  void OnLevelLoaded(PlayerC& player) override;
  void OnEnemyDiscoveredPlayer(Character* who);
  void OnEventCharacterDiscoveredPlayer(Character* who);
  void OnKilled(Character* victim);
  void EndDialogGetAward(DiaLogData dialog);

  int banditTeamID_ = 0;
};

}  // namespace game
