#pragma once
// What the five rescue events have in common: their dialog lines with voice clips and speakers'
// portraits, the captain of the bandits (`enemyC`) and the person to rescue or who asks for help
// (`eventCharacter`), and the set-up of Init: the kind, a voice clip per line, and the listeners
// for the population (createLevelCharacterIData, where the event adds its people through
// RescueSetUp.h) and the end of loading (LoadGameFinish). Each of the two listeners removes itself
// when it runs. End removes every listener the event still holds.

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/combat/Character.h"
#include "game/combat/EnemyC.h"
#include "game/core/LevelPopulationEvent.h"
#include "game/events/GameEvent.h"
#include "game/events/RescueSetUp.h"
#include "game/world/CharacterCamp.h"
#include "game/world/DiaLogData.h"

namespace game {

class PlayerC;

class RescueEvent : public GameEvent {
 public:
  void Init() override;
  void End() override { RemoveEveryListener(); }

  const std::vector<std::string>& dialogLines() const { return dialogDescArr; }

 protected:
  RescueEvent(GameEventKind kind, std::string className, std::vector<std::string> lines, std::size_t portraits);

  // The event's people enter the population.
  virtual void Populate(RescuePopulation& population) = 0;
  // Loading has ended: the player exists.
  virtual void OnLevelLoaded(PlayerC& player) = 0;

  // Queues line `line` spoken by the portrait `portrait`.
  void Say(std::size_t line, std::size_t portrait);
  // The player's object, once loading has ended.
  qf::GameObject* Player() const { return playerObject.get(); }

  // The character turns about the vertical axis to look at the point taken at its own height.
  static void Face(Character& character, const qf::Vec3& point);
  static void FaceCharacter(Character* character, const Character* other);
  // Shows or hides the character (hidden characters are inactive).
  static void SetShown(Character* character, bool shown);
  // The character's behaviour tree learns "PlayerEntity".
  static void TellPlayer(Character* character, qf::GameObject* player);
  // Pulses, shows or hides the marker of a team on the level's minimap (nothing without one).
  static void IconFlicker(int teamID, CharacterCamp camp);
  static void ShowTeamIcon(int teamID, CharacterCamp camp, bool shown);

  std::vector<std::string> dialogDescArr;
  std::vector<std::string> audioClipArr;
  std::vector<std::string> characterHeadPortraitArr;
  qf::Ref<EnemyC> enemyC;
  qf::Ref<Character> eventCharacter;
  qf::Ref<qf::GameObject> playerObject;

 private:
  void OnCreateLevelCharacterIData(std::vector<MapGridData>* cells, std::vector<CharacterTeamData>* enemyTeams,
                                   std::vector<LevelCharacterIData>* characters, const MapData* map,
                                   const MapCityData* city, float gridLength);
  void OnLoadGameFinish(PlayerC* player);

  GameEventKind kind_;
  std::string className_;
};

}  // namespace game
