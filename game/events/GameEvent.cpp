/*
 * Pays an event's award and keeps its listener table in step with the bus. Each table entry
 * carries a closure that undoes its own registration, so removal needs no knowledge of the
 * handler's argument types. Both removal paths take the entry out of the table before they run its
 * closure. The animation helpers do nothing for a character without an animator.
 */
#include "game/events/GameEvent.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/resources/ResourceStore.h"
#include "game/combat/Character.h"
#include "game/core/GM.h"

namespace game {

namespace {

qf::Animator* AnimatorOf(Character& character) {
  if (qf::Animator* own = character.animator.get()) return own;
  return character.gameObject()->GetComponentInChildren<qf::Animator>(true);
}

}  // namespace

GameEvent::~GameEvent() {
  RemoveEveryListener();
}

void GameEvent::SetEnemy(EnemyC* /*enemyC*/) {}

void GameEvent::SetEventCharacter(Character* /*character*/) {}

void GameEvent::SetAward(int contributionValue, int hitPoints, std::optional<AwardInfo> propAward) {
  contribution = contributionValue;
  HP = hitPoints;
  prop = propAward;
}

// The parts are independent: 500 merit and 50 hit points send both broadcasts and open the report,
// while a part that is 0 or less is skipped.
void GameEvent::Award() {
  qf::log::Info(GameEventKindName(gameEventKind) + "获得任务奖励");
  if (contribution > 0) EventCenter::Broadcast(EventName::getContribution, contribution, std::string());
  if (HP > 0) {
    EventCenter::Broadcast(EventName::recoverHP, HP);
    GM::Instance()->Windows().OpenScrollReportWindow("获得恢复" + std::to_string(HP));
  }
  if (prop) {
    qf::log::Info("获得道具：" + std::to_string(prop->id));
    GM::Instance()->GetPropInCharacterData(*prop);
  }
}

// Takes out the first match only, so a listener added twice needs two removals. The result tells
// the caller whether the event held it.
bool GameEvent::Release(EventName eventType, const detail::ListenerIdentity& identity) {
  for (auto it = m_EventTable.begin(); it != m_EventTable.end(); ++it) {
    if (it->eventType != eventType || !(it->identity == identity)) continue;
    // The closure is moved out first because erase destroys the entry that owns it.
    const std::function<void()> remove = std::move(it->removeFromBus);
    m_EventTable.erase(it);
    remove();
    return true;
  }
  return false;
}

void GameEvent::RemoveEveryListener() {
  while (!m_EventTable.empty()) {
    const std::function<void()> remove = std::move(m_EventTable.back().removeFromBus);
    m_EventTable.pop_back();
    remove();
  }
}

void GameEvent::LogNotHeld(EventName eventType, const std::string& listener) {
  qf::log::Info("列表中没有" + std::string(EventNameText(eventType)) + " , " + listener);
}

std::string GameEvent::VoiceClipPath(std::string_view className, size_t line) {
  const std::string path = "AudioClip/GameEvent/" + std::string(className) + "_" + std::to_string(line);
  // The check includes the .wav extension, but the returned path leaves it out.
  return qf::ResourceStore::Instance().Exists(path + ".wav") ? path : std::string();
}

void GameEvent::SetCharacterIdleAnimation(Character& character) {
  if (qf::Animator* animator = AnimatorOf(character)) animator->SetInteger("State", 0);
}

void GameEvent::SetCharacterFearAnimation(Character& character) {
  if (qf::Animator* animator = AnimatorOf(character)) animator->SetInteger("State", 1);
}

void GameEvent::SetCharacterThankAnimation(Character& character) {
  if (qf::Animator* animator = AnimatorOf(character)) animator->SetTrigger("Thank");
}

void GameEvent::SetCharacterMenaceAnimation(Character& character) {
  if (qf::Animator* animator = AnimatorOf(character)) animator->SetTrigger("Menace");
}

}  // namespace game
