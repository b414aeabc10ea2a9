#pragma once
// Finds code by name: component types (for templates and inspection) and operations callable by
// name on components (animation events, "call this operation"). Modules register their types
// explicitly at start-up (static registration would be dropped by the linker from static libraries).

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"

namespace qf {

class GameObject;

// The arguments an animation event (or any call by name) carries.
struct OperationArgs {
  int intParameter = 0;
  float floatParameter = 0.0f;
  std::string stringParameter;
};

class ComponentRegistry {
 public:
  using Factory = std::function<std::unique_ptr<Component>()>;
  using Operation = std::function<bool(Component&, const OperationArgs&)>;

  static ComponentRegistry& Instance();

  template <class T>
  void Register(std::string name) {
    RegisterType(std::move(name), typeid(T), [] { return std::unique_ptr<Component>(std::make_unique<T>()); });
  }
  void RegisterType(std::string name, std::type_index type, Factory factory);

  bool Has(std::string_view name) const;
  std::unique_ptr<Component> Create(std::string_view name) const;
  // The registered name of a component's most derived type, or "" if unregistered.
  std::string NameOf(const Component& c) const;
  std::vector<std::string> TypeNames() const;

  // An operation on T (and on every type derived from it). Registering a member function that is
  // virtual calls the override of the actual object.
  template <class T>
  void RegisterOperation(std::string name, std::function<void(T&, const OperationArgs&)> fn) {
    AddOperation(std::move(name), [fn = std::move(fn)](Component& c, const OperationArgs& a) {
      T* t = dynamic_cast<T*>(&c);
      if (!t) return false;
      fn(*t, a);
      return true;
    });
  }
  void AddOperation(std::string name, Operation op);
  bool HasOperation(std::string_view name) const;

  // Calls the named operation on one component; false when it has no such operation.
  bool Call(Component& c, std::string_view name, const OperationArgs& args) const;
  // Calls it on every component of the object that has it; returns how many did.
  int SendMessage(GameObject& object, std::string_view name, const OperationArgs& args = {}) const;

 private:
  ComponentRegistry() = default;
  std::unordered_map<std::string, Factory> factories_;
  std::unordered_map<std::type_index, std::string> names_;
  std::unordered_map<std::string, std::vector<Operation>> operations_;
};

}  // namespace qf
