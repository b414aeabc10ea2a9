#pragma once
// A list of contact handlers (a character's onTriggerStay and its siblings). Handlers are bus
// CallBacks, so one added as (this, &T::Method) is removed by an equal CallBack. Invoking runs the
// handlers as they stood when it began: a handler may remove itself, or add others, while the list
// runs (the lunge's contact check removes itself on its first call).

#include <cstddef>
#include <memory>
#include <vector>

#include "game/core/CallBack.h"

namespace game {

template <class... Args>
class HandlerList {
 public:
  using Handler = CallBack<Args...>;

  void Add(Handler handler) {
    auto next = std::make_shared<std::vector<Handler>>(handlers_ ? *handlers_ : std::vector<Handler>{});
    next->push_back(std::move(handler));
    handlers_ = std::move(next);
  }
  // Removes the last occurrence; a handler that is not in the list is ignored.
  void Remove(const Handler& handler) {
    if (!handlers_) return;
    for (auto i = handlers_->size(); i-- > 0;) {
      if (!((*handlers_)[i] == handler)) continue;
      auto next = std::make_shared<std::vector<Handler>>(*handlers_);
      next->erase(next->begin() + static_cast<long>(i));
      handlers_ = next->empty() ? nullptr : std::move(next);
      return;
    }
  }
  bool Contains(const Handler& handler) const {
    if (!handlers_) return false;
    for (const auto& h : *handlers_)
      if (h == handler) return true;
    return false;
  }
  std::size_t Count() const { return handlers_ ? handlers_->size() : 0; }
  void Clear() { handlers_.reset(); }

  void Invoke(Args... args) const {
    const auto snapshot = handlers_;
    if (!snapshot) return;
    for (const auto& handler : *snapshot) {
      // A receiver destroyed without unsubscribing is skipped rather than called.
      if (!handler.identity().ReceiverGone()) handler.Invoke(args...);
    }
  }

 private:
  std::shared_ptr<const std::vector<Handler>> handlers_;
};

}  // namespace game
