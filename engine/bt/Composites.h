#pragma once
// The built-in composites (in qf::bt, apart from the game's names and the tween Sequence).

#include <vector>

#include "engine/bt/Task.h"

namespace qf::bt {

// Runs children in order until one fails.
class Sequence : public Composite {
 public:
  void OnStart() override { index_ = 0, last_ = TaskStatus::Inactive; }
  int CurrentChildIndex() const override { return index_; }
  bool CanExecute() const override;
  void OnChildExecuted(int, TaskStatus status) override { ++index_, last_ = status; }
  void OnConditionalAbort(int childIndex) override { index_ = childIndex, last_ = TaskStatus::Inactive; }
  void OnEnd() override { index_ = 0; }

 protected:
  int index_ = 0;
  TaskStatus last_ = TaskStatus::Inactive;
};

// Runs children in order until one succeeds.
class Selector : public Composite {
 public:
  void OnStart() override { index_ = 0, last_ = TaskStatus::Inactive; }
  int CurrentChildIndex() const override { return index_; }
  bool CanExecute() const override;
  void OnChildExecuted(int, TaskStatus status) override { ++index_, last_ = status; }
  void OnConditionalAbort(int childIndex) override { index_ = childIndex, last_ = TaskStatus::Inactive; }
  TaskStatus Decorate(TaskStatus last) override { return last == TaskStatus::Inactive ? TaskStatus::Failure : last; }
  void OnEnd() override { index_ = 0; }

 protected:
  int index_ = 0;
  TaskStatus last_ = TaskStatus::Inactive;
};

// Runs every child each tick; fails as soon as one fails (the others are ended), succeeds when
// all have succeeded.
class Parallel : public Composite {
 public:
  void OnStart() override { done_ = 0, failed_ = false; }
  int CurrentChildIndex() const override { return 0; }
  bool CanExecute() const override { return !failed_ && done_ < static_cast<int>(children().size()); }
  void OnChildExecuted(int, TaskStatus status) override {
    ++done_;
    if (status == TaskStatus::Failure) failed_ = true;
  }
  bool RunsChildrenInParallel() const override { return true; }
  void OnConditionalAbort(int) override { OnStart(); }

 private:
  int done_ = 0;
  bool failed_ = false;
};

// A selector or sequence over the children in an order shuffled at each start with the game's
// random generator.
class RandomSelector : public Composite {
 public:
  void OnStart() override;
  int CurrentChildIndex() const override;
  bool CanExecute() const override;
  void OnChildExecuted(int, TaskStatus status) override { ++position_, last_ = status; }
  void OnConditionalAbort(int) override { OnStart(); }
  TaskStatus Decorate(TaskStatus last) override { return last == TaskStatus::Inactive ? TaskStatus::Failure : last; }

 protected:
  virtual bool StopsOn(TaskStatus status) const { return status == TaskStatus::Success; }
  std::vector<int> order_;
  int position_ = 0;
  TaskStatus last_ = TaskStatus::Inactive;
};

class RandomSequence : public RandomSelector {
 public:
  TaskStatus Decorate(TaskStatus last) override { return last == TaskStatus::Inactive ? TaskStatus::Success : last; }

 protected:
  bool StopsOn(TaskStatus status) const override { return status == TaskStatus::Failure; }
};

}  // namespace qf::bt
