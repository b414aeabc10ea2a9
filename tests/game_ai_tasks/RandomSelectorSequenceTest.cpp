// The weighted composite: one child per activation, drawn in proportion to its weight, with the
// third child as the fallback when the weights give nothing to draw.

#include <map>
#include <numeric>
#include <string>

#include "engine/core/Random.h"
#include "game/core/GMStorage.h"
#include "game/core/PathData.h"
#include "game/world/EnemyBehaviorTreeActionProbabilityData.h"
#include "tests/game_ai_tasks/TaskFixture.h"

namespace game::test {
namespace {

// Builds trees around one RandomSelectorSequence and observes its draws from outside: each child
// records its own index in trace, so counting labels tells how often each was chosen. Weights must
// be set after Chooser, which declares the variable empty.
class RandomSelectorSequenceTest : public TaskFixture {
 protected:
  // The composite over `children` recording tasks "0", "1", ... (results given per child, success
  // by default), its weights the variable "Weights"; the tree starts again after each activation.
  qf::BehaviorTree* Chooser(int children, const std::string& extraFields = "",
                            const std::vector<std::string>& results = {}) {
    std::string list;
    for (int i = 0; i < children; ++i) {
      // A results list shorter than the children is allowed: {"failure"} with three children gives
      // failure, success, success.
      const std::string result = i < static_cast<int>(results.size()) ? results[static_cast<size_t>(i)] : "success";
      list += (i ? "," : "") + std::string(R"({"task": "Record", "fields": {"label": ")") + std::to_string(i) +
              R"(", "result": ")" + result + R"("}})";
    }
    // extraFields is spliced in right behind childProbabilities within the same JSON object, so a
    // text that is not empty has to begin with a comma.
    return Tree(R"({"variables": [{"name": "Weights", "type": "SharedDoubleArr"}], "restartWhenComplete": true,
        "root": {"task": "RandomSelectorSequence", "fields": {"childProbabilities": {"var": "Weights"})" +
                extraFields + R"(}, "children": [)" + list + "]}}");
  }
  // How many of n activations ran each child.
  std::map<std::string, int> Counts(qf::BehaviorTree* tree, int n) {
    // Labels from earlier calls would be counted too, so trace starts empty; afterwards it holds
    // exactly the labels of these n ticks, and some tests go on to read it.
    trace.clear();
    // A tick equals an activation only when the child finishes within it. A running child is
    // recorded again at each tick without a new draw.
    for (int i = 0; i < n; ++i) tree->Tick();
    std::map<std::string, int> counts;
    for (const std::string& label : trace) ++counts[label];
    return counts;
  }
  static double Share(const std::map<std::string, int>& counts, const std::string& child, int n) {
    // A child that was never drawn has no entry in the map and counts as a share of 0.
    const auto it = counts.find(child);
    return it == counts.end() ? 0.0 : static_cast<double>(it->second) / n;
  }
};

TEST_F(RandomSelectorSequenceTest, ChildrenRunInProportionToTheirWeights) {
  qf::BehaviorTree* tree = Chooser(3);
  tree->SetVariableValue("Weights", std::vector<double>{10.0, 30.0, 60.0});
  const int n = 6000;
  const auto counts = Counts(tree, n);
  EXPECT_EQ(trace.size(), static_cast<size_t>(n)) << "exactly one child per activation";
  // Four standard deviations of a share over 6000 draws are at most 0.026.
  EXPECT_NEAR(Share(counts, "0", n), 0.1, 0.026);
  EXPECT_NEAR(Share(counts, "1", n), 0.3, 0.026);
  EXPECT_NEAR(Share(counts, "2", n), 0.6, 0.026);
}

// Picks one array of weights: kind and row select the data file, array the list within it.
struct TableCase {
  const char* name;
  const char* kind;
  int row;
  const char* array;  // "short", "long" or "hurt"
};

