/*
 * Stages a duel that the player learns of from a village head. Populate puts a lone fighter and
 * the head on separate cells; the fighter and his minimap marker stay hidden until the head
 * notices the player, which reveals both. After that the fighter's own discovery of the player
 * brings his challenge, and his death the closing lines, the last of which leads to the award. Two
 * watching flags record which meetings are still to come.
 */
#include "game/events/FightOvermatchEvent.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "game/combat/NeutralityC.h"
#include "game/core/GM.h"
#include "game/core/PathData.h"
#include "game/world/GridGeometry.h"

namespace game {

FightOvermatchEvent::FightOvermatchEvent()
    : PopulatingEvent(GameEventKind::FightOvermatch, "FightOvermatchEvent",
                      {"喂，少侠，那边有个疯子，四处找人挑战", "能否请你把他赶走", "我与你无冤无仇，但请与我一战",
                       "我不可能输", "谢少侠"},
                      2) {}

void FightOvermatchEvent::Populate(EventPopulation& population) {
  const MapGridData fighterCell = RandomCandidate(*population.cells);
  const BanditTeam fighter = AddBanditTeam(population, fighterCell.pos, 1, gameEventKind, true);
  teamID = fighter.teamID;
  // The team has one member, so the last record is the fighter's. Renaming him as a boss leaves
  // fighter.captainName outdated, so the portrait is looked up by record.name. The reference must
  // not be used once AddNeutralRecord has appended, since the vector may reallocate.
  LevelCharacterIData& record = population.characters->back();
  record.name = GM::Instance()->RandomEnemyName(CharacterKind::boss);
  characterHeadPortraitArr[kFighterPortrait] = CaptainPortrait(record.name);
  TakeCell(*population.cells, fighterCell.pos);

  const MapGridData headCell = RandomCandidate(*population.cells);
  AddEventTeam(*GM::Instance(), headCell.pos);
  AddNeutralRecord(population, "VillageHead",
                   CellCentre(headCell.pos, population.gridLength) + glm::vec3(0.0f, 1.0f, 0.0f), gameEventKind);
  characterHeadPortraitArr[kVillageHeadPortrait] = NamedPortrait("VillageHead");
  TakeCell(*population.cells, headCell.pos);
}

void FightOvermatchEvent::OnMiniMapReady(MiniMap& /*map*/) {
  // Hidden like the fighter until the village head has asked for help.
  if (villageHeadWatching_) ShowFighterMarker(false);
}

void FightOvermatchEvent::ShowFighterMarker(bool shown) {
  MiniMap* map = Map();
  if (!map) return;
  if (qf::Image* marker = map->MarkerOf(teamID, CharacterCamp::enemy)) marker->gameObject()->SetActive(shown);
}

void FightOvermatchEvent::SetEnemy(EnemyC* enemy) {
  if (!enemy) return;
  enemyC = enemy;
  SetCharacterShown(*enemy, false);
  fighterWatching_ = true;
  Listen(EventName::discoveredPlayer, CallBack<Character*>(this, &FightOvermatchEvent::OnDiscoveredPlayer));
  Listen(EventName::killed, CallBack<Character*>(this, &FightOvermatchEvent::OnKilled));
}

void FightOvermatchEvent::SetEventCharacter(Character* character) {
  if (!character) return;
  eventCharacter = character;
  villageHeadWatching_ = true;
  Listen(EventName::discoveredPlayer, CallBack<Character*>(this, &FightOvermatchEvent::OnDiscoveredPlayer));
}

void FightOvermatchEvent::OnLevelLoaded(PlayerC& /*player*/) {
  if (eventCharacter) SetTreeObject(*eventCharacter, "PlayerEntity", PlayerObject());
}

void FightOvermatchEvent::OnDiscoveredPlayer(Character* who) {
  if (!who) return;
  if (villageHeadWatching_ && who == eventCharacter.get()) {
    villageHeadWatching_ = false;
    if (auto* head = dynamic_cast<NeutralityC*>(who)) head->BehaviorTreeFinish();
    Say(0, kVillageHeadPortrait);
    Say(1, kVillageHeadPortrait);
    if (qf::GameObject* player = PlayerObject()) FacePoint(*who, player->transform().position());
    if (enemyC) SetCharacterShown(*enemyC, true);
    // The marker is switched on before it is told to flicker, as an inactive one would not be
    // drawn.
    ShowFighterMarker(true);
    if (MiniMap* map = Map()) map->IconFlicker(teamID, CharacterCamp::enemy);
  } else if (fighterWatching_ && who == enemyC.get()) {
    fighterWatching_ = false;
    Say(2, kFighterPortrait);
  }
  // Meeting the head clears one flag but keeps the subscription for the fighter's challenge;
  // clearing the second flag ends it.
  if (!villageHeadWatching_ && !fighterWatching_) {
    StopListening(EventName::discoveredPlayer, CallBack<Character*>(this, &FightOvermatchEvent::OnDiscoveredPlayer));
  }
}

void FightOvermatchEvent::OnKilled(Character* who) {
  if (!who || who != enemyC.get()) return;
  // Dropping the subscription here keeps the closing lines and the thanks from being played twice.
  StopListening(EventName::killed, CallBack<Character*>(this, &FightOvermatchEvent::OnKilled));
  Say(3, kFighterPortrait);
  Listen(EventName::dialogFinish, CallBack<DiaLogData>(this, &FightOvermatchEvent::EndDialogGetAward));
  Say(4, kVillageHeadPortrait);
  if (eventCharacter) {
    SetCharacterThankAnimation(*eventCharacter);
    if (qf::GameObject* player = PlayerObject()) FacePoint(*eventCharacter, player->transform().position());
  }
}

void FightOvermatchEvent::EndDialogGetAward(DiaLogData closed) {
  if (!IsLine(closed, 4, kVillageHeadPortrait)) return;
  Award();
  End();
}

}  // namespace game
