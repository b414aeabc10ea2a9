#pragma once
// The treasury raid: a treasury building on a cell of a door colour, its guards on the cell before
// its door, and a passer-by elsewhere who suggests raiding it. The guards' captain's death opens
// the door (the building's own doing); the event pays its award (300 merit) when the captain dies
// after the player has met the passer-by, on the passer-by's closing line. The boxes inside pay
// their own awards.
//
// A land without a cell of a door colour gets no treasury: the event then places nobody and can
// never pay.

#include "engine/core/Ref.h"
#include "game/combat/EnemyC.h"
#include "game/events/PopulatingEvent.h"
#include "game/events/Treasury.h"

namespace game {

class DespoiTtreasuryEvent : public PopulatingEvent {
 public:
  static constexpr size_t kCaptainPortrait = 0;
  static constexpr size_t kPasserbyPortrait = 1;

  DespoiTtreasuryEvent();

  void SetEnemy(EnemyC* enemy) override;
  void SetEventCharacter(Character* character) override;

  // The cell before the treasury's door, for the door side its colour gives (any colour that is
  // none of north, south and east counts as west).
  static glm::vec2 GuardsCell(const MapGridData& treasuryCell);

  int enemyTeamID = 0;
  MapGridData mapGridData;            // the treasury's cell
  qf::Ref<EnemyC> enemyC;             // the guards' captain
  qf::Ref<Character> eventCharacter;  // the passer-by
  qf::Ref<Treasury> treasury;
  bool isSventCharacterSeen = false;  // the passer-by has spoken to the player

 protected:
  void Populate(EventPopulation& population) override;
  void OnLevelLoaded(PlayerC& player) override;

 private:
  void OnEventCharacterDiscoveredPlayer(Character* who);
  void OnKilled(Character* who);
  void EndDialogGetAward(DiaLogData closed);

  bool captainWatching_ = false;
  bool passerbyWatching_ = false;
};

}  // namespace game
