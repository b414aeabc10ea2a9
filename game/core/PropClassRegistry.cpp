/*
 * Maps class names to factories in one shared instance; Create looks a name up and runs its
 * factory on each call.
 */
#include "game/core/PropClassRegistry.h"

namespace game {

PropClassRegistry& PropClassRegistry::Instance() {
  // Built on the first call, so registrations made during static initialisation find it ready.
  static PropClassRegistry registry;
  return registry;
}

void PropClassRegistry::Register(std::string name, Factory factory) {
  factories_[std::move(name)] = std::move(factory);
}

std::shared_ptr<PropBase> PropClassRegistry::Create(std::string_view name) const {
  const auto it = factories_.find(name);
  if (it == factories_.end()) return nullptr;
  return it->second();
}

bool PropClassRegistry::Contains(std::string_view name) const {
  return factories_.find(name) != factories_.end();
}

std::vector<std::string> PropClassRegistry::Names() const {
  std::vector<std::string> names;
  // The map is ordered, so names come out sorted, not in registration order.
  for (const auto& [name, factory] : factories_) names.push_back(name);
  return names;
}

void PropClassRegistry::Unregister(std::string_view name) {
  if (const auto it = factories_.find(name); it != factories_.end()) factories_.erase(it);
}

}  // namespace game
