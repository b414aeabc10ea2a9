#pragma once
// A parameterless multicast hook (GM.OnUpdate): handlers are CallBack<> listeners, compared like
// bus listeners, and an invocation runs the handlers as they stood when it began, so a handler may
// remove itself (a lifebar whose character is gone) while the hook runs.

#include <memory>
#include <vector>

#include "game/core/CallBack.h"

namespace game {

class MulticastAction {
 public:
  void Add(CallBack<> handler) {
    auto next = std::make_shared<std::vector<CallBack<>>>(handlers_ ? *handlers_ : std::vector<CallBack<>>{});
    next->push_back(std::move(handler));
    handlers_ = std::move(next);
  }
  // Removes the last occurrence; a handler that is not there is ignored.
  void Remove(const CallBack<>& handler) {
    if (!handlers_) return;
    for (auto i = handlers_->size(); i-- > 0;) {
      if ((*handlers_)[i] == handler) {
        auto next = std::make_shared<std::vector<CallBack<>>>(*handlers_);
        next->erase(next->begin() + static_cast<long>(i));
        handlers_ = next->empty() ? nullptr : std::move(next);
        return;
      }
    }
  }
  bool HasListeners() const { return handlers_ != nullptr; }
  std::size_t Count() const { return handlers_ ? handlers_->size() : 0; }
  void Invoke() const {
    const auto snapshot = handlers_;
    if (!snapshot) return;
    for (const auto& handler : *snapshot) {
      if (!handler.identity().ReceiverGone()) handler.Invoke();
    }
  }
  void Clear() { handlers_.reset(); }

 private:
  std::shared_ptr<const std::vector<CallBack<>>> handlers_;
};

}  // namespace game
