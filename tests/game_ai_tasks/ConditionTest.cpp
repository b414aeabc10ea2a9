// The fight's conditionals (RandomRecoverComparison, FloatComparison2) and the waits for an enemy's
// state.

#include <random>
#include <string>

#include <fmt/format.h>

#include "engine/core/Random.h"
#include "tests/game_ai_tasks/TaskFixture.h"

namespace game::test {
namespace {

// Checks tasks that answer or wait without moving anyone: a random recovery check, a comparison of
// two floats, and waits for a character's state. Most tests put the enemy into a condition, tick
// the tree by hand and read its status, so that one tick is one check. OnEnemy has to come first,
// because the frame it runs sets the enemy's maximum values; balance, health and state are changed
// after it. The recovery check is judged by its share of successes over many ticks, the others by
// single results.
class ConditionTest : public TaskFixture {
 protected:
  // An enemy of 100 hit points with the one task as its tree, started again after every result.
  qf::BehaviorTree* OnEnemy(const std::string& task) {
    enemy = Enemy("Bandit", qf::Vec3(0.0f));
    // Restarting on completion makes each later tick a fresh check. Without it, SuccessShare would
    // go on reading the first result.
    qf::BehaviorTree* tree = Tree(R"({"restartWhenComplete": true, "root": )" + task + "}", enemy->gameObject());
    Frames(1);  // the enemy starts: mixHP and mixBalance are 100
    return tree;
  }
  // The share of n ticks whose check succeeded.
  static double SuccessShare(qf::BehaviorTree* tree, int n) {
    int successes = 0;
    for (int i = 0; i < n; ++i) {
      tree->Tick();
      successes += tree->ExecutionStatus() == qf::TaskStatus::Success;
    }
    // The cast keeps the fraction: 2200 successes of 5000 give 0.44, where integer division would
    // give 0. n must be above zero.
    return static_cast<double>(successes) / n;
  }
  EnemyO* enemy = nullptr;
};

struct RecoverCase {
  const char* name;
  float balance;  // of 100
  float hp;       // of 100
  double share;   // of checks that succeed: 1 - p
};

class RecoverTest : public ConditionTest, public ::testing::WithParamInterface<RecoverCase> {};

TEST_P(RecoverTest, TheMoreHurtAndOffBalanceTheLessOftenItRecovers) {
  qf::BehaviorTree* tree = OnEnemy(R"({"task": "RandomRecoverComparison",
                                       "fields": {"sharedEnemyC": {"var": "MyCharacter"}}})");
  enemy->SetBalance(GetParam().balance);
  enemy->HP = GetParam().hp;
  // The standard deviation of a share of 5000 draws is at most sqrt(0.25 / 5000), about 0.007, so
  // a tolerance of 0.03 leaves room for more than four of them and chance failures are rare.
  EXPECT_NEAR(SuccessShare(tree, 5000), GetParam().share, 0.03);
}

// From a balance of 70 up, the shares fit 1 - (0.8 * balance + 0.2 * lost health), with both as
// fractions of 1. A balance of 85 with no health left gives 1 - (0.68 + 0.2) = 0.12, and a full
// meter at half health gives 1 - (0.8 + 0.1) = 0.1. At 69 the formula no longer applies and no
// check succeeds.
INSTANTIATE_TEST_SUITE_P(Meters, RecoverTest,
                         ::testing::Values(RecoverCase{"AtTheThreshold", 70.0f, 100.0f, 0.44},
                                           RecoverCase{"FullMeter", 100.0f, 100.0f, 0.2},
                                           RecoverCase{"FullMeterHalfHealth", 100.0f, 50.0f, 0.1},
                                           RecoverCase{"NearlyDead", 85.0f, 0.0f, 0.12},
                                           RecoverCase{"BelowTheThreshold", 69.0f, 100.0f, 0.0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ConditionTest, BelowSeventyPercentItFailsWithoutDrawingANumber) {
  qf::BehaviorTree* tree = OnEnemy(R"({"task": "RandomRecoverComparison",
                                       "fields": {"sharedEnemyC": {"var": "MyCharacter"}}})");
  enemy->SetBalance(69.0f);
  // Copies the whole generator. Two mt19937 objects compare equal when their states match, so
  // equality after the tick means that no number was drawn.
  const std::mt19937 before = qf::Random::generator();
  tree->Tick();
  EXPECT_EQ(tree->ExecutionStatus(), qf::TaskStatus::Failure);
  EXPECT_TRUE(qf::Random::generator() == before);
  // 70 itself belongs to the range that draws, so this is the lowest balance at which the
  // generator has to move on.
  enemy->SetBalance(70.0f);
  tree->Tick();
  EXPECT_FALSE(qf::Random::generator() == before) << "at 70 % it draws";
}

TEST_F(ConditionTest, WithoutAnEnemyOrABalanceMeterItFails) {
  qf::BehaviorTree* tree = OnEnemy(R"({"task": "RandomRecoverComparison",
                                       "fields": {"sharedEnemyC": {"var": "MyCharacter"}}})");
  // The first frame set this maximum to 100. With zero there is nothing to measure the balance
  // against, and every one of the 50 checks has to fail.
  enemy->mixBalance = 0.0f;
  EXPECT_EQ(SuccessShare(tree, 50), 0.0);
  tree->SetVariableValue("MyCharacter", qf::Ref<EnemyC>());
  EXPECT_EQ(SuccessShare(tree, 50), 0.0);
}

struct CompareCase {
  const char* name;
  const char* operation;  // as written in the tree: a name or a number
  float a, b;
  bool holds;
};

class FloatComparisonTest : public ConditionTest, public ::testing::WithParamInterface<CompareCase> {};

TEST_P(FloatComparisonTest, ComparesTheTwoFloats) {
  const CompareCase& c = GetParam();
  // The operation is pasted in as raw JSON, so the cases carry their own quotes round names and
  // none round numbers. "{}" in fmt writes the shortest text that reads back as the same float,
  // which keeps 1.0000001 intact; std::to_string would cut it to 1.000000.
  qf::BehaviorTree* tree =
      TaskTree(std::string(R"({"task": "FloatComparison2", "fields": {"operation": )") + c.operation +
               R"(, "float1": )" + fmt::format("{}", c.a) + R"(, "float2": )" + fmt::format("{}", c.b) + "}}");
  tree->Tick();
  EXPECT_EQ(tree->ExecutionStatus(), c.holds ? qf::TaskStatus::Success : qf::TaskStatus::Failure);
}

// The numbers stand for the same operations as the names: 0 is LessThan, so 2 against 2 fails, 2
// is EqualTo and 5 is GreaterThan. 1.0000001 and 100.00001 are stored as the next floats after 1
// and 100 and must count as equal to them, while 1.001 must not count as equal to 1.
INSTANTIATE_TEST_SUITE_P(Operations, FloatComparisonTest,
                         ::testing::Values(CompareCase{"LessThan", "\"LessThan\"", 1.0f, 2.0f, true},
                                           CompareCase{"LessThanEqual", "0", 2.0f, 2.0f, false},
                                           CompareCase{"LessThanOrEqualTo", "\"LessThanOrEqualTo\"", 2.0f, 2.0f, true},
                                           CompareCase{"EqualToByNumber", "2", 3.5f, 3.5f, true},
                                           CompareCase{"EqualToWithinRounding", "\"EqualTo\"", 1.0f, 1.0000001f, true},
                                           CompareCase{"EqualToNotClose", "\"EqualTo\"", 1.0f, 1.001f, false},
                                           CompareCase{"NotEqualTo", "3", 1.0f, 1.001f, true},
                                           CompareCase{"NotEqualToWithinRounding", "\"NotEqualTo\"", 100.0f, 100.00001f,
                                                       false},
                                           CompareCase{"GreaterThanOrEqualTo", "4", 2.0f, 2.0f, true},
                                           CompareCase{"GreaterThan", "\"GreaterThan\"", 2.0f, 2.0f, false},
                                           CompareCase{"GreaterThanBigger", "5", 2.5f, 2.0f, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ConditionTest, ComparisonsDefaultToLessThan) {
  qf::BehaviorTree* tree = TaskTree(R"({"task": "FloatComparison2", "fields": {"float1": 1, "float2": 2}})");
  tree->Tick();
  EXPECT_EQ(tree->ExecutionStatus(), qf::TaskStatus::Success);
}

TEST_F(ConditionTest, AnUnknownOperationIsReported) {
  TaskTree(R"({"task": "FloatComparison2", "fields": {"operation": "Between"}})");
  // The report comes while the tree is built, with no tick needed. A bad operation is logged,
  // whereas a bad state variable throws, as the last test shows.
  EXPECT_EQ(logs.Count("\"operation\" has an unfit value"), 1u);
}

struct WaitCase {
  const char* name;
  const char* task;  // the task with its enemy and state fields
  CharacterState now;
  qf::TaskStatus result;
};

class StateWaitTest : public ConditionTest, public ::testing::WithParamInterface<WaitCase> {};

TEST_P(StateWaitTest, SucceedsOnceTheEnemyIsInTheState) {
  qf::BehaviorTree* tree = OnEnemy(GetParam().task);
  // Set after OnEnemy, whose frame comes before the state under test. If the task already ended in
  // that frame, the restart lets this tick check again.
  enemy->characterState = GetParam().now;
  tree->Tick();
  EXPECT_EQ(tree->ExecutionStatus(), GetParam().result);
}

constexpr const char* kWaitHurt = R"({"task": "WaitCharacterState", "fields": {"sharedEnemy": {"var": "MyCharacter"},
    "sharedCharacterState": "hurt"}})";
