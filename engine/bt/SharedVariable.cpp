/*
 * Keeps the process-wide table of variable types, from a name to the factory that makes the
 * variable and from a C++ type back to its name. The constructor registers the built-in types, so
 * they are present before a caller first gets the instance.
 */
#include "engine/bt/SharedVariable.h"

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

namespace qf {

SharedVariableTypes& SharedVariableTypes::Instance() {
  static SharedVariableTypes types;
  return types;
}

SharedVariableTypes::SharedVariableTypes() {
  Register<bool>("SharedBool");
  Register<int>("SharedInt");
  Register<float>("SharedFloat");
  Register<double>("SharedDouble");
  Register<std::string>("SharedString");
  Register<Vec3>("SharedVector3");
  Register<Ref<GameObject>>("SharedGameObject");
  Register<Ref<Object>>("SharedObject");
  Register<std::vector<double>>("SharedDoubleArr");
}

void SharedVariableTypes::Add(const std::string& typeName, std::type_index type, Factory factory) {
  factories_[typeName] = std::move(factory);
  // Registering one type under two names keeps both factories, but NameOf then returns the later
  // name.
  names_.insert_or_assign(type, typeName);
}

std::unique_ptr<SharedVariable> SharedVariableTypes::Create(std::string_view typeName) const {
  auto it = factories_.find(std::string(typeName));
  return it == factories_.end() ? nullptr : it->second();
}

std::string SharedVariableTypes::NameOf(std::type_index type) const {
  auto it = names_.find(type);
  return it == names_.end() ? std::string() : it->second;
}

}  // namespace qf
