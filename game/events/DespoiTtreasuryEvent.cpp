/*
 * Sets up a treasury with guards and a passer-by, then waits for two separate meetings with the
 * player. Populate places the building and writes the records; the Set methods later store the
 * spawned captain and passer-by and raise a watching flag for each. One handler serves both
 * discoveries, and the passer-by's is the one that starts listening for the captain's death. From
 * there the path runs through OnKilled and the passer-by's last line to the award.
 */
#include "game/events/DespoiTtreasuryEvent.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/combat/NeutralityC.h"
#include "game/core/GM.h"
#include "game/world/MapCellColor.h"

namespace game {

DespoiTtreasuryEvent::DespoiTtreasuryEvent()
    : PopulatingEvent(
          GameEventKind::DespoiTtreasury, "DespoiTtreasuryEvent",
          {"喂那边的那个，前面有个宝库，要不要大干一场", "有我在，谁也不能打这里的主意", "啊，失守了~", "干得不错嘛"},
          2) {}

glm::vec2 DespoiTtreasuryEvent::GuardsCell(const MapGridData& treasuryCell) {
  const glm::vec2 c = treasuryCell.pos;
  // North is the direction of falling y: for a treasury at (5, 7), a north door puts the guards at
  // (5, 6), an east door at (6, 7) and a west door at (4, 7).
  switch (TreasuryDoorFor(treasuryCell.color)) {
    case TreasuryDoor::north:
      return {c.x, c.y - 1.0f};
    case TreasuryDoor::south:
      return {c.x, c.y + 1.0f};
    case TreasuryDoor::east:
      return {c.x + 1.0f, c.y};
    case TreasuryDoor::west:
    case TreasuryDoor::none:
      break;
  }
  return {c.x - 1.0f, c.y};
}

void DespoiTtreasuryEvent::Populate(EventPopulation& population) {
  const int members = qf::Random::Range(1, 4);
  std::vector<MapGridData> sites;
  for (const MapGridData& cell : *population.cells)
    if (IsTreasurySite(cell)) sites.push_back(cell);
  // Returning before anything is appended leaves the population untouched: no team, no character
  // record, no cell taken.
  if (sites.empty()) {
    qf::log::Info("宝库没有可用的位置");
    return;
  }
  mapGridData = RandomCandidate(sites);
  GM& gm = *GM::Instance();
  // The reference stays null when no building is created, which is why SetEnemy tests it before
  // handing over the captain.
  if (qf::GameObject* building = gm.CreateTreasury(mapGridData)) treasury = building->GetComponent<Treasury>();

  const BanditTeam guards = AddBanditTeam(population, GuardsCell(mapGridData), members, gameEventKind, false);
  enemyTeamID = guards.teamID;
  characterHeadPortraitArr[kCaptainPortrait] = CaptainPortrait(guards.captainName);
  TakeCell(*population.cells, mapGridData.pos);

  const MapGridData passerbyCell = RandomCandidate(*population.cells);
  AddEventTeam(*GM::Instance(), passerbyCell.pos);
  AddNeutralRecord(population, "Passerby", GM::RandomLevelCharacterPosition(passerbyCell.pos, population.gridLength, 0),
                   gameEventKind);
  characterHeadPortraitArr[kPasserbyPortrait] = NamedPortrait("Passerby");
  TakeCell(*population.cells, passerbyCell.pos);
}

void DespoiTtreasuryEvent::SetEnemy(EnemyC* enemy) {
  if (!enemy) return;
  enemyC = enemy;
  captainWatching_ = true;
  Listen(EventName::discoveredPlayer,
         CallBack<Character*>(this, &DespoiTtreasuryEvent::OnEventCharacterDiscoveredPlayer));
  if (treasury) treasury->enemyCharacter = enemy;
}

void DespoiTtreasuryEvent::SetEventCharacter(Character* character) {
  if (!character) return;
  eventCharacter = character;
  passerbyWatching_ = true;
  Listen(EventName::discoveredPlayer,
         CallBack<Character*>(this, &DespoiTtreasuryEvent::OnEventCharacterDiscoveredPlayer));
}

void DespoiTtreasuryEvent::OnLevelLoaded(PlayerC& /*player*/) {
  if (eventCharacter) SetTreeObject(*eventCharacter, "PlayerEntity", PlayerObject());
}

void DespoiTtreasuryEvent::OnEventCharacterDiscoveredPlayer(Character* who) {
  if (!who) return;
  if (passerbyWatching_ && who == eventCharacter.get()) {
    passerbyWatching_ = false;
    // Deaths are listened for only from this meeting on, so a captain killed earlier never reaches
    // OnKilled and the award path does not start.
    Listen(EventName::killed, CallBack<Character*>(this, &DespoiTtreasuryEvent::OnKilled));
    if (auto* passerby = dynamic_cast<NeutralityC*>(who)) passerby->BehaviorTreeFinish();
    Say(0, kPasserbyPortrait);
    isSventCharacterSeen = true;
    if (MiniMap* map = Map()) map->IconFlicker(enemyTeamID, CharacterCamp::enemy);
  } else if (captainWatching_ && who == enemyC.get()) {
    captainWatching_ = false;
    Say(1, kCaptainPortrait);
  }
  // Both discoveries share this handler, so listening ends only when both flags are down, in
  // whichever order the two characters noticed the player.
  if (!passerbyWatching_ && !captainWatching_) {
    StopListening(EventName::discoveredPlayer,
                  CallBack<Character*>(this, &DespoiTtreasuryEvent::OnEventCharacterDiscoveredPlayer));
  }
}

void DespoiTtreasuryEvent::OnKilled(Character* who) {
  if (!who || who != enemyC.get()) return;
  StopListening(EventName::killed, CallBack<Character*>(this, &DespoiTtreasuryEvent::OnKilled));
  Listen(EventName::dialogFinish, CallBack<DiaLogData>(this, &DespoiTtreasuryEvent::EndDialogGetAward));
  Say(2, kCaptainPortrait);
  Say(3, kPasserbyPortrait);
  if (eventCharacter) {
    SetCharacterThankAnimation(*eventCharacter);
    if (qf::GameObject* player = PlayerObject()) FacePoint(*eventCharacter, player->transform().position());
  }
}

void DespoiTtreasuryEvent::EndDialogGetAward(DiaLogData closed) {
  if (!IsLine(closed, 3, kPasserbyPortrait)) return;
  Award();
  End();
}

}  // namespace game
