/*
 * Decides whether the ordered and shuffled composites may run another child, from their position
 * and the last reported result. OnStart resets both and OnChildExecuted advances them.
 */
#include "engine/bt/Composites.h"

#include <algorithm>
#include <numeric>

#include "engine/core/Random.h"

namespace qf::bt {

// With no children this is false at once, and the inherited Decorate then turns Inactive into
// Success.
bool Sequence::CanExecute() const {
  return index_ < static_cast<int>(children().size()) && last_ != TaskStatus::Failure;
}

bool Selector::CanExecute() const {
  return index_ < static_cast<int>(children().size()) && last_ != TaskStatus::Success;
}

void RandomSelector::OnStart() {
  order_.resize(children().size());
  std::iota(order_.begin(), order_.end(), 0);
  // Fisher-Yates with the game's seeded generator, so a seeded run chooses the same.
  for (int i = static_cast<int>(order_.size()) - 1; i > 0; --i)
    std::swap(order_[static_cast<size_t>(i)], order_[static_cast<size_t>(Random::Range(0, i + 1))]);
  position_ = 0;
  last_ = TaskStatus::Inactive;
}

int RandomSelector::CurrentChildIndex() const {
  return position_ < static_cast<int>(order_.size()) ? order_[static_cast<size_t>(position_)] : -1;
}

bool RandomSelector::CanExecute() const {
  // StopsOn is virtual, so RandomSequence reuses this test to stop on Failure.
  return position_ < static_cast<int>(order_.size()) && !(last_ != TaskStatus::Inactive && StopsOn(last_));
}

}  // namespace qf::bt