// 19 is walkAround given by number; the matching case succeeds in that state.
constexpr const char* kCutWalkAround = R"({"task": "WaitAnimatorStateCut", "fields": {
    "SharedEnemyC": {"var": "MyCharacter"}, "SharedCharacterState": 19}})";
// Names and numbers may be mixed in one list. 20 is backJump, the state that makes AnyOfTheList
// succeed.
constexpr const char* kCutAny = R"({"task": "WaitMultiAnimatorStateCut", "fields": {
    "SharedEnemyC": {"var": "MyCharacter"}, "sharedCharacterStates": ["idle", "block", 20]}})";
// The state is left out. Its case puts the enemy in `none` and still expects Failure, so an unset
// state must not match `none`.
constexpr const char* kNoState = R"({"task": "WaitCharacterState", "fields": {"sharedEnemy": {"var": "MyCharacter"}}})";
constexpr const char* kNoStates = R"({"task": "WaitMultiAnimatorStateCut", "fields": {
    "SharedEnemyC": {"var": "MyCharacter"}, "sharedCharacterStates": []}})";
constexpr const char* kNoEnemy = R"({"task": "WaitAnimatorStateCut", "fields": {"SharedCharacterState": "idle"}})";

// A state that has not come yet gives Running, because it still may. A missing state, an empty
// list or a missing enemy gives Failure at once, since such a wait could never end.
INSTANTIATE_TEST_SUITE_P(
    States, StateWaitTest,
    ::testing::Values(WaitCase{"InTheStateByName", kWaitHurt, CharacterState::hurt, qf::TaskStatus::Success},
                      WaitCase{"NotYet", kWaitHurt, CharacterState::attack, qf::TaskStatus::Running},
                      WaitCase{"InTheStateByNumber", kCutWalkAround, CharacterState::walkAround,
                               qf::TaskStatus::Success},
                      WaitCase{"CutNotYet", kCutWalkAround, CharacterState::idle, qf::TaskStatus::Running},
                      WaitCase{"AnyOfTheList", kCutAny, CharacterState::backJump, qf::TaskStatus::Success},
                      WaitCase{"NoneOfTheList", kCutAny, CharacterState::hurt, qf::TaskStatus::Running},
                      WaitCase{"NoStateGiven", kNoState, CharacterState::none, qf::TaskStatus::Failure},
                      WaitCase{"AnEmptyList", kNoStates, CharacterState::idle, qf::TaskStatus::Failure},
                      WaitCase{"NoEnemy", kNoEnemy, CharacterState::idle, qf::TaskStatus::Failure}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ConditionTest, AStateVariableTakesANameOrANumberAndRefusesAnythingElse) {
  qf::BehaviorTree* tree =
      Tree(R"({"variables": [{"name": "Wanted", "type": "SharedCharacterState", "value": "unBalance"},
      {"name": "Other", "type": "SharedCharacterState", "value": 26}]})");
  EXPECT_EQ(*tree->GetVariableValue<CharacterState>("Wanted"), CharacterState::unBalance);
  EXPECT_EQ(*tree->GetVariableValue<CharacterState>("Other"), CharacterState::vigilant);
  // An unknown name and a number that is no state both throw while the tree is being built, so a
  // mistyped state cannot go unnoticed until the fight.
  EXPECT_THROW(Tree(R"({"variables": [{"name": "Wanted", "type": "SharedCharacterState", "value": "asleep"}]})"),
               std::runtime_error);
  EXPECT_THROW(Tree(R"({"variables": [{"name": "Wanted", "type": "SharedCharacterState", "value": 29}]})"),
               std::runtime_error);
}

}  // namespace
}  // namespace game::test
