/*
 * Runs one weighted child per activation. Choose pushes the drawn index on executionStack_, where
 * CurrentChildIndex and CanExecute read it; OnChildExecuted pops it and keeps the child's result,
 * which closes CanExecute and is what Decorate reports. A draw that pushes nothing is turned into
 * Failure, so the composite ends without a child.
 */
#include "game/ai/RandomSelectorSequence.h"

#include <cstdint>
#include <numeric>

#include "engine/bt/TaskFields.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/world/WeightedDraw.h"

namespace game::bt {

void RandomSelectorSequence::Fields(qf::TaskFields& f) {
  f("seed", seed);
  f("useSeed", useSeed);
  f("childProbabilities", childProbabilities);
}

void RandomSelectorSequence::OnAwake() {
  // The generator is shared, so seeding it here also fixes the later draws of other code that uses
  // it.
  if (useSeed) qf::Random::InitState(static_cast<std::uint32_t>(seed));
}

void RandomSelectorSequence::OnReset() {
  seed = 0;
  useSeed = false;
}

void RandomSelectorSequence::Choose(bool withFallback) {
  const std::vector<double>& weights = childProbabilities.Value();
  const double sum = std::accumulate(weights.begin(), weights.end(), 0.0);
  int chosen = RandomForArr(weights);
  // A sum of 0 or less overrides whatever was drawn: weights {0, 0, 0} give child 2 at a start.
  if (withFallback && (sum <= 0.0 || chosen < 0)) chosen = kFallbackChild;
  // The weights come from data and may not match the children: four weights over three children
  // can draw 3, which pushes nothing.
  if (chosen < 0 || chosen >= static_cast<int>(children().size())) {
    if (!warned_)
      qf::log::Warningf("behaviour tree task {}: the weights ({} of them) choose no child of its {}", friendlyName(),
                        weights.size(), children().size());
    warned_ = true;
    return;
  }
  executionStack_.push_back(chosen);
}

void RandomSelectorSequence::OnStart() {
  executionStack_.clear();
  executionStatus_ = qf::TaskStatus::Inactive;
  Choose(true);
  // Nothing could be chosen: the composite ends without running a child, as a failure.
  if (executionStack_.empty()) executionStatus_ = qf::TaskStatus::Failure;
}

int RandomSelectorSequence::CurrentChildIndex() const {
  return executionStack_.empty() ? -1 : executionStack_.back();
}

bool RandomSelectorSequence::CanExecute() const {
  return !executionStack_.empty() && executionStatus_ != qf::TaskStatus::Success &&
         executionStatus_ != qf::TaskStatus::Failure;
}

void RandomSelectorSequence::OnChildExecuted(int /*childIndex*/, qf::TaskStatus status) {
  if (!executionStack_.empty()) executionStack_.pop_back();
  executionStatus_ = status;
}

void RandomSelectorSequence::OnConditionalAbort(int /*childIndex*/) {
  executionStack_.clear();
  executionStatus_ = qf::TaskStatus::Inactive;
  // Without the fallback, a draw that names no child leaves the stack empty and the composite
  // fails.
  Choose(false);
  if (executionStack_.empty()) executionStatus_ = qf::TaskStatus::Failure;
}

qf::TaskStatus RandomSelectorSequence::Decorate(qf::TaskStatus /*lastChildStatus*/) {
  return executionStatus_ == qf::TaskStatus::Success ? qf::TaskStatus::Success : qf::TaskStatus::Failure;
}

void RandomSelectorSequence::OnEnd() {
  executionStatus_ = qf::TaskStatus::Inactive;
  executionStack_.clear();
}

}  // namespace game::bt
