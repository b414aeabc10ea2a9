#pragma once
// Bus listeners: a bound handler of 0 to 6 arguments returning nothing. A listener is a receiver
// plus a member function, a free function, or a closure. Two listeners are equal when both the
// receiver and the function are equal, which is what removal from the bus compares:
//   CallBack<int>(this, &GM::OnRecoverHP) == CallBack<int>(this, &GM::OnRecoverHP)
// A closure has no receiver; it equals only copies of the CallBack it was wrapped in, so keep that
// CallBack to remove it later.
//
// The argument types are the listener's signature: a CallBack<PlayerC*> is not a
// CallBack<Character*>. Game objects travel as pointers that are valid during the broadcast;
// a listener that keeps one stores a qf::Ref.

#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <typeinfo>
#include <utility>

#include "engine/core/Ref.h"

namespace game {

namespace detail {

// Who and what a listener calls, independent of its signature.
struct ListenerIdentity {
  bool receiverIsObject = false;
  std::uint64_t receiverKey = 0;                // instance id of a qf::Object receiver, else its address
  std::shared_ptr<qf::LifeToken> receiverLife;  // set for qf::Object receivers
  const std::type_info* functionType = nullptr;
  std::array<unsigned char, 16> function{};  // the function pointer's bytes, or a closure's serial

  bool operator==(const ListenerIdentity& other) const {
    return receiverIsObject == other.receiverIsObject && receiverKey == other.receiverKey &&
           (functionType == other.functionType ||
            (functionType && other.functionType && *functionType == *other.functionType)) &&
           function == other.function;
  }
  // A scene object or component that was destroyed without removing its listener.
  bool ReceiverGone() const { return receiverLife && !receiverLife->alive; }
};

std::uint64_t NextClosureSerial();

template <class R>
void SetReceiver(ListenerIdentity& id, const R* receiver) {
  if constexpr (std::is_base_of_v<qf::Object, R>) {
    const qf::Object* object = receiver;
    id.receiverIsObject = true;
    id.receiverKey = object->InstanceId();
    id.receiverLife = object->Token();
  } else {
    id.receiverKey = reinterpret_cast<std::uintptr_t>(static_cast<const void*>(receiver));
  }
}

template <class F>
void SetFunction(ListenerIdentity& id, const F& function) {
  static_assert(sizeof(F) <= sizeof(id.function), "function pointer too large for a listener identity");
  id.functionType = &typeid(F);
  std::memcpy(id.function.data(), &function, sizeof(F));
}

}  // namespace detail

template <class... Args>
class CallBack {
  static_assert(sizeof...(Args) <= 6, "bus listeners take at most six arguments");

 public:
  CallBack() = default;

  template <class R, class C>
  requires std::is_base_of_v<C, R> CallBack(R* receiver, void (C::*method)(Args...)) {
    detail::SetReceiver(identity_, receiver);
    detail::SetFunction(identity_, method);
    C* target = receiver;
    call_ = [target, method](Args... args) { (target->*method)(std::forward<Args>(args)...); };
  }

  template <class R, class C>
  requires std::is_base_of_v<C, R> CallBack(const R* receiver, void (C::*method)(Args...) const) {
    detail::SetReceiver(identity_, receiver);
    detail::SetFunction(identity_, method);
    const C* target = receiver;
    call_ = [target, method](Args... args) { (target->*method)(std::forward<Args>(args)...); };
  }

  CallBack(void (*function)(Args...)) {  // NOLINT: implicit on purpose, like a delegate
    detail::SetFunction(identity_, function);
    call_ = function;
  }

  // Every wrapping of a closure (a lambda, with or without captures) is its own listener.
  template <class F>
  requires(!std::is_pointer_v<std::decay_t<F>>) &&
      (!std::is_same_v<std::decay_t<F>, CallBack>)&&std::is_invocable_v<F&, Args...> explicit CallBack(F closure) {
    const std::uint64_t serial = detail::NextClosureSerial();
    identity_.functionType = &typeid(CallBack);
    std::memcpy(identity_.function.data(), &serial, sizeof(serial));
    call_ = std::move(closure);
  }

  explicit operator bool() const { return static_cast<bool>(call_); }
  void Invoke(Args... args) const { call_(std::forward<Args>(args)...); }
  bool operator==(const CallBack& other) const { return identity_ == other.identity_; }
  const detail::ListenerIdentity& identity() const { return identity_; }

 private:
  std::function<void(Args...)> call_;
  detail::ListenerIdentity identity_;
};

}  // namespace game
