#pragma once
// An ordered list of listeners of one signature that may change while it runs: the bus keeps one
// per event, GM.OnUpdate is one, and a character keeps one per kind of contact. Running the list
// runs the listeners as they stood when it began, so a listener may remove itself or add others
// meanwhile; the change reaches later runs only. The list is changed in place while nothing runs
// it, and copied first when a run holds it, so adding and removing stay cheap.
// The same listener may be in the list several times (it then runs once per occurrence); removal
// takes away the last occurrence and ignores a listener that is not there.

#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

#include "game/core/CallBack.h"

namespace game {

template <class... Args>
class CallBackList {
 public:
  using Listener = CallBack<Args...>;
  using Listeners = std::vector<Listener>;

  void Add(Listener listener) { Writable().push_back(std::move(listener)); }

  // False when the listener is not in the list.
  bool Remove(const Listener& listener) {
    if (!listeners_) return false;
    for (auto i = listeners_->size(); i-- > 0;) {
      if (!((*listeners_)[i] == listener)) continue;
      Listeners& list = Writable();
      list.erase(list.begin() + static_cast<long>(i));
      if (list.empty()) listeners_.reset();
      return true;
    }
    return false;
  }

  bool Contains(const Listener& listener) const {
    if (!listeners_) return false;
    for (const Listener& l : *listeners_) {
      if (l == listener) return true;
    }
    return false;
  }
  std::size_t Count() const { return listeners_ ? listeners_->size() : 0; }
  bool HasListeners() const { return Count() > 0; }
  void Clear() { listeners_.reset(); }

  // The listeners as they stand; holding it keeps them so whatever happens to the list.
  std::shared_ptr<const Listeners> Snapshot() const { return listeners_; }

  // Runs the listeners of the snapshot. A listener whose receiver was destroyed without removing
  // itself is not called: `onReceiverGone` is, instead.
  template <class OnReceiverGone>
  void InvokeReporting(OnReceiverGone&& onReceiverGone, Args... args) const {
    const std::shared_ptr<const Listeners> snapshot = listeners_;
    if (!snapshot) return;
    for (const Listener& listener : *snapshot) {
      if (listener.identity().ReceiverGone()) {
        onReceiverGone();
        continue;
      }
      listener.Invoke(args...);
    }
  }
  // As InvokeReporting, skipping gone receivers silently.
  void Invoke(Args... args) const {
    InvokeReporting([] {}, args...);
  }

 private:
  Listeners& Writable() {
    if (!listeners_) {
      listeners_ = std::make_shared<Listeners>();
    } else if (listeners_.use_count() > 1) {
      listeners_ = std::make_shared<Listeners>(*listeners_);  // a run holds the old list
    }
    return *listeners_;
  }

  std::shared_ptr<Listeners> listeners_;
};

}  // namespace game
