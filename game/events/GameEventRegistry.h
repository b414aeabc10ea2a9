#pragma once
// The event classes by kind. Each event class registers a factory for its kind; a level bar draws
// only kinds with a registered class (GetProp whenever some kind that can carry its prop has one),
// so a kind becomes drawable the moment its class is registered. The game uses the one instance
// (Instance()); tests make their own.

#include <functional>
#include <map>
#include <memory>

#include "game/world/GameEventKind.h"

namespace game {

class GameEvent;

class GameEventRegistry {
 public:
  using Factory = std::function<std::shared_ptr<GameEvent>()>;

  static GameEventRegistry& Instance();

  // Registers the class of a kind; throws std::invalid_argument for none and GetProp (they have
  // no class) and for a kind registered already.
  void Register(GameEventKind kind, Factory factory);
  // The kind has no class any more (nothing when it had none).
  void Unregister(GameEventKind kind) { factories_.erase(kind); }
  bool HasClass(GameEventKind kind) const { return factories_.count(kind) > 0; }
  // A new event of the kind, or null when the kind has no class.
  std::shared_ptr<GameEvent> Create(GameEventKind kind) const;

 private:
  std::map<GameEventKind, Factory> factories_;
};

}  // namespace game
