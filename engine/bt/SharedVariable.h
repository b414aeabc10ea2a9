#pragma once
// Typed variables shared by the tasks of one tree, read and written by name from code and bound
// to task fields by name. The built-in types are registered by the runtime; the game registers
// its own (a character, a state enumeration, ...) with SharedVariableTypes::Register.

#include <any>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Fields.h"
#include "engine/core/JsonMath.h"
#include "engine/core/Ref.h"

namespace qf {

class GameObject;

template <class T>
concept JsonReadable = requires(const nlohmann::json& j, T& t) {
  j.get_to(t);
};

class SharedVariable {
 public:
  virtual ~SharedVariable() = default;
  const std::string& name() const { return name_; }
  const std::string& typeName() const { return typeName_; }
  virtual std::type_index valueType() const = 0;
  virtual std::any GetAny() const = 0;
  // Stores a value of the variable's own type; numbers convert between bool, int, float and
  // double. False (nothing stored) for any other type.
  virtual bool SetAny(const std::any& value) = 0;
  // Stores a value read from JSON; false when the type cannot be read from JSON or the JSON is unfit.
  virtual bool SetJson(const nlohmann::json& value) = 0;
  // A readable form for logs.
  virtual std::string ToString() const = 0;

 private:
  friend class SharedVariableTypes;
  friend class BehaviorTree;
  std::string name_;
  std::string typeName_;
};

namespace detail {
template <class T>
bool ConvertNumber(const std::any& v, T& out) {
  if constexpr (std::is_arithmetic_v<T>) {
    if (const auto* b = std::any_cast<bool>(&v)) return out = static_cast<T>(*b), true;
    if (const auto* i = std::any_cast<int>(&v)) return out = static_cast<T>(*i), true;
    if (const auto* l = std::any_cast<long>(&v)) return out = static_cast<T>(*l), true;
    if (const auto* f = std::any_cast<float>(&v)) return out = static_cast<T>(*f), true;
    if (const auto* d = std::any_cast<double>(&v)) return out = static_cast<T>(*d), true;
  }
  if constexpr (IsRef<T>::value) {
    // A plain pointer to the target converts to a reference.
    using Target = typename IsRef<T>::Target;
    if (const auto* p = std::any_cast<Target*>(&v)) return out = T(*p), true;
  }
  if constexpr (std::is_same_v<T, std::string>) {
    if (const auto* s = std::any_cast<const char*>(&v)) return out = *s, true;
  }
  return false;
}

template <class T>
std::string Describe(const T& v) {
  if constexpr (std::is_same_v<T, std::string>) {
    return v;
  } else if constexpr (std::is_same_v<T, bool>) {
    return v ? "True" : "False";
  } else if constexpr (std::is_arithmetic_v<T>) {
    return std::to_string(v);
  } else if constexpr (IsRef<T>::value) {
    return v ? "object " + std::to_string(v.id()) : "null";
  } else if constexpr (requires(nlohmann::json & j, const T& t) { j = t; }) {
    return nlohmann::json(v).dump();
  } else {
    return "(value)";
  }
}
}  // namespace detail

template <class T>
class SharedVariableOf : public SharedVariable {
 public:
  T value{};

  std::type_index valueType() const override { return typeid(T); }
  std::any GetAny() const override { return value; }
  bool SetAny(const std::any& v) override {
    if (const T* t = std::any_cast<T>(&v)) {
      value = *t;
      return true;
    }
    return detail::ConvertNumber(v, value);
  }
  bool SetJson(const nlohmann::json& j) override {
    if constexpr (JsonReadable<T>) {
      try {
        j.get_to(value);
        return true;
      } catch (const nlohmann::json::exception&) {
        return false;
      }
    } else {
      return false;
    }
  }
  std::string ToString() const override { return detail::Describe(value); }
};

// Variable types by name ("SharedFloat", "SharedDoubleArr", ...).
class SharedVariableTypes {
 public:
  static SharedVariableTypes& Instance();

  template <class T>
  void Register(std::string typeName) {
    Add(typeName, typeid(T), [typeName] {
      auto v = std::make_unique<SharedVariableOf<T>>();
      v->typeName_ = typeName;
      return std::unique_ptr<SharedVariable>(std::move(v));
    });
  }
  // Null for an unknown type name.
  std::unique_ptr<SharedVariable> Create(std::string_view typeName) const;
  // The registered name of a value type ("" when none).
  std::string NameOf(std::type_index type) const;

 private:
  using Factory = std::function<std::unique_ptr<SharedVariable>()>;
  SharedVariableTypes();
  void Add(const std::string& typeName, std::type_index type, Factory factory);
  std::unordered_map<std::string, Factory> factories_;
  std::unordered_map<std::type_index, std::string> names_;
};

// A task field of type T: either a constant given in the tree or bound to a tree variable by
// name. Converts from a plain value, like the constant it then holds.
template <class T>
class Shared {
 public:
  Shared() = default;
  Shared(T constant) : local_(std::move(constant)), hasConstant_(true) {}

  const T& Value() const { return bound_ ? bound_->value : local_; }
  void SetValue(T v) {
    if (bound_) {
      bound_->value = std::move(v);
    } else {
      local_ = std::move(v);
      hasConstant_ = true;
    }
  }
  bool IsBound() const { return bound_ != nullptr; }
  // Neither bound to a variable nor given a constant in the tree.
  bool IsNone() const { return !bound_ && !hasConstant_; }
  const std::string& variableName() const { return variableName_; }
  SharedVariableOf<T>* variable() const { return bound_; }

  void Bind(SharedVariableOf<T>* variable) {
    bound_ = variable;
    variableName_ = variable ? variable->name() : std::string();
  }

 private:
  T local_{};
  SharedVariableOf<T>* bound_ = nullptr;
  bool hasConstant_ = false;
  std::string variableName_;
};

// A task field naming a tree variable of any type (stored event arguments, generic set/compare).
class SharedRef {
 public:
  SharedVariable* variable() const { return variable_; }
  bool IsBound() const { return variable_ != nullptr; }
  void Bind(SharedVariable* v) { variable_ = v; }

 private:
  SharedVariable* variable_ = nullptr;
};

}  // namespace qf
