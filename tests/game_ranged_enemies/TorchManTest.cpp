// The torch man: the throw speed, torches and pots thrown at the player's distance, and the pot he
// loses when he is hurt before he throws it.

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/physics/Rigidbody.h"
#include "game/combat/TorchEffectAttack.h"
#include "tests/game_ranged_enemies/RangedFixture.h"

namespace game::test {
namespace {

// Throws and hits are triggered by calling the thrower's handlers directly, and the launched
// object is examined before any frame moves it. A pot goes through three steps: CreateKerosenePot
// puts it in the hand and adds an onHurt handler, OpeneKerosenePotFlame lights it, and OnThrow
// releases it. Until the throw, a hit runs that handler and destroys the pot; afterwards the
// handler must be gone. The speed of a throw depends on the opponent's distance, so most tests
// start with SetUpThrower, which places the player.
class TorchManTest : public RangedFixture {
 protected:
  // The torch man at the origin facing +z; the player straight ahead, `distance` from the point a
  // throw leaves from (one unit ahead and one up).
  void SetUpThrower(float distance = 5.0f) {
    thrower = TorchMan();
    // The throw leaves from (0, 1, 1), one unit above the player's feet, so the flat distance is
    // the other side of a right triangle. For 5 it is sqrt(25 - 1) = 4.899, which puts the player
    // at z = 5.899. Distances below 1 would take the root of a negative number.
    PlayerAgainst(thrower, qf::Vec3(0.0f, 0.0f, 1.0f + std::sqrt(distance * distance - 1.0f)));
  }
  std::vector<TorchEffectAttack*> Thrown() { return scene().FindObjectsOfType<TorchEffectAttack>(true); }
  // OnThrow picks by intParameter: 0 throws a torch, 1 throws the pot in hand.
  static qf::OperationArgs Throw(int what) {
    qf::OperationArgs e;
    e.intParameter = what;
    return e;
  }

