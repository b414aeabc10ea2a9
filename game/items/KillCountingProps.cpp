/*
 * Turns the bus event `killed` into rewards: each Init subscribes a handler that reads the totals
 * kept by GM and counts nothing itself. The seventh-kill props share the filter in
 * EverySeventhKillProp::OnKilled and differ only in OnSeventhKill. ZhuQueDan and SecretCommission
 * pay once, dropping their listener before they broadcast.
 */
#include "game/items/KillCountingProps.h"

#include <string>

#include "game/combat/Character.h"
#include "game/core/GM.h"

namespace game {

namespace {

bool IsEnemy(const Character* character) {
  return character && character->characterCamp == CharacterCamp::enemy;
}

}  // namespace

void EverySeventhKillProp::Init() {
  Prop::Init();
  Listen(EventName::killed, CallBack<Character*>(this, &EverySeventhKillProp::OnKilled));
}

void EverySeventhKillProp::OnKilled(Character* character) {
  // With kKillsPerEffect = 7, counts 7 and 14 pass and 8 does not. The camp test below matters
  // too: a bystander dying while the count still stands at 7 would otherwise fire the effect
  // again.
  const int kills = GM::Instance()->playerKillCount;
  // A count of 0 means the kill was not counted: not the seventh of anything.
  if (!IsEnemy(character) || kills <= 0 || kills % kKillsPerEffect != 0) return;
  OnSeventhKill();
}

void BaiHuDan::OnSeventhKill() {
  GM& gm = *GM::Instance();
  gm.Windows().OpenScrollReportWindow("白虎丹发动，增加1攻击力");
  EventCenter::Broadcast(EventName::CharacterAttackIncrease, 1);
}

void QingLongDan::OnSeventhKill() {
  GM& gm = *GM::Instance();
  gm.Windows().OpenScrollReportWindow("青龙丹发动，恢复30生命");
  EventCenter::Broadcast(EventName::recoverHP, 30);
}

void XuanWuDan::OnSeventhKill() {
  EventCenter::Broadcast(EventName::CharacterDefenseIncrease, 1);
  GM::Instance()->Windows().OpenScrollReportWindow("玄武丹发动，增加1防御力");
}

void RewardOrder::OnSeventhKill() {
  EventCenter::Broadcast(EventName::getContribution, kMerit, std::string("因悬赏卷轴"));
}

void ZhuQueDan::Init() {
  Prop::Init();
  Listen(EventName::killed, CallBack<Character*>(this, &ZhuQueDan::OnKilled));
}

void ZhuQueDan::OnKilled(Character* character) {
  // A threshold, not an equality: if the count has already passed 10, the next enemy killed still
  // fires the prop.
  if (!IsEnemy(character) || GM::Instance()->playerKillCount < kKills) return;
  StopListening(EventName::killed);
  EventCenter::Broadcast(EventName::recoverHP, kHitPoints);
  GM::Instance()->Windows().OpenScrollReportWindow("朱雀丹发动，恢复100生命");
}

void SecretCommission::Init() {
  Prop::Init();
  Listen(EventName::killed, CallBack<Character*>(this, &SecretCommission::OnKilled));
}

void SecretCommission::OnKilled(Character* /*character*/) {
  // Sizes 0 to 20 return; a 21st entry pays.
  if (GM::Instance()->killedEnemyList.size() <= kKills) return;
  StopListening(EventName::killed);
  EventCenter::Broadcast(EventName::getContribution, kMerit, std::string("因完成神秘委托"));
}

}  // namespace game
