/*
 * Maps names to task factories in one process-wide table; Create calls the matching factory, or
 * returns null for an unknown name.
 */
#include "engine/bt/TaskRegistry.h"

namespace qf {

TaskRegistry& TaskRegistry::Instance() {
  static TaskRegistry registry;
  return registry;
}

void TaskRegistry::Add(std::string name, Factory factory) {
  // Adding a name again replaces its factory.
  factories_[std::move(name)] = std::move(factory);
}

bool TaskRegistry::Has(std::string_view name) const {
  return factories_.find(std::string(name)) != factories_.end();
}

std::unique_ptr<Task> TaskRegistry::Create(std::string_view name) const {
  auto it = factories_.find(std::string(name));
  return it == factories_.end() ? nullptr : it->second();
}

}  // namespace qf