  EnemyTorchMan* thrower = nullptr;
};

struct SpeedCase {
  float distance;
  float speed;
};

class ThrowSpeedTest : public ::testing::TestWithParam<SpeedCase> {};

TEST_P(ThrowSpeedTest, TheSpeedGrowsWithTheSquareRootOfTheDistance) {
  EXPECT_NEAR(EnemyTorchMan::ThrowSpeed(GetParam().distance), GetParam().speed, 0.005f);
}

// The speeds follow 3.311 times the square root of the distance: 5 gives 3.311 * 2.236 = 7.403 and
// 10 gives 3.311 * 3.162 = 10.470, while 0 gives no speed at all.
INSTANTIATE_TEST_SUITE_P(Distances, ThrowSpeedTest,
                         ::testing::Values(SpeedCase{5.0f, 7.403f}, SpeedCase{1.0f, 3.311f}, SpeedCase{10.0f, 10.470f},
                                           SpeedCase{0.0f, 0.0f}));

TEST_F(TorchManTest, ATorchLeavesAheadAndAboveAtTheSpeedOfThePlayersDistance) {
  SetUpThrower(5.0f);
  thrower->OnThrow(Throw(0));
  const std::vector<TorchEffectAttack*> thrown = Thrown();
  ASSERT_EQ(thrown.size(), 1u);
  TorchEffectAttack* torch = thrown[0];
  EXPECT_EQ(torch->transform().parent(), &root->transform());
  // No frame has run since the throw, so position and velocity are still the launch values.
  EXPECT_LT(glm::length(torch->transform().position() - qf::Vec3(0.0f, 1.0f, 1.0f)), 1e-4f);
  const qf::Vec3 v = torch->GetComponent<qf::Rigidbody>()->velocity();
  EXPECT_NEAR(glm::length(v), 7.4f, 0.01f);
  // A z part equal to the whole length leaves nothing sideways or upwards: the throw is level.
  EXPECT_NEAR(v.z, glm::length(v), 1e-4f) << "along his forward";
  EXPECT_EQ(torch->effectIndex, EnemyTorchMan::kTorchEffect);
  EXPECT_EQ(torch->character.get(), thrower);
  EXPECT_EQ(torch->gameObject()->tag, "EnemyAttack");
}

TEST_F(TorchManTest, APotIsTakenIntoTheLeftHandAndLit) {
  SetUpThrower();
  thrower->CreateKerosenePot(0);
  qf::GameObject* pot = thrower->keroseneObj.get();
  ASSERT_NE(pot, nullptr);
  EXPECT_EQ(pot->transform().parent(), &hand->transform());
  EXPECT_EQ(pot->transform().localPosition(), qf::Vec3(-0.136f, -0.096f, 0.0f));
  // Guards the front() call below; the flame is the pot's first child and starts inactive.
  ASSERT_FALSE(pot->transform().children().empty());
  qf::GameObject* flame = pot->transform().children().front()->gameObject();
  EXPECT_FALSE(flame->activeSelf());
  thrower->OpeneKerosenePotFlame(0);
  EXPECT_TRUE(flame->activeSelf());
}

TEST_F(TorchManTest, APotHeldWhenHeIsHurtIsDestroyedAndNotThrown) {
  SetUpThrower();
  thrower->CreateKerosenePot(0);
  const qf::Ref<qf::GameObject> pot = thrower->keroseneObj;
  Window(player, 1, 1.5f);
  thrower->HurtDetection(sword);
  // The Ref is checked after a frame, by which time the pot's removal must be complete.
  StepFrames(1, kStep);
  EXPECT_FALSE(pot);
  EXPECT_FALSE(thrower->keroseneObj);
  // The handler that destroyed the pot has also removed itself, so a later hit finds nothing to
  // run.
  EXPECT_EQ(thrower->onHurt.Count(), 0u);
  // With the hand empty, a pot throw must do nothing.
  thrower->OnThrow(Throw(1));
  StepFrames(1, kStep);
  EXPECT_TRUE(Thrown().empty());
}

TEST_F(TorchManTest, AThrownPotFliesLikeATorchAndAHitAfterwardsLeavesItAlone) {
  SetUpThrower(5.0f);
  thrower->CreateKerosenePot(0);
  qf::GameObject* pot = thrower->keroseneObj.get();
  thrower->OnThrow(Throw(1));
  EXPECT_FALSE(thrower->keroseneObj) << "out of his hand";
  EXPECT_EQ(pot->transform().parent(), &root->transform());
  auto* body = pot->GetComponent<qf::Rigidbody>();
  ASSERT_NE(body, nullptr);
  // Continuous detection keeps a fast body from passing through thin colliders between two steps.
  EXPECT_EQ(body->collisionDetectionMode, qf::CollisionDetectionMode::Continuous);
  EXPECT_NEAR(glm::length(body->velocity()), 7.4f, 0.01f);
  auto* effect = pot->GetComponent<TorchEffectAttack>();
  ASSERT_NE(effect, nullptr);
  EXPECT_EQ(effect->effectIndex, EnemyTorchMan::kKerosenePotEffect);
  EXPECT_EQ(effect->character.get(), thrower);

  const qf::Ref<qf::GameObject> flying(pot);
  Window(player, 1, 1.5f);
  thrower->HurtDetection(sword);
  // If the throw had left the handler in place, this hit would have destroyed the pot in
  // mid-flight.
  EXPECT_EQ(thrower->onHurt.Count(), 0u);
  StepFrames(1, kStep);
  EXPECT_TRUE(flying) << "a hit after the throw does not take the pot back";
}

TEST_F(TorchManTest, TakingASecondPotLeavesOneInHand) {
  SetUpThrower();
  thrower->CreateKerosenePot(0);
  thrower->CreateKerosenePot(0);
  StepFrames(1, kStep);
  EXPECT_EQ(hand->transform().children().size(), 1u);
  // A second pot must not leave a second handler behind, so the count stays at one.
  EXPECT_EQ(thrower->onHurt.Count(), 1u);
}

TEST_F(TorchManTest, HisHurtHandlersRunAfterTheTreeWasTold) {
  SetUpThrower();
  bool toldFirst = false;
  int runs = 0;
  thrower->onHurt.Add(CallBack<>([&] {
    ++runs;
    // Read inside the handler, because after HurtDetection returns the flag would be true in
    // either order.
    toldFirst = *tree->GetVariableValue<bool>("isListenEvent");
  }));
  Window(player, 1, 1.5f);
  thrower->HurtDetection(sword);
  EXPECT_EQ(runs, 1);
  EXPECT_TRUE(toldFirst);
}

TEST_F(TorchManTest, WithoutAnOpponentNothingIsThrown) {
  // SetUpThrower is left out on purpose: without PlayerAgainst there is no player, so the thrower
  // finds no opponent.
  thrower = TorchMan();
  StepFrames(1, kStep);
  ASSERT_FALSE(thrower->opponent);
  thrower->CreateKerosenePot(0);
  thrower->OnThrow(Throw(0));
  thrower->OnThrow(Throw(1));
  StepFrames(1, kStep);
  EXPECT_TRUE(Thrown().empty());
  // OnThrow must therefore give up before it lets go of the pot, not after.
  EXPECT_TRUE(thrower->keroseneObj) << "the pot stays in his hand";
}

}  // namespace
}  // namespace game::test
