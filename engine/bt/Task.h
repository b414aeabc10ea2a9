#pragma once
// The task protocol of behaviour trees. A task is created by class name when its tree is loaded:
// OnReset (defaults), fields bound from the tree, then OnAwake. Each activation runs OnStart,
// OnUpdate once per tick until it returns Success or Failure, then OnEnd (also when aborted).
// OnBehaviorComplete runs on every task when the whole tree completes.

#include <memory>
#include <string>
#include <vector>

namespace qf {

class BehaviorTree;
class GameObject;
class Transform;
class TaskFields;

enum class TaskStatus { Inactive, Running, Success, Failure };
enum class AbortType { None, Self, LowerPriority, Both };

class Task {
 public:
  virtual ~Task() = default;

  virtual void Fields(TaskFields& /*f*/) {}
  virtual void OnAwake() {}
  virtual void OnStart() {}
  virtual TaskStatus OnUpdate() { return TaskStatus::Success; }
  virtual void OnEnd() {}
  virtual void OnReset() {}
  virtual void OnBehaviorComplete() {}
  virtual bool IsConditional() const { return false; }

  BehaviorTree& Owner() const { return *owner_; }
  GameObject* gameObject() const;
  Transform& transform() const;
  const std::string& className() const { return className_; }
  const std::string& friendlyName() const { return friendlyName_; }
  // Inactive before the first activation; Running while active; then the last result.
  TaskStatus status() const { return status_; }
  class ParentTask* parent() const {
    return parent_;
  }
  int indexInParent() const { return indexInParent_; }

 private:
  friend class BehaviorTree;
  BehaviorTree* owner_ = nullptr;
  class ParentTask* parent_ = nullptr;
  int indexInParent_ = -1;
  std::string className_;
  std::string friendlyName_;
  TaskStatus status_ = TaskStatus::Inactive;
  long long lastTick_ = -1;  // the tree tick in which it last ran
};

class Action : public Task {};

class Conditional : public Task {
 public:
  bool IsConditional() const override { return true; }
};

// A task with children. The tree asks CanExecute and CurrentChildIndex to pick the child to
// run, and reports each finished child with OnChildExecuted; so a custom composite decides which
// child runs (and how often) by overriding these.
class ParentTask : public Task {
 public:
  const std::vector<std::unique_ptr<Task>>& children() const { return children_; }
  virtual int MaxChildren() const { return 1 << 20; }
  virtual int CurrentChildIndex() const = 0;
  virtual bool CanExecute() const = 0;
  virtual void OnChildStarted(int /*childIndex*/) {}
  virtual void OnChildExecuted(int childIndex, TaskStatus status) = 0;
  // The parent's result once no child may run, from the last child's result (Inactive when no
  // child ran).
  virtual TaskStatus Decorate(TaskStatus lastChildStatus) {
    return lastChildStatus == TaskStatus::Inactive ? TaskStatus::Success : lastChildStatus;
  }
  // Runs every child in the same tick (parallel) instead of one after another.
  virtual bool RunsChildrenInParallel() const { return false; }
  // A conditional abort restarts the parent at this child.
  virtual void OnConditionalAbort(int /*childIndex*/) {}

  AbortType abortType = AbortType::None;

 private:
  friend class BehaviorTree;
  std::vector<std::unique_ptr<Task>> children_;
  TaskStatus lastChildStatus_ = TaskStatus::Inactive;
};

class Composite : public ParentTask {};

class Decorator : public ParentTask {
 public:
  int MaxChildren() const override { return 1; }
  int CurrentChildIndex() const override { return 0; }
};

}  // namespace qf
