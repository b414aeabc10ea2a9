/*
 * Runs the plundered-village event from population to award. Populate places the bandit team and
 * the village head around one random inner cell; loading then hands both back through SetEnemy and
 * SetEventCharacter, which start the listeners. A per-frame timer delays the opening lines, and
 * the first sighting by each of the two triggers one line. The captain's death queues the thanks,
 * and closing that line pays the award and ends the event.
 */
#include "game/events/ProtectVillageEvent.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "game/combat/NeutralityC.h"
#include "game/core/GM.h"

namespace game {

ProtectVillageEvent::ProtectVillageEvent()
    : PopulatingEvent(GameEventKind::protectVillage, "ProtectVillageEvent",
                      {"哈哈哈，这里的东西都归我了", "啊，谁能救救我", "少侠，救救我~",
                       "哼，事不关己，你最好别多管闲事", "得救啦！多谢少侠"},
                      2) {}

// The base destructor clears only bus listeners; the per-frame callback is not in that table and
// must be removed here, or the game manager would call a destroyed event.
ProtectVillageEvent::~ProtectVillageEvent() {
  StopWaiting();
}

void ProtectVillageEvent::Populate(EventPopulation& population) {
  // The upper bound is left out, as the index draw below relies on, so this gives 1, 2 or 3.
  const int members = qf::Random::Range(1, 4);
  const std::vector<glm::vec2>& inner = population.city->grayGrid;
  const glm::vec2 cell = inner[static_cast<std::size_t>(qf::Random::Range(0, static_cast<int>(inner.size())))];
  const BanditTeam intruders = AddBanditTeam(population, cell, members, gameEventKind, false);
  teamID = intruders.teamID;
  characterHeadPortraitArr[kCaptainPortrait] = CaptainPortrait(intruders.captainName);
  AddEventTeam(*GM::Instance(), cell);
  AddNeutralRecord(population, "VillageHead", GM::RandomLevelCharacterPosition(cell, population.gridLength, 0),
                   gameEventKind);
  characterHeadPortraitArr[kVillageHeadPortrait] = NamedPortrait("VillageHead");
  RemoveSettlement(*population.cells, *population.city);
}

void ProtectVillageEvent::SetEnemy(EnemyC* enemy) {
  if (!enemy) return;
  enemyC = enemy;
  captainWatching_ = true;
  Listen(EventName::discoveredPlayer, CallBack<Character*>(this, &ProtectVillageEvent::OnDiscoveredPlayer));
}

void ProtectVillageEvent::SetEventCharacter(Character* character) {
  if (!character) return;
  eventCharacter = character;
  villageHeadWatching_ = true;
  Listen(EventName::killed, CallBack<Character*>(this, &ProtectVillageEvent::OnKilled));
  Listen(EventName::discoveredPlayer, CallBack<Character*>(this, &ProtectVillageEvent::OnDiscoveredPlayer));
  SetCharacterFearAnimation(*character);
  // Works only if SetEnemy ran first; otherwise the village head keeps the direction he was
  // created with.
  if (enemyC) FacePoint(*character, enemyC->transform().position());
}

void ProtectVillageEvent::OnLevelLoaded(PlayerC& /*player*/) {
  waiting_ = true;
  waited_ = 0.0f;
  GM::Instance()->OnUpdate.Add(CallBack<>(this, &ProtectVillageEvent::WaitForOpening));
}

void ProtectVillageEvent::WaitForOpening() {
  waited_ += qf::Time::deltaTime();
  // With frames of 0.5 seconds the total reaches 3.0 on the sixth call, and the lines are queued
  // in that frame.
  if (waited_ < kOpeningDelaySeconds) return;
  StopWaiting();
  // The village head's behaviour tree learns of the player only now, not when loading ends.
  if (eventCharacter) SetTreeObject(*eventCharacter, "PlayerEntity", PlayerObject());
  Say(0, kCaptainPortrait);
  Say(1, kVillageHeadPortrait);
}

void ProtectVillageEvent::StopWaiting() {
  if (!waiting_) return;
  waiting_ = false;
  // Existing can give null, which matters when the event is destroyed after the game manager.
  if (GM* gm = GM::Existing()) gm->OnUpdate.Remove(CallBack<>(this, &ProtectVillageEvent::WaitForOpening));
}

void ProtectVillageEvent::OnDiscoveredPlayer(Character* who) {
  if (!who) return;
  if (captainWatching_ && who == enemyC.get()) {
    // Cleared before speaking, so later sightings by the captain do not repeat the warning.
    captainWatching_ = false;
    Say(3, kCaptainPortrait);
    SetCharacterMenaceAnimation(*enemyC);
  } else if (villageHeadWatching_ && who == eventCharacter.get()) {
    villageHeadWatching_ = false;
    Say(2, kVillageHeadPortrait);
    if (auto* head = dynamic_cast<NeutralityC*>(who)) head->BehaviorTreeFinish();
  }
  // The shared listener stays until both have spoken, whichever comes first.
  if (!captainWatching_ && !villageHeadWatching_) {
    StopListening(EventName::discoveredPlayer, CallBack<Character*>(this, &ProtectVillageEvent::OnDiscoveredPlayer));
  }
}

void ProtectVillageEvent::OnKilled(Character* who) {
  if (!who || who != enemyC.get()) return;
  StopListening(EventName::killed, CallBack<Character*>(this, &ProtectVillageEvent::OnKilled));
  // Registered before the line is queued, so its closing cannot be missed.
  Listen(EventName::dialogFinish, CallBack<DiaLogData>(this, &ProtectVillageEvent::EndDialogGetAward));
  Say(4, kVillageHeadPortrait);
  if (eventCharacter) {
    SetCharacterThankAnimation(*eventCharacter);
    // Thank is a trigger and State an integer: this resets the fear value 1 to 0 so that he does
    // not go back to cowering.
    SetCharacterIdleAnimation(*eventCharacter);
    if (qf::GameObject* player = PlayerObject()) FacePoint(*eventCharacter, player->transform().position());
  }
}

void ProtectVillageEvent::EndDialogGetAward(DiaLogData closed) {
  if (!IsLine(closed, 4, kVillageHeadPortrait)) return;
  Award();
  // End removes the dialogFinish listener, so closing the line again cannot pay twice.
  End();
}

void ProtectVillageEvent::End() {
  StopWaiting();
  PopulatingEvent::End();
}

}  // namespace game
