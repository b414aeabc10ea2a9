#pragma once
// Delayed calls: run a function after some seconds of game time, on the frame loop. A call bound
// to a component is cancelled when the component is destroyed.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Time.h"

namespace qf {

class Component;

class Invoker {
 public:
  explicit Invoker(const TimeState& time) : time_(time) {}

  std::uint64_t Invoke(Component* owner, float seconds, std::function<void()> fn, std::string name = {});
  void Cancel(std::uint64_t id);
  // With an empty name every call of the owner is cancelled.
  void Cancel(const Component* owner, std::string_view name = {});
  bool IsInvoking(const Component* owner, std::string_view name) const;
  void Tick();
  size_t Count() const { return calls_.size(); }
  void Clear() { calls_.clear(); }

 private:
  struct Call {
    std::uint64_t id;
    bool owned;
    Ref<Component> owner;
    double due;
    std::function<void()> fn;
    std::string name;
  };
  const TimeState& time_;
  std::vector<Call> calls_;
  std::uint64_t nextId_ = 0;
};

}  // namespace qf
