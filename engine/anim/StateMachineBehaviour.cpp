/*
 * Maps class names to factories in one process-wide table, so that a behaviour can be created from
 * its name alone.
 */
#include "engine/anim/StateMachineBehaviour.h"

namespace qf {

StateMachineBehaviourRegistry& StateMachineBehaviourRegistry::Instance() {
  static StateMachineBehaviourRegistry registry;
  return registry;
}

void StateMachineBehaviourRegistry::Add(std::string name, Factory factory) {
  // Registering a name again replaces its earlier factory.
  factories_[std::move(name)] = std::move(factory);
}

bool StateMachineBehaviourRegistry::Has(std::string_view name) const {
  return factories_.find(std::string(name)) != factories_.end();
}

std::unique_ptr<StateMachineBehaviour> StateMachineBehaviourRegistry::Create(std::string_view name) const {
  auto it = factories_.find(std::string(name));
  if (it == factories_.end()) return nullptr;
  auto b = it->second();
  // Stamped here because the factory is not told the name it was looked up by.
  b->className_ = std::string(name);
  return b;
}

}  // namespace qf
