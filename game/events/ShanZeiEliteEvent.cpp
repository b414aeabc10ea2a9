#include "game/events/ShanZeiEliteEvent.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "game/core/GM.h"

namespace game {

ShanZeiEliteEvent::ShanZeiEliteEvent()
    : PopulatingEvent(GameEventKind::ShanZeiElite, "ShanZeiEliteEvent",
                      {"滚开", "天堂有路你不走，地狱无门你闯进来", "弟兄们，给我上", "今天这是。。。碰上硬点子了"}, 2) {
}

void ShanZeiEliteEvent::Populate(EventPopulation& population) {
  // Range leaves out its upper bound, which the index draw below depends on, so this gives 1, 2 or
  // 3. The city's grayGrid must not be empty.
  const int members = qf::Random::Range(1, 4);
  const std::vector<glm::vec2>& inner = population.city->grayGrid;
  const glm::vec2 cell = inner[static_cast<std::size_t>(qf::Random::Range(0, static_cast<int>(inner.size())))];
  const BanditTeam band = AddBanditTeam(population, cell, members, gameEventKind, false);
  teamID = band.teamID;
  characterHeadPortraitArr[kCaptainPortrait] = CaptainPortrait(band.captainName);
  AddGateGuards(population, gameEventKind);
  RemoveSettlement(*population.cells, *population.city);
  // SetEnemy enters the guards, so it must run after this or they would be lost.
  doorEnemyDic.clear();
}

void ShanZeiEliteEvent::SetEnemy(EnemyC* enemy) {
  if (!enemy) return;
  if (enemy->characterKind != CharacterKind::character) {
    const std::vector<CharacterTeamData>& teams = GM::Instance()->enemyTeamDataList;
    const auto team = static_cast<std::size_t>(enemy->teamID);
    // A teamID of -1 turns into a huge index, fails the size test and stores the guard with cell
    // (0, 0).
    doorEnemyDic[qf::Ref<EnemyC>(enemy)] = team < teams.size() ? teams[team].grid0 : glm::vec2(0.0f);
    return;
  }
  enemyC = enemy;
  captainWatching_ = true;
  Listen(EventName::discoveredPlayer, CallBack<Character*>(this, &ShanZeiEliteEvent::OnDiscoveredPlayer));
  Listen(EventName::killed, CallBack<Character*>(this, &ShanZeiEliteEvent::OnKilled));
}

void ShanZeiEliteEvent::OnDiscoveredPlayer(Character* who) {
  if (!who) return;
  if (captainWatching_ && who == enemyC.get()) {
    captainWatching_ = false;
    if (MiniMap* map = Map()) map->IconFlicker(teamID, CharacterCamp::enemy);
    Say(1, kCaptainPortrait);
    Say(2, kCaptainPortrait);
    SetCharacterMenaceAnimation(*enemyC);
  } else if (doorEnemyIsDialog) {
    auto* guard = dynamic_cast<EnemyC*>(who);
    // Someone who is neither the watching captain nor a guard leaves the flag up, so the first
    // guard can still call out.
    if (!guard || !doorEnemyDic.contains(qf::Ref<EnemyC>(guard))) return;
    doorEnemyIsDialog = false;
    characterHeadPortraitArr[kGuardPortrait] = CaptainPortrait(guard->gameObject()->name);
    Say(0, kGuardPortrait);
  }
  StopListeningForSightings();
}

void ShanZeiEliteEvent::StopListeningForSightings() {
  if (captainWatching_ || doorEnemyIsDialog) return;
  StopListening(EventName::discoveredPlayer, CallBack<Character*>(this, &ShanZeiEliteEvent::OnDiscoveredPlayer));
}

void ShanZeiEliteEvent::OnKilled(Character* who) {
  if (!who || who != enemyC.get()) return;
  StopListening(EventName::killed, CallBack<Character*>(this, &ShanZeiEliteEvent::OnKilled));
  Listen(EventName::dialogFinish, CallBack<DiaLogData>(this, &ShanZeiEliteEvent::EndDialogGetAward));
  Say(3, kCaptainPortrait);
}

void ShanZeiEliteEvent::EndDialogGetAward(DiaLogData closed) {
  if (!IsLine(closed, 3, kCaptainPortrait)) return;
  Award();
  End();
}

}  // namespace game
