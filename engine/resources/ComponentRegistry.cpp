/*
 * Holds component factories by name, names by C++ type, and lists of operations by name, in one
 * instance shared by the whole process. Templates go from name to component through Create,
 * descriptions go back through NameOf, and SendMessage runs Call on the components of one object.
 * A failed lookup gives null, an empty string, false or zero instead of throwing.
 */
#include "engine/resources/ComponentRegistry.h"

#include <algorithm>

#include "engine/core/GameObject.h"

namespace qf {

ComponentRegistry& ComponentRegistry::Instance() {
  static ComponentRegistry registry;
  return registry;
}

// Registering a name again replaces its factory. Registering a type under a second name changes
// what NameOf returns, while Create still accepts the first name.
void ComponentRegistry::RegisterType(std::string name, std::type_index type, Factory factory) {
  // This copy must come first: the next line moves the name away.
  names_[type] = name;
  factories_[std::move(name)] = std::move(factory);
}

bool ComponentRegistry::Has(std::string_view name) const { return factories_.count(std::string(name)) > 0; }

std::unique_ptr<Component> ComponentRegistry::Create(std::string_view name) const {
  auto it = factories_.find(std::string(name));
  if (it == factories_.end()) return nullptr;
  return it->second();
}

std::string ComponentRegistry::NameOf(const Component& c) const {
  auto it = names_.find(typeid(c));
  return it == names_.end() ? std::string() : it->second;
}

std::vector<std::string> ComponentRegistry::TypeNames() const {
  std::vector<std::string> out;
  for (auto& [name, f] : factories_) out.push_back(name);
  std::sort(out.begin(), out.end());
  return out;
}

void ComponentRegistry::AddOperation(std::string name, Operation op) { operations_[std::move(name)].push_back(std::move(op)); }

bool ComponentRegistry::HasOperation(std::string_view name) const { return operations_.count(std::string(name)) > 0; }

// An operation returns false when the component is not of its type, and the search goes on. With
// "Hit" registered for a base type and then for a derived one, a plain base object is refused by
// the later entry and served by the earlier.
bool ComponentRegistry::Call(Component& c, std::string_view name, const OperationArgs& args) const {
  auto it = operations_.find(std::string(name));
  if (it == operations_.end()) return false;
  // The most recent registration that fits wins, so a derived type can replace a base operation.
  for (auto op = it->second.rbegin(); op != it->second.rend(); ++op)
    if ((*op)(c, args)) return true;
  return false;
}

int ComponentRegistry::SendMessage(GameObject& object, std::string_view name, const OperationArgs& args) const {
  int called = 0;
  // Like animation events, disabled components receive the call too. Copy: an operation may add components.
  std::vector<Component*> comps;
  for (auto& c : object.components()) comps.push_back(c.get());
  for (Component* c : comps)
    if (Call(*c, name, args)) ++called;
  return called;
}

}  // namespace qf