class ShippedWeightsTest : public RandomSelectorSequenceTest, public ::testing::WithParamInterface<TableCase> {};

// The enemies' own tables drive the choice the way their numbers say.
TEST_P(ShippedWeightsTest, TheEnemiesTablesDriveTheChoice) {
  const TableCase& c = GetParam();
  // For kind Enemy1 and row 0 the path is the PathData prefix followed by
  // "Enemy1/EnemyBehaviorTreeActionProbabilityDataEnemy1_0".
  const auto data = GMStorage::ResourcesJsonToObj<EnemyBehaviorTreeActionProbabilityData>(
      PathData::EnemyBehaviorTreeActionProbabilityData + c.kind + "/EnemyBehaviorTreeActionProbabilityData" + c.kind +
      "_" + std::to_string(c.row));
  const std::string which = c.array;
  // Any name other than "short" and "long" selects the hurt weights. The reference points into
  // data, which therefore has to stay alive to the end of the test.
  const std::vector<double>& weights = which == "short"  ? data.shortDistanceProbabilityArr
                                       : which == "long" ? data.longDistanceProbabilityArr
                                                         : data.HurtProbabilityArr;
  ASSERT_FALSE(weights.empty());
  // One child per weight, so no draw can land on a child that does not exist.
  qf::BehaviorTree* tree = Chooser(static_cast<int>(weights.size()));
  tree->SetVariableValue("Weights", weights);
  // The weights need not add up to 1 or 100: dividing by their sum gives the expected share, and a
  // sum of 0 would leave nothing to compare.
  const double sum = std::accumulate(weights.begin(), weights.end(), 0.0);
  ASSERT_GT(sum, 0.0);
  // The deviation of a share is largest at one half: the root of 0.25 / 8000 is about 0.0056, and
  // four times that is 0.0224, just within the tolerance of 0.023.
  const int n = 8000;
  const auto counts = Counts(tree, n);
  for (size_t i = 0; i < weights.size(); ++i)
    EXPECT_NEAR(Share(counts, std::to_string(i), n), weights[i] / sum, 0.023) << "child " << i;
}

INSTANTIATE_TEST_SUITE_P(Tables, ShippedWeightsTest,
                         ::testing::Values(TableCase{"Enemy1NearRow0", "Enemy1", 0, "short"},
                                           TableCase{"Enemy1FarRow2", "Enemy1", 2, "long"},
                                           TableCase{"Enemy2NearRow1", "Enemy2", 1, "short"},
                                           TableCase{"Boss1NearRow2", "Boss1", 2, "short"},
                                           TableCase{"Boss3HurtRow0", "Boss3", 0, "hurt"}),
                         [](const auto& info) { return std::string(info.param.name); });

// Weights whose outcome is certain, so the result can be compared exactly and not within a
// tolerance.
struct FallbackCase {
  const char* name;
  std::vector<double> weights;
  int children;
  const char* onlyChild;  // the child that always runs; "" when none runs
};

class WeightEdgeTest : public RandomSelectorSequenceTest, public ::testing::WithParamInterface<FallbackCase> {};

TEST_P(WeightEdgeTest, WhenTheDrawHasOneAnswer) {
  const FallbackCase& c = GetParam();
  qf::BehaviorTree* tree = Chooser(c.children);
  tree->SetVariableValue("Weights", c.weights);
  const auto counts = Counts(tree, 60);
  if (std::string(c.onlyChild).empty()) {
    // When nothing is chosen no child is recorded in any of the 60 activations, and the composite
    // fails.
    EXPECT_TRUE(trace.empty());
    EXPECT_EQ(tree->ExecutionStatus(), qf::TaskStatus::Failure);
  } else {
    EXPECT_EQ(counts, (std::map<std::string, int>{{c.onlyChild, 60}}));
  }
}

