/*
 * Holds pending calls in the order they were made and lets Tick pick out the due ones. Owners are
 * matched by instance id, so cancelling never has to follow the stored reference.
 */
#include "engine/core/Invoker.h"

#include <algorithm>

#include "engine/core/Component.h"

namespace qf {

std::uint64_t Invoker::Invoke(Component* owner, float seconds, std::function<void()> fn, std::string name) {
  // Whether there was an owner is stored apart from the reference, so Tick can tell a call that
  // never had one from a call whose owner is gone. A negative delay counts as 0.
  calls_.push_back(Call{++nextId_, owner != nullptr, Ref<Component>(owner),
                        time_.time + static_cast<double>(std::max(0.0f, seconds)), std::move(fn), std::move(name)});
  return nextId_;
}

void Invoker::Cancel(std::uint64_t id) {
  std::erase_if(calls_, [id](const Call& c) { return c.id == id; });
}

void Invoker::Cancel(const Component* owner, std::string_view name) {
  const std::uint64_t ownerId = owner ? owner->InstanceId() : 0;
  std::erase_if(calls_, [&](const Call& c) {
    // Ownerless calls never match here; they can be cancelled only by id.
    return c.owned && c.owner.id() == ownerId && (name.empty() || c.name == name);
  });
}

bool Invoker::IsInvoking(const Component* owner, std::string_view name) const {
  const std::uint64_t ownerId = owner ? owner->InstanceId() : 0;
  return std::any_of(calls_.begin(), calls_.end(), [&](const Call& c) {
    return c.owned && c.owner.id() == ownerId && (name.empty() || c.name == name);
  });
}

void Invoker::Tick() {
  // Calls added while running wait for the next frame; due calls run in order of due time.
  std::vector<std::uint64_t> due;
  std::vector<std::pair<double, std::uint64_t>> order;
  // Only ids are gathered, because the functions run below may add or cancel calls and so move the
  // entries of calls_. Calls with equal due times keep the order in which they were made.
  for (const Call& c : calls_)
    if (c.due <= time_.time + 1e-6) order.emplace_back(c.due, c.id);
  std::stable_sort(order.begin(), order.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  for (const auto& [when, id] : order) {
    auto it = std::find_if(calls_.begin(), calls_.end(), [id = id](const Call& c) { return c.id == id; });
    if (it == calls_.end()) continue;  // cancelled by an earlier call
    // Taken out of the list before it runs, so the function can safely schedule itself again, and
    // IsInvoking no longer counts it.
    Call call = std::move(*it);
    calls_.erase(it);
    if (call.owned && !call.owner) continue;
    call.fn();
  }
}

}  // namespace qf
