/*
 * Runs the robbery of a merchant from the bus events of its characters. A sighting of the player
 * and a blow to a bandit near the captain both lead into StartEvent, which plays the opening once
 * and drops both triggers. The captain's death is watched separately and does not depend on
 * started_, so the rescue also counts when the opening never played. OnKilled says the two lines
 * of thanks, and the closing of the second leads to Award and End.
 */
#include "game/events/SaveMerchantEvent.h"

#include "game/combat/NeutralityC.h"
#include "game/core/GM.h"

namespace game {

namespace {

constexpr std::size_t kCaptain = 0;
constexpr std::size_t kMerchant = 1;
constexpr const char* kMerchantName = "Merchant";

// Gives null for an id outside the list. The sign is tested first because a negative id cast to
// size_t would become a huge number. The pointer goes into GM's vector, so use it at once and do
// not keep it.
const CharacterTeamData* EnemyTeamOf(const GM& gm, const Character& character) {
  if (character.teamID < 0 || static_cast<std::size_t>(character.teamID) >= gm.enemyTeamDataList.size()) return nullptr;
  return &gm.enemyTeamDataList[static_cast<std::size_t>(character.teamID)];
}

}  // namespace

const std::vector<std::string>& SaveMerchantEvent::Lines() {
  static const std::vector<std::string> lines = {"啊，救命啊！", "把你身上值钱的东西统统交出来", "得救了，多谢少侠",
                                                 "一点薄礼请少侠收下"};
  return lines;
}

SaveMerchantEvent::SaveMerchantEvent() : RescueEvent(GameEventKind::SaveMerchant, "SaveMerchantEvent", Lines(), 2) {}

void SaveMerchantEvent::Populate(RescuePopulation& population) {
  const glm::vec2 g = RandomCandidate(population.cells).pos;
  const BanditTeam bandits = AddBanditTeam(population, g, false);
  banditTeamID_ = bandits.teamID;
  characterHeadPortraitArr[kCaptain] = CaptainPortrait(bandits.captainName);
  AddEventTeam(population.gm, g);
  AddNeutralCharacter(population, kMerchantName, CellStandingPoint(g, population.gridLength));
  characterHeadPortraitArr[kMerchant] = NamedPortrait(kMerchantName);
  TakeCell(population.cells, g);
}

void SaveMerchantEvent::SetEnemy(EnemyC* enemy) {
  if (!enemy || enemy->characterKind != CharacterKind::character) return;
  enemyC = enemy;
  EventCenterAddListener(EventName::killed, CallBack<Character*>(this, &SaveMerchantEvent::OnKilled));
  EventCenterAddListener(EventName::hurt, CallBack<Character*>(this, &SaveMerchantEvent::OnHurt));
}

void SaveMerchantEvent::SetEventCharacter(Character* character) {
  if (!character) return;
  eventCharacter = character;
  EventCenterAddListener(EventName::discoveredPlayer,
                         CallBack<Character*>(this, &SaveMerchantEvent::OnEventCharacterDiscoveredPlayer));
  SetCharacterFearAnimation(*character);
}

void SaveMerchantEvent::OnLevelLoaded(PlayerC& /*player*/) {
  TellPlayer(eventCharacter.get(), Player());
  FaceCharacter(eventCharacter.get(), enemyC.get());
}

void SaveMerchantEvent::OnEventCharacterDiscoveredPlayer(Character* who) {
  if (who && who == eventCharacter.get()) StartEvent();
}

void SaveMerchantEvent::OnHurt(Character* victim) {
  if (!victim || victim->characterCamp != CharacterCamp::enemy || !enemyC) return;
  const GM& gm = *GM::Instance();
  const CharacterTeamData* hurtTeam = EnemyTeamOf(gm, *victim);
  const CharacterTeamData* captainTeam = EnemyTeamOf(gm, *enemyC);
  if (!hurtTeam || !captainTeam) return;
  // Measured between team cells, not characters, and strictly below the limit: (0,0) to (2,2) is
  // about 2.83 and starts the event, (0,0) to (3,0) is 3 and does not. A blow to the captain
  // himself gives 0.
  if (glm::distance(hurtTeam->grid0, captainTeam->grid0) < kNearCaptainCells) StartEvent();
}

void SaveMerchantEvent::StartEvent() {
  EventCenterRemoveListener(EventName::discoveredPlayer,
                            CallBack<Character*>(this, &SaveMerchantEvent::OnEventCharacterDiscoveredPlayer));
  EventCenterRemoveListener(EventName::hurt, CallBack<Character*>(this, &SaveMerchantEvent::OnHurt));
  // Keeps the opening from playing twice should a trigger still arrive after the first.
  if (started_) return;
  started_ = true;
  Say(0, kMerchant);
  Say(1, kCaptain);
  IconFlicker(banditTeamID_, CharacterCamp::enemy);
  if (enemyC) SetCharacterMenaceAnimation(*enemyC);
}

void SaveMerchantEvent::OnKilled(Character* victim) {
  if (!victim || victim != enemyC.get()) return;
  EventCenterRemoveListener(EventName::killed, CallBack<Character*>(this, &SaveMerchantEvent::OnKilled));
  Say(2, kMerchant);
  EventCenterAddListener(EventName::dialogFinish, CallBack<DiaLogData>(this, &SaveMerchantEvent::EndDialogGetAward));
  Say(3, kMerchant);
  if (!eventCharacter) return;
  SetCharacterThankAnimation(*eventCharacter);
  SetCharacterIdleAnimation(*eventCharacter);
  if (Player()) Face(*eventCharacter, Player()->transform().position());
  if (auto* merchant = dynamic_cast<NeutralityC*>(eventCharacter.get())) merchant->BehaviorTreeFinish();
}

void SaveMerchantEvent::EndDialogGetAward(DiaLogData dialog) {
  if (dialog.desc != dialogDescArr[3]) return;
  Award();
  End();
}

}  // namespace game
