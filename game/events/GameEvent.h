#pragma once
// The base of every in-level event (a rescue, a fight, the treasury raid, a change to the inn's
// goods). An event is a plain object held by the game manager (GM.gameEventArr) for one level: it
// is created when the player takes a level bar, given its award (SetAward) and initialised (Init,
// where it registers its bus listeners); from then on it works only through the event bus. Level
// loading hands it the characters whose record names its kind (SetEnemy, SetEventCharacter). A
// finished event pays its award once and ends itself; the level's clean-up ends every event.
//
// Listener bookkeeping: an event registers and removes its bus listeners through
// EventCenterAddListener / EventCenterRemoveListener, which keep the table m_EventTable of what it
// holds. Removing a listener the event does not hold changes nothing on the bus, so End may run
// twice and may remove listeners that were never added. An event that is destroyed removes what it
// still holds, so the bus never calls into a destroyed event.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/core/CallBack.h"
#include "game/core/EventCenter.h"
#include "game/core/LevelPropAndEvent.h"
#include "game/world/AwardData.h"
#include "game/world/GameEventKind.h"

namespace game {

class Character;
class EnemyC;

class GameEvent : public GameEventBase {
 public:
  GameEventKind gameEventKind = GameEventKind::none;  // set by the subclass's Init

  GameEvent() = default;
  GameEvent(const GameEvent&) = delete;
  GameEvent& operator=(const GameEvent&) = delete;
  ~GameEvent() override;

  // Set-up when created (after SetAward): the kind and the bus listeners.
  virtual void Init() = 0;
  // Removes every listener the event registered; safe to call again.
  void End() override = 0;
  // A created enemy-camp character whose record names this event's kind.
  virtual void SetEnemy(EnemyC* enemyC);
  // A created neutral character whose record names this event's kind.
  virtual void SetEventCharacter(Character* character);

  void SetAward(int contributionValue, int hitPoints, std::optional<AwardInfo> propAward);
  // Pays the award: the log line, then merit (getContribution), hit points (recoverHP and the
  // scrolling report "获得恢复" + number) and the prop, each only when there is one.
  virtual void Award();

  int awardContribution() const { return contribution; }
  int awardHP() const { return HP; }
  const std::optional<AwardInfo>& awardProp() const { return prop; }
  // How many listeners the event holds on the bus.
  size_t heldListenerCount() const { return m_EventTable.size(); }

  // The resource path of an event's voice clip for one dialog line: "AudioClip/GameEvent/" + the
  // class name + "_" + the line's index, or empty when there is no such clip (the line is then
  // spoken without a voice).
  static std::string VoiceClipPath(std::string_view className, size_t line);

  // The character's animation state machine: its own, or the one on its object or below.
  static void SetCharacterIdleAnimation(Character& character);    // integer "State" := 0
  static void SetCharacterFearAnimation(Character& character);    // integer "State" := 1
  static void SetCharacterThankAnimation(Character& character);   // trigger "Thank"
  static void SetCharacterMenaceAnimation(Character& character);  // trigger "Menace"

 protected:
  int contribution = 0;
  int HP = 0;
  std::optional<AwardInfo> prop;

  // Adds the listener on the bus and records it.
  template <class... Args>
  void EventCenterAddListener(EventName eventType, CallBack<Args...> listener);
  // Removes the listener from the bus if the event holds it (same event, same receiver and
  // function); otherwise nothing is removed, and for a listener without arguments the log says
  // "列表中没有" + the event + " , " + the listener.
  template <class... Args>
  void EventCenterRemoveListener(EventName eventType, const CallBack<Args...>& listener);
  // Removes every listener the event holds.
  void RemoveEveryListener();

 private:
  struct HeldListener {
    EventName eventType;
    detail::ListenerIdentity identity;
    std::function<void()> removeFromBus;
  };
  // Every listener this event registered and has not removed, in registration order.
  std::vector<HeldListener> m_EventTable;

  bool Release(EventName eventType, const detail::ListenerIdentity& identity);
  static void LogNotHeld(EventName eventType, const std::string& listener);
};

template <class... Args>
void GameEvent::EventCenterAddListener(EventName eventType, CallBack<Args...> listener) {
  EventCenter::AddListener(eventType, listener);
  m_EventTable.push_back(
      {eventType, listener.identity(), [eventType, listener] { EventCenter::RemoveListener(eventType, listener); }});
}

template <class... Args>
void GameEvent::EventCenterRemoveListener(EventName eventType, const CallBack<Args...>& listener) {
  if (Release(eventType, listener.identity())) return;
  if constexpr (sizeof...(Args) == 0) LogNotHeld(eventType, CallBackSignatureName<Args...>());
}

}  // namespace game
