/*
 * Puts one bandit team on a random free cell and sets it on the player as soon as the level has
 * loaded. Populate writes the records, SetEnemy then collects the spawned characters into enemyCs,
 * and the minimap and load hooks work from that list. Place 0 is the commander's: his death leads
 * to a closing line, and the closing of that line to the award.
 */
#include "game/events/ChasePlayerEvent.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"

namespace game {

ChasePlayerEvent::ChasePlayerEvent()
    : PopulatingEvent(GameEventKind::ChasePlayer, "ChasePlayerEvent",
                      {"贼人休动，就让我来做你的对手", "少侠好武艺，在下领教了"}, 1) {}

void ChasePlayerEvent::Populate(EventPopulation& population) {
  const int members = qf::Random::Range(1, 4);
  // One empty place per expected hunter; SetEnemy fills them, and a place left empty stays a null
  // reference, which OnLevelLoaded skips.
  enemyCs.assign(static_cast<std::size_t>(members), nullptr);
  enemyCount = 0;
  const MapGridData cell = RandomCandidate(*population.cells);
  const BanditTeam hunters = AddBanditTeam(population, cell.pos, members, gameEventKind, true);
  teamID = hunters.teamID;
  characterHeadPortraitArr[kCommanderPortrait] = CaptainPortrait(hunters.captainName);
  TakeCell(*population.cells, cell.pos);
}

void ChasePlayerEvent::SetEnemy(EnemyC* enemy) {
  if (!enemy) return;
  // The commander's record comes first, so he takes place 0.
  const auto place = static_cast<std::size_t>(enemy->characterKind == CharacterKind::character ? 0 : enemyCount);
  // The others take the running count as their place: with the commander in first, the next two
  // get 1 and 2. More hunters than planned grow the list instead of writing past its end.
  if (place >= enemyCs.size()) enemyCs.resize(place + 1);
  enemyCs[place] = enemy;
  ++enemyCount;
  if (enemy->characterKind == CharacterKind::character) {
    Listen(EventName::discoveredPlayer, CallBack<Character*>(this, &ChasePlayerEvent::OnDiscoveredPlayer));
    Listen(EventName::killed, CallBack<Character*>(this, &ChasePlayerEvent::OnKilled));
  }
}

void ChasePlayerEvent::OnMiniMapReady(MiniMap& map) {
  EnemyC* commander = Commander();
  if (commander && !commander->isDead())
    map.AddInUpdateChangePosDic(commander->transform(), teamID, CharacterCamp::enemy);
}

void ChasePlayerEvent::OnLevelLoaded(PlayerC& /*player*/) {
  Say(0, kCommanderPortrait);
  qf::GameObject* player = PlayerObject();
  for (const qf::Ref<EnemyC>& hunter : enemyCs) {
    if (!hunter) continue;
    hunter->opponent = player;
    SetTreeBool(*hunter, "Detected", true);
    SetTreeObject(*hunter, "TargetEntity", player);
    SetTreeBool(*hunter, "IsHaveVanishDistance", false);
  }
}

void ChasePlayerEvent::OnDiscoveredPlayer(Character* who) {
  if (!who || who != Commander()) return;
  StopListening(EventName::discoveredPlayer, CallBack<Character*>(this, &ChasePlayerEvent::OnDiscoveredPlayer));
}

void ChasePlayerEvent::OnKilled(Character* who) {
  if (!who || who != Commander()) return;
  StopListening(EventName::killed, CallBack<Character*>(this, &ChasePlayerEvent::OnKilled));
  if (MiniMap* map = Map()) map->RemoveInUpdateChangePosDic(who->transform());
  // Subscribed before the line is spoken, so that its closing cannot be missed.
  Listen(EventName::dialogFinish, CallBack<DiaLogData>(this, &ChasePlayerEvent::EndDialogGetAward));
  Say(1, kCommanderPortrait);
}

void ChasePlayerEvent::EndDialogGetAward(DiaLogData closed) {
  if (!IsLine(closed, 1, kCommanderPortrait)) return;
  Award();
  End();
}

}  // namespace game
