/*
 * Looks up the fields a task names in its JSON entry and stores each according to its C++ type. A
 * task's Fields calls operator() once per field, which picks a Read overload: shared fields are
 * bound or given a constant, and lists read element by element. The tree and the JSON are held by
 * reference, so both must outlive this object.
 */
#pragma once
// Binds a task's fields from its entry in a tree file. A shared field is given either a constant
// ("duration": 2) or a tree variable by name ("target": {"var": "TargetEntity"}); a plain field
// takes a constant.

#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/bt/SharedVariable.h"

namespace qf {

class BehaviorTree;

template <class T>
struct IsShared : std::false_type {};
template <class T>
struct IsShared<Shared<T>> : std::true_type {
  using Value = T;
};

class TaskFields {
 public:
  TaskFields(BehaviorTree& tree, const nlohmann::json& fields, std::string taskName)
      : tree_(tree), fields_(fields), taskName_(std::move(taskName)) {}

  template <class T>
  void operator()(std::string_view name, T& field) {
    auto it = fields_.find(std::string(name));
    if (it == fields_.end()) return;
    Read(name, *it, field);
  }

 private:
  static bool IsVariable(const nlohmann::json& j) { return j.is_object() && j.contains("var"); }

  template <class T>
  void Read(std::string_view name, const nlohmann::json& j, Shared<T>& field);
  void Read(std::string_view name, const nlohmann::json& j, SharedRef& field);
  template <class T>
  void Read(std::string_view name, const nlohmann::json& j, std::vector<Shared<T>>& field) {
    // Drops the task's default elements first. A list such as [2, {"var": "x"}] then gives one
    // constant and one bound element.
    field.clear();
    for (const auto& e : j) {
      Shared<T> s;
      Read(name, e, s);
      field.push_back(std::move(s));
    }
  }
  template <class T>
  void Read(std::string_view name, const nlohmann::json& j, T& field) {
    if constexpr (JsonReadable<T>) {
      try {
        j.get_to(field);
      } catch (const nlohmann::json::exception&) {
        Unfit(name);
      }
    } else {
      Unfit(name);
    }
  }
  void Unfit(std::string_view name) const;

  BehaviorTree& tree_;
  const nlohmann::json& fields_;
  std::string taskName_;
};

}  // namespace qf

#include "engine/bt/BehaviorTree.h"

namespace qf {

// Defined after BehaviorTree.h is included, because BindVariable needs the complete class.
template <class T>
void TaskFields::Read(std::string_view name, const nlohmann::json& j, Shared<T>& field) {
  if (IsVariable(j)) {
    field.Bind(tree_.BindVariable<T>(j.at("var").get<std::string>()));
    return;
  }
  // A type that JSON cannot fill may still be bound to a variable above; only a constant is
  // refused.
  if constexpr (JsonReadable<T>) {
    try {
      field.SetValue(j.get<T>());
    } catch (const nlohmann::json::exception&) {
      Unfit(name);
    }
  } else {
    Unfit(name);
  }
}

}  // namespace qf
