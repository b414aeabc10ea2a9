#pragma once
// A dog stolen from its owner. Hidden at first: only the owner stands in the level. When he sees
// the player he asks for help and the dog and a passer-by appear; the passer-by points at the
// thieves, who stay hidden until the dog itself has seen the player. Killing the thieves' captain
// frees the dog, which runs to its owner; when the owner sees the player again he thanks him and
// the award (600 merit) is paid as the thanks close. If the player hurts the level's boss first,
// the owner turns out to be the thief's master and attacks as a fighter of his own: killing him
// pays the award and 250 merit more.

#include <string>
#include <vector>

#include "game/combat/Girl.h"
#include "game/events/RescueEvent.h"

namespace game {

class MiniMap;

class SaveDogEvent : public RescueEvent {
 public:
  static const std::vector<std::string>& Lines();
  // The hostile owner's numbers by the levels won.
  struct HostileOwnerNumbers {
    int mixHP;
    int attack;
    int defense;
  };
  static HostileOwnerNumbers HostileOwnerFor(int winCount);
  static constexpr int kHostileOwnerBonus = 250;

  SaveDogEvent();
  void SetEnemy(EnemyC* enemy) override;
  void SetEventCharacter(Character* character) override;

  int enemyTeamID = 0;
  int passerbyTeamID = 0;
  int dogTeamID = 0;
  qf::Ref<Character> passerbyCharacter;
  qf::Ref<Girl> dogCharacter;
  std::vector<qf::Ref<Character>> enemyArr;
  int enemyCount = 0;
  qf::Ref<EnemyC> eventEnemy;
  bool girlIsSaved = false;
  bool isEventCharacterDiscovered = false;

 private:
  void Populate(RescuePopulation& population) override;
  void OnLevelLoaded(PlayerC& player) override;
  void OnMiniMapInitFinish(MiniMap* miniMap);
  void OnEventCharacterDiscoveredPlayer(Character* who);
  void OnKilled(Character* victim);
  void OnHurt(Character* victim);
  void EventCharacterKilled(Character* victim);
  void EndDialogGetAward(DiaLogData dialog);
  void TurnOwnerHostile(const EnemyC& boss);

  bool thievesRevealed_ = false;
};

}  // namespace game
