#pragma once
// Calls upwards. A module may include only the modules below it (docs/architecture.md, "Module
// graph"); where the design has a lower module call a higher one (the game manager opening a
// window, the end of a level reaching every subsystem that took part in it), the lower module
// declares an interface and the higher module provides it here:
//  - an object that provides an interface for as long as it lives (the window manager, the lifebar
//    container, the player) registers itself and keeps the returned ProviderRegistration; when the
//    object is destroyed the registration ends with it, so a destroyed provider is never called;
//  - a module whose provider has no object of its own (rules, set-up steps) installs one, owned by
//    the registry for as long as the registry lives.
// Providers of one interface are returned lowest `order` first, then in registration order.
// Required() is for interfaces the game cannot run without: a missing provider is an error that
// names the interface, raised at scene assembly (app/GameScene.cpp) rather than mid-game.

#include <algorithm>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <typeindex>
#include <utility>
#include <vector>

namespace game {

// Raised when an interface the caller cannot do without has no provider.
class MissingProvider : public std::logic_error {
 public:
  using std::logic_error::logic_error;
};

class ProviderRegistration;

class Providers {
 public:
  Providers() : state_(std::make_shared<State>()) {}
  Providers(const Providers&) = delete;
  Providers& operator=(const Providers&) = delete;

  // `provider` serves interface I until the returned registration is destroyed or reset.
  template <class I>
  [[nodiscard]] ProviderRegistration Register(I& provider, int order = 0);

  // The registry owns `provider` from now on.
  template <class I>
  void Install(std::unique_ptr<I> provider, int order = 0);

  // Every provider of I, lowest order first.
  template <class I>
  std::vector<I*> All() const {
    std::vector<I*> result;
    for (const Entry& e : state_->entries) {
      if (e.type == std::type_index(typeid(I))) result.push_back(static_cast<I*>(e.provider));
    }
    return result;
  }

  // The first provider of I, or null.
  template <class I>
  I* Find() const {
    for (const Entry& e : state_->entries) {
      if (e.type == std::type_index(typeid(I))) return static_cast<I*>(e.provider);
    }
    return nullptr;
  }

  // The first provider of I; MissingProvider naming I::kProvidedBy when there is none.
  template <class I>
  I& Require() const {
    if (I* provider = Find<I>()) return *provider;
    throw MissingProvider(std::string("nothing provides ") + I::kProvidedBy);
  }

 private:
  friend class ProviderRegistration;
  struct Entry {
    std::type_index type;
    void* provider;
    int order;
    std::uint64_t id;
  };
  struct State {
    std::vector<Entry> entries;  // sorted by order, then by id (registration order)
    std::vector<std::shared_ptr<void>> owned;
    std::uint64_t nextId = 1;
    void Remove(std::uint64_t id) {
      std::erase_if(entries, [id](const Entry& e) { return e.id == id; });
    }
  };

  std::uint64_t Add(std::type_index type, void* provider, int order) {
    const std::uint64_t id = state_->nextId++;
    Entry entry{type, provider, order, id};
    auto at = std::upper_bound(state_->entries.begin(), state_->entries.end(), entry,
                               [](const Entry& a, const Entry& b) { return a.order < b.order; });
    state_->entries.insert(at, entry);
    return id;
  }

  std::shared_ptr<State> state_;
};

// Ends a registration when destroyed (or reset); outliving the registry is harmless.
class ProviderRegistration {
 public:
  ProviderRegistration() = default;
  ProviderRegistration(const ProviderRegistration&) = delete;
  ProviderRegistration& operator=(const ProviderRegistration&) = delete;
  ProviderRegistration(ProviderRegistration&& other) noexcept
      : state_(std::move(other.state_)), id_(std::exchange(other.id_, 0)) {}
  ProviderRegistration& operator=(ProviderRegistration&& other) noexcept {
    if (this != &other) {
      Reset();
      state_ = std::move(other.state_);
      id_ = std::exchange(other.id_, 0);
    }
    return *this;
  }
  ~ProviderRegistration() { Reset(); }

  void Reset() {
    if (auto state = state_.lock(); state && id_ != 0) state->Remove(id_);
    state_.reset();
    id_ = 0;
  }
  bool active() const { return id_ != 0 && !state_.expired(); }

 private:
  friend class Providers;
  ProviderRegistration(std::weak_ptr<Providers::State> state, std::uint64_t id) : state_(std::move(state)), id_(id) {}

  std::weak_ptr<Providers::State> state_;
  std::uint64_t id_ = 0;
};

template <class I>
ProviderRegistration Providers::Register(I& provider, int order) {
  const std::uint64_t id = Add(std::type_index(typeid(I)), &provider, order);
  return ProviderRegistration(state_, id);
}

template <class I>
void Providers::Install(std::unique_ptr<I> provider, int order) {
  I* raw = provider.get();
  state_->owned.push_back(std::shared_ptr<I>(std::move(provider)));
  Add(std::type_index(typeid(I)), raw, order);
}

}  // namespace game