// Sums of 0, 0.009 and -3 all count as nothing to draw and fall back to the child at index 2. The
// case without weights has four children, which shows that the fallback is the third and not the
// last. With two children index 2 does not exist, so neither the fallback for {0, 0} nor the
// certain draw from {0, 0, 5} runs anything.
INSTANTIATE_TEST_SUITE_P(Weights, WeightEdgeTest,
                         ::testing::Values(FallbackCase{"AllZeroRunsTheThird", {0, 0, 0}, 3, "2"},
                                           FallbackCase{"OnlyTheSecondCounts", {0, 1}, 2, "1"},
                                           FallbackCase{"TooSmallToDrawRunsTheThird", {0.004, 0.003, 0.002}, 3, "2"},
                                           FallbackCase{"NegativeSumRunsTheThird", {2, -5, 0}, 3, "2"},
                                           FallbackCase{"NoWeightsRunsTheThird", {}, 4, "2"},
                                           FallbackCase{"ZeroWithoutAThirdRunsNothing", {0, 0}, 2, ""},
                                           FallbackCase{"AWeightBeyondTheChildrenRunsNothing", {0, 0, 5}, 2, ""}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RandomSelectorSequenceTest, AWeightWithoutItsChildWarnsOnce) {
  qf::BehaviorTree* tree = Chooser(2);
  tree->SetVariableValue("Weights", std::vector<double>{0, 0, 5});
  // All five activations draw index 2, which has no child, but only one of them may warn.
  Counts(tree, 5);
  EXPECT_EQ(logs.Count("choose no child"), 1u);
}

TEST_F(RandomSelectorSequenceTest, AFailingChildFailsTheCompositeWithoutTryingAnother) {
  // The other two children would succeed, so trying another one would show both in trace and in
  // the status.
  qf::BehaviorTree* tree = Chooser(3, "", {"failure", "success", "success"});
  // With all the weight on the first child the draw is certain and one tick is enough.
  tree->SetVariableValue("Weights", std::vector<double>{1, 0, 0});
  tree->Tick();
  EXPECT_EQ(trace, (std::vector<std::string>{"0"}));
  EXPECT_EQ(tree->ExecutionStatus(), qf::TaskStatus::Failure);
}

TEST_F(RandomSelectorSequenceTest, ARunningChildKeepsTheCompositeOnItUntilItFinishes) {
  qf::BehaviorTree* tree = Chooser(2, "", {"running", "running"});
  tree->SetVariableValue("Weights", std::vector<double>{50, 50});
  // Neither child ever finishes, so the 20 ticks belong to a single activation. With even weights,
  // drawing anew at each tick would almost surely mix the labels.
  Counts(tree, 20);
  // Must hold before trace.front() is read, which is undefined on an empty vector.
  ASSERT_EQ(trace.size(), 20u);
  EXPECT_EQ(std::count(trace.begin(), trace.end(), trace.front()), 20) << "no second draw while a child runs";
}

TEST_F(RandomSelectorSequenceTest, ASeedGivenToTheTreeMakesItsChoicesRepeat) {
  // Builds a new tree at each call and returns its 30 choices. The result is a copy, which matters
  // because the next call clears trace.
  auto choices = [this] {
    qf::Random::InitState(99);  // whatever ran before, the tree's seed decides
    qf::BehaviorTree* tree = Chooser(3, R"(, "seed": 7, "useSeed": true)");
    tree->SetVariableValue("Weights", std::vector<double>{1, 1, 1});
    trace.clear();
    for (int i = 0; i < 30; ++i) tree->Tick();
    return trace;
  };
  const std::vector<std::string> first = choices();
  EXPECT_EQ(choices(), first);
  // With equal weights both ends of the range must turn up, so that a composite stuck on one child
  // does not pass as repeatable.
  EXPECT_GT(std::count(first.begin(), first.end(), "0"), 0);
  EXPECT_GT(std::count(first.begin(), first.end(), "2"), 0);
}

}  // namespace
}  // namespace game::test
