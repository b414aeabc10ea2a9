/*
 * Holds the table behind the bus, one slot per event indexed by the event's number, and the parts
 * of the bus that do not depend on a signature. The header's templates reach a slot through Entry,
 * compare signatures there and report trouble through the functions below. After a removal they
 * call OnListenerRemoved, which empties a slot that has lost its last listener.
 */
#include "game/core/EventCenter.h"

#include <array>

#include "engine/core/Log.h"

namespace game {

namespace detail {
// The first serial is 1, so 0 is never handed out; the counter has no locking.
std::uint64_t NextClosureSerial() {
  static std::uint64_t next = 0;
  return ++next;
}
}  // namespace detail

namespace {
// Created on first use and never torn down: the bus outlives scenes and windows.
std::array<detail::ListenerListPtr, kEventNameCount>& Table() {
  // The pointers start out null, so every event begins without an entry.
  static std::array<detail::ListenerListPtr, kEventNameCount> table;
  return table;
}
}  // namespace

detail::ListenerListPtr& EventCenter::Entry(EventName eventType) {
  const auto index = static_cast<std::size_t>(eventType);
  // A negative value turns into a huge unsigned index, so this one comparison rejects both -1 and
  // 49.
  if (index >= kEventNameCount) {
    throw std::out_of_range("event value " + std::to_string(static_cast<int>(eventType)) + " is not an EventName");
  }
  return Table()[index];
}

void EventCenter::OnListenerRemoved(EventName eventType) {
  detail::ListenerListPtr& slot = Entry(eventType);
  // Dropping the list also forgets its signature, so the next AddListener may fix another one. It
  // also keeps Broadcast quiet for an event nobody listens to: a null slot returns at once, while
  // an entry with no listeners throws.
  if (slot && slot->Count() == 0) slot.reset();
}

std::size_t EventCenter::ListenerCount(EventName eventType) {
  const detail::ListenerListPtr& slot = Entry(eventType);
  return slot ? slot->Count() : 0;
}

bool EventCenter::HasEntry(EventName eventType) {
  return static_cast<bool>(Entry(eventType));
}

void EventCenter::DebugDic() {
  std::size_t entries = 0;
  for (const auto& slot : Table()) entries += slot ? 1 : 0;
  qf::log::Info("m_EventTable键值对数量：" + std::to_string(entries));
  for (std::size_t i = 0; i < kEventNameCount; ++i) {
    const auto& slot = Table()[i];
    if (!slot) continue;
    qf::log::Info("m_EventTable:  Key: " + std::string(EventNameText(static_cast<EventName>(i))) +
                  "  Value: " + slot->SignatureName() + " x" + std::to_string(slot->Count()));
  }
}

void EventCenter::WarnAddMismatch(EventName eventType, const std::string& current, const std::string& adding) {
  qf::log::Warning("尝试为事件" + std::string(EventNameText(eventType)) + "添加不同类型的委托，当前事件所对应的委托是" +
                   current + "，要添加的委托类型为" + adding);
}

void EventCenter::WarnNoEntry(EventName eventType) {
  qf::log::Warning("移除监听错误：没有事件码" + std::string(EventNameText(eventType)));
}

void EventCenter::WarnEmptyEntry(EventName eventType) {
  qf::log::Warning("移除监听错误：事件" + std::string(EventNameText(eventType)) + "没有对应的委托");
}

void EventCenter::WarnRemoveMismatch(EventName eventType, const std::string& current, const std::string& removing) {
  qf::log::Warning("移除监听错误：尝试为事件" + std::string(EventNameText(eventType)) +
                   "移除不同类型的委托，当前委托类型为" + current + "，要移除的委托类型为" + removing);
}

// Broadcast also ends here when the entry exists but its listener count is zero.
void EventCenter::ThrowBroadcastMismatch(EventName eventType) {
  throw EventBroadcastError("广播事件错误：事件" + std::string(EventNameText(eventType)) + "对应委托具有不同的类型");
}

void EventCenter::WarnReceiverGone(EventName eventType) {
  qf::log::Warning("event " + std::string(EventNameText(eventType)) +
                   ": skipped a listener whose receiver was destroyed without removing it");
}

}  // namespace game
