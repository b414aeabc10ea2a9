#pragma once
// The one publish/subscribe bus of the game. Listeners are registered per EventName with a typed
// CallBack; the first listener of an event fixes its signature. A broadcast reaches the listener
// list as it stood when the broadcast began: lists behave as immutable values (a change made while
// a broadcast holds the list goes to a fresh copy), so a listener that adds or removes listeners
// changes later broadcasts only.
//
// Mismatched signatures: adding warns and throws EventSignatureError (the table is unchanged);
// removing warns and does nothing; broadcasting throws EventBroadcastError before any listener
// runs. An exception thrown by a listener stops the broadcast and reaches the broadcaster.
// Only the main thread uses the bus.

#include <memory>
#include <stdexcept>
#include <string>
#include <typeinfo>
#include <utility>
#include <vector>

#include "game/core/CallBack.h"
#include "game/core/CallBackList.h"
#include "game/core/EventName.h"
#include "game/core/TypeDisplayName.h"

namespace game {

class EventSignatureError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class EventBroadcastError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

namespace detail {

class ListenerListBase {
 public:
  virtual ~ListenerListBase() = default;
  virtual const std::type_info& Signature() const = 0;
  virtual std::string SignatureName() const = 0;
  virtual std::size_t Count() const = 0;
};

// The listeners of one event; a broadcast runs a snapshot of them (CallBackList).
template <class... Args>
class ListenerList final : public ListenerListBase {
 public:
  const std::type_info& Signature() const override { return typeid(CallBack<Args...>); }
  std::string SignatureName() const override { return CallBackSignatureName<Args...>(); }
  std::size_t Count() const override { return listeners.Count(); }
  CallBackList<Args...> listeners;
};

using ListenerListPtr = std::shared_ptr<ListenerListBase>;

}  // namespace detail

class EventCenter {
 public:
  EventCenter() = delete;

  template <class... Args>
  static void AddListener(EventName eventType, CallBack<Args...> listener);
  template <class... Args>
  static void RemoveListener(EventName eventType, const CallBack<Args...>& listener);
  // The argument types select the signature; give them explicitly where deduction would differ
  // from the listeners' (a string literal deduces const char*, a derived pointer its own type).
  template <class... Args>
  static void Broadcast(EventName eventType, Args... args);

  // Writes the table to the log. Diagnostic only.
  static void DebugDic();

  // Inspection: listeners registered for the event (0 when it has no entry).
  static std::size_t ListenerCount(EventName eventType);
  static bool HasEntry(EventName eventType);

 private:
  template <class... Args>
  static void OnListenerAdding(EventName eventType);
  template <class... Args>
  static bool OnListenerRemoving(EventName eventType);
  static void OnListenerRemoved(EventName eventType);

  // The slot of an event in the table; an empty pointer means the event has no entry.
  static detail::ListenerListPtr& Entry(EventName eventType);
  static void WarnAddMismatch(EventName eventType, const std::string& current, const std::string& adding);
  static void WarnNoEntry(EventName eventType);
  static void WarnEmptyEntry(EventName eventType);
  static void WarnRemoveMismatch(EventName eventType, const std::string& current, const std::string& removing);
  [[noreturn]] static void ThrowBroadcastMismatch(EventName eventType);
  static void WarnReceiverGone(EventName eventType);
};

template <class... Args>
void EventCenter::OnListenerAdding(EventName eventType) {
  const detail::ListenerListPtr& list = Entry(eventType);
  if (list && list->Count() > 0 && list->Signature() != typeid(CallBack<Args...>)) {
    WarnAddMismatch(eventType, list->SignatureName(), CallBackSignatureName<Args...>());
  }
}

template <class... Args>
void EventCenter::AddListener(EventName eventType, CallBack<Args...> listener) {
  OnListenerAdding<Args...>(eventType);
  detail::ListenerListPtr& slot = Entry(eventType);
  using List = detail::ListenerList<Args...>;
  if (slot && slot->Signature() != typeid(CallBack<Args...>)) {
    throw EventSignatureError("event " + std::string(EventNameText(eventType)) + " holds " + slot->SignatureName() +
                              " listeners; cannot add a " + CallBackSignatureName<Args...>());
  }
  if (!slot) slot = std::make_shared<List>();
  static_cast<List&>(*slot).listeners.Add(std::move(listener));
}

template <class... Args>
bool EventCenter::OnListenerRemoving(EventName eventType) {
  const detail::ListenerListPtr& list = Entry(eventType);
  if (!list) {
    WarnNoEntry(eventType);
    return false;
  }
  if (list->Count() == 0) {
    WarnEmptyEntry(eventType);
    return false;
  }
  if (list->Signature() != typeid(CallBack<Args...>)) {
    WarnRemoveMismatch(eventType, list->SignatureName(), CallBackSignatureName<Args...>());
    return false;
  }
  return true;
}

template <class... Args>
void EventCenter::RemoveListener(EventName eventType, const CallBack<Args...>& listener) {
  if (!OnListenerRemoving<Args...>(eventType)) return;
  detail::ListenerListPtr& slot = Entry(eventType);
  static_cast<detail::ListenerList<Args...>&>(*slot).listeners.Remove(listener);
  OnListenerRemoved(eventType);
}

template <class... Args>
void EventCenter::Broadcast(EventName eventType, Args... args) {
  static_assert(sizeof...(Args) <= 6, "bus broadcasts carry at most six arguments");
  // Holding the entry keeps it alive whatever the listeners do to the table; the list runs the
  // listeners as they stood when the broadcast began.
  const detail::ListenerListPtr entry = Entry(eventType);
  if (!entry) return;
  if (entry->Count() == 0 || entry->Signature() != typeid(CallBack<Args...>)) {
    ThrowBroadcastMismatch(eventType);
  }
  // Calling into a destroyed object would be undefined; its owner forgot to remove it.
  static_cast<const detail::ListenerList<Args...>&>(*entry).listeners.InvokeReporting(
      [eventType] { WarnReceiverGone(eventType); }, args...);
}

}  // namespace game
