#pragma once
// A behaviour tree on a game object: loads a tree file (data/BehaviorTree/...), owns its shared
// variables and tasks, and ticks once per frame in Update. Disabling stops the tree (running
// tasks end); enabling starts it again from the root. Format in docs/formats.md.

#include <any>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/bt/SharedVariable.h"
#include "engine/bt/Task.h"
#include "engine/core/Component.h"
#include "engine/core/Fields.h"

namespace qf {

using TreeEventArgs = std::vector<std::any>;  // up to three arguments

class BehaviorTree : public Component {
 public:
  BehaviorTree();
  ~BehaviorTree() override;

  // Resource path of the tree, loaded on Awake ("BehaviorTree/Enemy1").
  std::string treePath;
  // Start again from the root on the tick after the tree completes; also switched on by the tree
  // file's "restartWhenComplete".
  bool restartWhenComplete = false;

  void Fields(FieldVisitor& v) override;
  void Awake() override;
  void Update() override { Tick(); }
  void OnDisable() override { Stop(); }
  void OnDestroy() override;

  // Builds the tree; throws std::runtime_error for an unknown task class or a malformed file.
  void LoadFromJson(const nlohmann::json& tree, std::string name = "tree");
  void Load(std::string_view path);
  // What a data check reports: task classes of a tree file that are not registered.
  static std::vector<std::string> MissingTaskClasses(const nlohmann::json& tree);

  // One tick: conditional aborts, then the running branch.
  void Tick();
  // Ends the running tasks; the next tick starts from the root. Asked by a task during a tick,
  // it happens when the tick is over.
  void Restart();
  void Stop();
  // Running while the tree runs; Success or Failure once it completed; Inactive before.
  TaskStatus ExecutionStatus() const { return executionStatus_; }
  Task* root() const { return root_.get(); }
  long long tickCount() const { return tick_; }

  // Variables by name. Setting a name the tree does not have warns once and does nothing. A
  // reference to any kind of object fits a variable of references to objects (SharedObject).
  SharedVariable* GetVariable(std::string_view name) const;
  template <class T>
  void SetVariableValue(std::string_view name, T value) {
    SharedVariable* v = GetVariable(name);
    if (!v) return MissingVariable(name);
    if (auto* typed = dynamic_cast<SharedVariableOf<T>*>(v)) {
      typed->value = std::move(value);
      return;
    }
    if constexpr (IsRef<T>::value) {
      if constexpr (std::is_base_of_v<Object, typename IsRef<T>::Target>) {
        if (auto* objects = dynamic_cast<SharedVariableOf<Ref<Object>>*>(v)) {
          objects->value = Ref<Object>(value);
          return;
        }
      }
    }
    if (!v->SetAny(std::any(std::move(value)))) {
      WrongType(name);
    }
  }
  void SetVariableValue(std::string_view name, const char* value) { SetVariableValue(name, std::string(value)); }
  template <class T>
  const T* GetVariableValue(std::string_view name) const {
    auto* typed = dynamic_cast<SharedVariableOf<T>*>(GetVariable(name));
    return typed ? &typed->value : nullptr;
  }
  // Adds a variable of a registered type (or returns the existing one of that name).
  SharedVariable* AddVariable(const std::string& name, std::string_view typeName);
  std::vector<std::string> VariableNames() const;

  // The variable of that name for a task field of type T, created when the tree lacks it. Null
  // (with a warning) when a variable of that name has another type.
  template <class T>
  SharedVariableOf<T>* BindVariable(const std::string& name) {
    if (SharedVariable* v = GetVariable(name)) {
      auto* typed = dynamic_cast<SharedVariableOf<T>*>(v);
      if (!typed) WrongType(name);
      return typed;
    }
    auto created = std::make_unique<SharedVariableOf<T>>();
    auto* raw = created.get();
    created->name_ = name;
    created->typeName_ = SharedVariableTypes::Instance().NameOf(typeid(T));
    variables_.emplace(name, std::move(created));
    return raw;
  }

  // Tree events by name with up to three arguments. A handler is registered per owner (a task)
  // and removed by owner.
  using EventHandler = std::function<void(const TreeEventArgs&)>;
  void RegisterEvent(const std::string& name, const void* owner, EventHandler handler);
  void UnregisterEvent(const std::string& name, const void* owner);
  void SendEventWithArgs(const std::string& name, const TreeEventArgs& args);
  template <class... Args>
  void SendEvent(const std::string& name, Args&&... args) {
    static_assert(sizeof...(Args) <= 3, "a tree event carries at most three arguments");
    SendEventWithArgs(name, TreeEventArgs{std::any(std::forward<Args>(args))...});
  }

  template <class T>
  T* FindTask() const {
    for (Task* t : allTasks_)
      if (T* typed = dynamic_cast<T*>(t)) return typed;
    return nullptr;
  }
  const std::vector<Task*>& tasks() const { return allTasks_; }

 private:
  struct Reevaluation {
    Task* conditional = nullptr;
    TaskStatus status = TaskStatus::Inactive;
    ParentTask* composite = nullptr;  // the composite whose abort type applies
    int index = 0;                    // the conditional's index in that composite
  };
  struct EventEntry {
    const void* owner;
    EventHandler handler;
  };

  std::unique_ptr<Task> Build(const nlohmann::json& node, ParentTask* parent, int index, const std::string& treeName);
  TaskStatus Run(Task& task);
  TaskStatus RunParent(ParentTask& parent);
  void EndTask(Task& task);
  bool Reevaluate();
  void DropReevaluationsUnder(const Task& task);
  bool IsDescendant(const Task& task, const Task& ancestor) const;
  void Complete(TaskStatus status);
  void MissingVariable(std::string_view name);
  void WrongType(std::string_view name);

  std::map<std::string, std::unique_ptr<SharedVariable>, std::less<>> variables_;
  std::unique_ptr<Task> root_;
  std::vector<Task*> allTasks_;
  std::vector<Reevaluation> reevaluations_;
  std::map<std::string, std::vector<EventEntry>, std::less<>> events_;
  std::set<std::string, std::less<>> warned_;
  TaskStatus executionStatus_ = TaskStatus::Inactive;
  long long tick_ = 0;
  bool loaded_ = false;
  bool ticking_ = false;
  bool restartRequested_ = false;
};

}  // namespace qf
