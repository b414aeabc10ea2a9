#pragma once
// The composite through which an enemy chooses what to do next. Each activation runs exactly one
// child, drawn by its weight in childProbabilities (weights in hundredths, RandomForArr), and ends
// with that child's result: a failing child does not make it try another. The arrays come from the
// enemy's data ("ShortDistanceProbabilityArr", "LongDistanceProbabilityArr",
// "HurtProbabilityArr"), their entries in the order of the children.
//
// When the weights add up to 0 or less (all zero, or none set) the third child runs: a composite fed
// by data whose weights can all be zero keeps a fallback there. The same holds for positive weights
// too small to be drawn (each below 0.01). A draw that names no child of this composite (too few children for the
// weights, or no third child for the fallback) runs nothing and fails, with a warning once.
//
// A conditional abort into the composite draws again (the fallback to the third child only applies
// at a start). With useSeed, the game's random generator is seeded with seed when the tree loads.

#include <vector>

#include "engine/bt/Task.h"
#include "game/ai/SharedVariables.h"

namespace game::bt {

class RandomSelectorSequence : public qf::Composite {
 public:
  // The child that runs when the weights give nothing to draw.
  static constexpr int kFallbackChild = 2;

  int seed = 0;
  bool useSeed = false;
  SharedDoubleArr childProbabilities;

  void Fields(qf::TaskFields& f) override;
  void OnAwake() override;
  void OnStart() override;
  int CurrentChildIndex() const override;
  bool CanExecute() const override;
  void OnChildExecuted(int childIndex, qf::TaskStatus status) override;
  void OnConditionalAbort(int childIndex) override;
  qf::TaskStatus Decorate(qf::TaskStatus lastChildStatus) override;
  void OnEnd() override;
  void OnReset() override;

 private:
  // Pushes the drawn child; with the fallback, the third child goes on top when there is nothing
  // to draw.
  void Choose(bool withFallback);
  std::vector<int> executionStack_;
  qf::TaskStatus executionStatus_ = qf::TaskStatus::Inactive;
  bool warned_ = false;
};

}  // namespace game::bt
