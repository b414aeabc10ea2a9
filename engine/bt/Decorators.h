#pragma once
// The built-in decorators.

#include "engine/bt/Task.h"

namespace qf::bt {

// Runs its child once and passes on the result, decorated.
class SingleRunDecorator : public Decorator {
 public:
  void OnStart() override { ran_ = false; }
  bool CanExecute() const override { return !ran_; }
  void OnChildExecuted(int, TaskStatus) override { ran_ = true; }
  void OnConditionalAbort(int) override { ran_ = false; }

 private:
  bool ran_ = false;
};

class Inverter : public SingleRunDecorator {
 public:
  TaskStatus Decorate(TaskStatus s) override {
    if (s == TaskStatus::Success) return TaskStatus::Failure;
    if (s == TaskStatus::Failure) return TaskStatus::Success;
    return s;
  }
};

class ReturnSuccess : public SingleRunDecorator {
 public:
  TaskStatus Decorate(TaskStatus) override { return TaskStatus::Success; }
};

class ReturnFailure : public SingleRunDecorator {
 public:
  TaskStatus Decorate(TaskStatus) override { return TaskStatus::Failure; }
};

// Runs its child `count` times, or for ever; with endOnFailure a failure stops it. Its result is
// the child's last result.
class Repeater : public Decorator {
 public:
  int count = 1;
  bool repeatForever = false;
  bool endOnFailure = false;

  void Fields(TaskFields& f) override;
  void OnStart() override { runs_ = 0, last_ = TaskStatus::Inactive; }
  bool CanExecute() const override {
    if (endOnFailure && last_ == TaskStatus::Failure) return false;
    return repeatForever || runs_ < count;
  }
  void OnChildExecuted(int, TaskStatus s) override { ++runs_, last_ = s; }
  void OnConditionalAbort(int) override { OnStart(); }

 private:
  int runs_ = 0;
  TaskStatus last_ = TaskStatus::Inactive;
};

// Runs its child again and again until it returns the awaited result, then succeeds.
class UntilFailure : public Decorator {
 public:
  void OnStart() override { last_ = TaskStatus::Inactive; }
  bool CanExecute() const override { return last_ != TaskStatus::Failure; }
  void OnChildExecuted(int, TaskStatus s) override { last_ = s; }
  TaskStatus Decorate(TaskStatus) override { return TaskStatus::Success; }

 private:
  TaskStatus last_ = TaskStatus::Inactive;
};

class UntilSuccess : public Decorator {
 public:
  void OnStart() override { last_ = TaskStatus::Inactive; }
  bool CanExecute() const override { return last_ != TaskStatus::Success; }
  void OnChildExecuted(int, TaskStatus s) override { last_ = s; }
  TaskStatus Decorate(TaskStatus) override { return TaskStatus::Success; }

 private:
  TaskStatus last_ = TaskStatus::Inactive;
};

}  // namespace qf::bt
