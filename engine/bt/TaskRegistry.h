#pragma once
// Task classes by name; the runtime registers its built-in tasks, the game its own.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/bt/Task.h"

namespace qf {

class TaskRegistry {
 public:
  using Factory = std::function<std::unique_ptr<Task>()>;
  static TaskRegistry& Instance();

  template <class T>
  void Register(std::string name) {
    Add(std::move(name), [] { return std::unique_ptr<Task>(std::make_unique<T>()); });
  }
  void Add(std::string name, Factory factory);
  bool Has(std::string_view name) const;
  std::unique_ptr<Task> Create(std::string_view name) const;

 private:
  TaskRegistry() = default;
  std::unordered_map<std::string, Factory> factories_;
};

}  // namespace qf
