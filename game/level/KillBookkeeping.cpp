/*
 * Settles a character's death on the game manager's lists and counters. OnKill looks for the
 * character in the enemy, friendly and neutral lists, in that order, so list membership decides
 * what the death brings. EnemyKilled pays the merit and the drop before it books the kill and the
 * team's loss, and leaves the win to a delayed call. Since a settled death takes the character out
 * of its list, a second report of it finds no entry and changes nothing.
 */
#include "game/level/KillBookkeeping.h"

#include <algorithm>
#include <optional>
#include <stdexcept>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/combat/EnemyC.h"
#include "game/combat/PlayerO.h"
#include "game/core/EventCenter.h"
#include "game/core/GM.h"

namespace game {

namespace {

// Compares by object identity and erases the first match; the result tells OnKill whether the
// character was in the list at all.
template <class RefT>
bool Remove(std::vector<RefT>& list, const Character* character) {
  const auto it = std::find_if(list.begin(), list.end(), [character](const RefT& r) { return r.get() == character; });
  if (it == list.end()) return false;
  list.erase(it);
  return true;
}

template <class RefT>
bool Contains(const std::vector<RefT>& list, const Character* character) {
  return std::any_of(list.begin(), list.end(), [character](const RefT& r) { return r.get() == character; });
}

// teamID is itself the index into the list: with 3 teams, 0 to 2 pass while -1 and 3 throw.
CharacterTeamData& TeamOf(std::vector<CharacterTeamData>& teams, const Character& character, const char* list) {
  if (character.teamID < 0 || static_cast<std::size_t>(character.teamID) >= teams.size()) {
    throw std::logic_error("GM.OnKill: '" + character.gameObject()->name + "' belongs to team " +
                           std::to_string(character.teamID) + ", which is not in the " + list);
  }
  return teams[static_cast<std::size_t>(character.teamID)];
}

const PropData& DroppedItem(const GM& gm, const AwardInfo& award) {
  const auto it = gm.propDataDic.find(award.id);
  if (it == gm.propDataDic.end() || !it->second) {
    throw std::logic_error("GM.OnKill: the dropped item " + std::to_string(award.id) + " is not in the prop catalogue");
  }
  return *it->second;
}

const AwardData& DropTable(const GM& gm, std::size_t index) {
  if (index >= gm.popUpAwardDataArr.size()) {
    throw std::logic_error("GM.OnKill: there is no drop table " + std::to_string(index));
  }
  return gm.popUpAwardDataArr[index];
}

// The win follows a moment after the last boss fell, if the level is still the same by then: a
// level cleaned up in that second (given up, restarted, returned to the title) wins nothing.
void ScheduleWin(GM& gm) {
  const qf::Ref<PlayerO> player = gm.playerO;
  // Kept apart from the reference, so that a player who has gone since can be told from one who
  // was not there to begin with.
  const bool hadPlayer = static_cast<bool>(player);
  gm.Invoke(kWinDelaySeconds, [&gm, player, hadPlayer] {
    if (hadPlayer && (!player || gm.playerO != player)) {
      qf::log::Info("GM.OnKill: the level ended before its win");
      return;
    }
    gm.OnWin();
  });
}

void EnemyKilled(GM& gm, EnemyC& enemy) {
  const bool gainsEnergy = qf::Random::Range(0, 2) == 0;
  if (gainsEnergy && gm.playerO) gm.playerO->GetZhenQi(1);
  Remove(gm.enemyCharacterList, &enemy);

  std::optional<AwardInfo> drop;
  bool lastBoss = false;
  switch (enemy.characterKind) {
    case CharacterKind::normal:
      gm.contribution += kNormalKillMerit;
      drop = GM::RandomAward(DropTable(gm, 1));
      break;
    case CharacterKind::elite:
    case CharacterKind::captain:
      gm.contribution += kEliteKillMerit;
      drop = GM::RandomAward(DropTable(gm, 1));
      break;
    case CharacterKind::character:
      gm.contribution += kCharacterKillMerit;
      drop = GM::RandomAward(DropTable(gm, 0));
      // Listeners get the address of the local drop and may change it in place; the notice and the
      // action below use the changed values. The pointer must not be kept after the broadcast.
      if (drop) EventCenter::Broadcast<AwardInfo*>(EventName::dropTreasures, &*drop);
      break;
    case CharacterKind::boss:
      Remove(gm.bossList, &enemy);
      qf::log::Info("Boss被击杀从Boss列表中移除 bossCount: " + std::to_string(gm.bossList.size()));
      gm.contribution += kBossKillMerit;
      drop = GM::RandomAward(DropTable(gm, 0));
      if (drop) {
        EventCenter::Broadcast<AwardInfo*>(EventName::dropTreasures, &*drop);
        const PropData& item = DroppedItem(gm, *drop);
        qf::log::Info(item.name + " ID: " + std::to_string(drop->id) + " IsLong: " + (item.isLong ? "true" : "false"));
      }
      // Only noted here and acted on after the switch, so the boss's own drop takes effect before
      // the player is marked and the win scheduled.
      lastBoss = gm.bossList.empty();
      break;
  }
  if (drop) {
    const PropData& item = DroppedItem(gm, *drop);
    gm.Windows().OpenGetItemTip(*drop);
    if (item.action) item.action(drop->count);
  }

  if (lastBoss) {
    if (gm.playerO) gm.playerO->SetIsDead(true);
    ScheduleWin(gm);
  }

  gm.killedEnemyList.push_back(KilledEnemy{qf::Ref<Character>(&enemy), enemy.characterKind});
  ++gm.playerKillCount;
  CharacterTeamData& team = TeamOf(gm.enemyTeamDataList, enemy, "enemy team list");
  --team.enemyCount;
  // A team of 2 goes to 1 in silence, then to 0 and is announced; the exact test keeps a count
  // below 0 silent.
  if (team.enemyCount == 0) EventCenter::Broadcast<int>(EventName::enemyTeamDead, enemy.teamID);
}

void BystanderKilled(GM& gm, Character& character) {
  CharacterTeamData& team = TeamOf(gm.eventCharacterTeamDataList, character, "event team list");
  --team.enemyCount;
  if (team.enemyCount < 1) EventCenter::Broadcast<int>(EventName::eventCharacterTeamDead, character.teamID);
  // Removed last, so listeners of the team's end still find the character in the neutral list; an
  // enemy has already left its list by then.
  Remove(gm.neutralityCharacterList, &character);
}

}  // namespace

void OnKill(GM& gm, Character* character) {
  if (!character) return;
  if (Contains(gm.enemyCharacterList, character)) {
    // An entry of the enemy list that is not an EnemyC falls through to the friendly and neutral
    // lists.
    if (auto* enemy = dynamic_cast<EnemyC*>(character)) {
      EnemyKilled(gm, *enemy);
      return;
    }
  }
  if (Remove(gm.friendCharacterList, character)) return;
  if (Contains(gm.neutralityCharacterList, character)) BystanderKilled(gm, *character);
}

}  // namespace game
