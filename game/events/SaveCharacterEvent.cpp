/*
 * Runs a rescue in which one neutral person stands among bandits on a single cell. Populate writes
 * the records, then SetEnemy and SetEventCharacter receive the spawned characters and register the
 * listeners that drive the rest. The person's sighting of the player triggers the call for help,
 * the captain's death triggers the closing line, and the end of that line pays the award. Each
 * handler first compares its argument with the stored character, because the events also report
 * other characters.
 */
#include "game/events/SaveCharacterEvent.h"

#include "game/combat/NeutralityC.h"
#include "game/core/GM.h"
#include "game/core/PathData.h"

namespace game {

namespace {

constexpr std::size_t kBesieged = 0;
constexpr const char* kBesiegedName = "SavedCharacter";
constexpr const char* kBesiegedPortrait = "Boss5HeadPortrait";

}  // namespace

const std::vector<std::string>& SaveCharacterEvent::Lines() {
  static const std::vector<std::string> lines = {"少侠，快来助我脱困！", "这是你应得的"};
  return lines;
}

SaveCharacterEvent::SaveCharacterEvent()
    : RescueEvent(GameEventKind::SaveCharacterEvent, "SaveCharacterEvent", Lines(), 1) {}

void SaveCharacterEvent::Populate(RescuePopulation& population) {
  // The position is copied out, so it stays valid when the cell is removed from the list at the
  // end.
  const glm::vec2 g = RandomCandidate(population.cells).pos;
  banditTeamID_ = AddBanditTeam(population, g, false).teamID;
  AddEventTeam(population.gm, g);
  AddNeutralCharacter(population, kBesiegedName, CellStandingPoint(g, population.gridLength));
  // The portrait is a fixed one, not built from the record name as NamedPortrait would do.
  characterHeadPortraitArr[kBesieged] = PathData::CharacterHeadPortraitPath + kBesiegedPortrait;
  TakeCell(population.cells, g);
}

void SaveCharacterEvent::SetEnemy(EnemyC* enemy) {
  // The captain is the one bandit of kind `character`, so this test keeps the others from
  // replacing him in enemyC.
  if (!enemy || enemy->characterKind != CharacterKind::character) return;
  enemyC = enemy;
  EventCenterAddListener(EventName::discoveredPlayer,
                         CallBack<Character*>(this, &SaveCharacterEvent::OnEnemyDiscoveredPlayer));
  EventCenterAddListener(EventName::killed, CallBack<Character*>(this, &SaveCharacterEvent::OnKilled));
}

void SaveCharacterEvent::SetEventCharacter(Character* character) {
  if (!character) return;
  eventCharacter = character;
  EventCenterAddListener(EventName::discoveredPlayer,
                         CallBack<Character*>(this, &SaveCharacterEvent::OnEventCharacterDiscoveredPlayer));
  // Uses the captain stored by SetEnemy, so SetEnemy has to run first for the person to face him.
  FaceCharacter(character, enemyC.get());
}

void SaveCharacterEvent::OnLevelLoaded(PlayerC& /*player*/) {
  TellPlayer(eventCharacter.get(), Player());
}

void SaveCharacterEvent::OnEnemyDiscoveredPlayer(Character* who) {
  if (!who || who != enemyC.get()) return;
  EventCenterRemoveListener(EventName::discoveredPlayer,
                            CallBack<Character*>(this, &SaveCharacterEvent::OnEnemyDiscoveredPlayer));
}

void SaveCharacterEvent::OnEventCharacterDiscoveredPlayer(Character* who) {
  if (!who || who != eventCharacter.get()) return;
  // Removed at the first sighting, so the call for help and the flicker are not repeated.
  EventCenterRemoveListener(EventName::discoveredPlayer,
                            CallBack<Character*>(this, &SaveCharacterEvent::OnEventCharacterDiscoveredPlayer));
  if (auto* besieged = dynamic_cast<NeutralityC*>(eventCharacter.get())) besieged->BehaviorTreeFinish();
  Say(0, kBesieged);
  IconFlicker(banditTeamID_, CharacterCamp::enemy);
}

void SaveCharacterEvent::OnKilled(Character* victim) {
  if (!victim || victim != enemyC.get()) return;
  EventCenterRemoveListener(EventName::killed, CallBack<Character*>(this, &SaveCharacterEvent::OnKilled));
  // Registered before the line is spoken, so the end of that line cannot be missed.
  EventCenterAddListener(EventName::dialogFinish, CallBack<DiaLogData>(this, &SaveCharacterEvent::EndDialogGetAward));
  Say(1, kBesieged);
  // Without the person only the gestures are skipped; the closing line, and with it the award, is
  // already under way.
  if (!eventCharacter) return;
  SetCharacterThankAnimation(*eventCharacter);
  if (Player()) Face(*eventCharacter, Player()->transform().position());
}

void SaveCharacterEvent::EndDialogGetAward(DiaLogData dialog) {
  if (dialog.desc != dialogDescArr[1]) return;
  Award();
  End();
}

}  // namespace game
