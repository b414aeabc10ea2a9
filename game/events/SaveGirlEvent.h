#pragma once
// A girl abducted by bandits; her father, elsewhere in the level, asks the player for help when he
// sees him. The captain notices the player and snarls when hurt; killing him frees the girl, who
// runs to her father. When the father sees the player after the rescue (at once, if he was never
// met before) he thanks him, and the award (500 merit) is paid as his thanks close.

#include <string>
#include <vector>

#include "game/combat/Girl.h"
#include "game/events/RescueEvent.h"

namespace game {

class SaveGirlEvent : public RescueEvent {
 public:
  static const std::vector<std::string>& Lines();
  static constexpr float kFatherAwayFromBandits = 5.0f;
  SaveGirlEvent();
  void SetEnemy(EnemyC* enemy) override;
  void SetEventCharacter(Character* character) override;

  qf::Ref<Girl> girl;
  bool girlIsSaved = false;
  bool isFatherDiscovered = false;

 private:
  void Populate(RescuePopulation& population) override;
  void OnLevelLoaded(PlayerC& player) override;
  void OnEnemyDiscoveredPlayer(Character* who);
  void OnEventCharacterDiscoveredPlayer(Character* who);
  void OnHurt(Character* victim);
  void OnKilled(Character* victim);
  void EndDialogGetAward(DiaLogData dialog);

  int banditTeamID_ = 0;
};

}  // namespace game
