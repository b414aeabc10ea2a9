/*
 * Keeps one factory per event kind and runs it afresh on each Create.
 */
#include "game/events/GameEventRegistry.h"

#include <stdexcept>

#include "game/events/GameEvent.h"

namespace game {

GameEventRegistry& GameEventRegistry::Instance() {
  static GameEventRegistry registry;
  return registry;
}

void GameEventRegistry::Register(GameEventKind kind, Factory factory) {
  if (kind == GameEventKind::none || kind == GameEventKind::GetProp) {
    throw std::invalid_argument("the event kind " + GameEventKindName(kind) + " has no class of its own");
  }
  // emplace leaves an existing entry as it was, so a refused second registration does not replace
  // the first factory.
  if (!factories_.emplace(kind, std::move(factory)).second) {
    throw std::invalid_argument("the event kind " + GameEventKindName(kind) + " has a class already");
  }
}

std::shared_ptr<GameEvent> GameEventRegistry::Create(GameEventKind kind) const {
  const auto it = factories_.find(kind);
  return it == factories_.end() ? nullptr : it->second();
}

}  // namespace game
