// What an enemy tells its behaviour tree and its comrades, vigilance, balance recovery, the sprint
// attack and death.

#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "engine/physics/PhysicsTypes.h"
#include "game/core/EventCenter.h"
#include "tests/game_enemy/EnemyFixture.h"

namespace game::test {
namespace {

using HurtType = Character::HurtType;

// Records the tree events "Hurt" an enemy's tree receives.
struct TreeEventRecorder {
  // The callback captures this recorder, which is also the key of the registration. The tree must
  // therefore outlive the recorder, and the destructor must use the same event name and key, or
  // the tree would call into a dead object.
  explicit TreeEventRecorder(qf::BehaviorTree* tree) : tree_(tree) {
    tree_->RegisterEvent("Hurt", this, [this](const qf::TreeEventArgs&) { ++count; });
  }
  ~TreeEventRecorder() { tree_->UnregisterEvent("Hurt", this); }
  // A copy would have its own address as key, under which nothing was registered, while the
  // callback went on counting in the original.
  TreeEventRecorder(const TreeEventRecorder&) = delete;
  TreeEventRecorder& operator=(const TreeEventRecorder&) = delete;
  int count = 0;

 private:
  qf::BehaviorTree* tree_;
};

// Records the fighters announced hurt while it exists.
class HurtRecorder {
 public:
  // The callback is kept as a member because the destructor has to hand the same one to
  // RemoveListener; left on the bus, it would write to a destroyed vector.
  HurtRecorder() : listener_([this](Character* c) { hurt.emplace_back(c); }) {
    EventCenter::AddListener(EventName::hurt, listener_);
  }
  ~HurtRecorder() { EventCenter::RemoveListener(EventName::hurt, listener_); }
  HurtRecorder(const HurtRecorder&) = delete;
  HurtRecorder& operator=(const HurtRecorder&) = delete;
  std::vector<qf::Ref<Character>> hurt;

 private:
  CallBack<Character*> listener_;
};

TEST_F(EnemyFixture, OnCreationTheTreeLearnsWhoAndWhereTheEnemyIs) {
  player = Fighter("Player", "Player", qf::Vec3(0.0f));
  enemy = Enemy("Bandit", qf::Vec3(3.0f, 0.0f, 4.0f));
  // Set before the first frame, as the enemy passes its initial position to the tree while that
  // frame runs. The tree is added before it for the same reason.
  enemy->initialPos = qf::Vec3(3.0f, 0.0f, 4.0f);
  tree = TreeOn(enemy);
  StepFrames(1, kStep);
  EXPECT_EQ(enemy->behaviorTree.get(), tree);
  EXPECT_EQ(enemy->opponent.get(), player->gameObject());
  const qf::Vec3* initial = tree->GetVariableValue<qf::Vec3>("InitialPos");
  ASSERT_NE(initial, nullptr);
  EXPECT_FLOAT_EQ(initial->x, 3.0f);
  const qf::Ref<qf::GameObject>* entity = tree->GetVariableValue<qf::Ref<qf::GameObject>>("MyEntity");
  ASSERT_NE(entity, nullptr);
  EXPECT_EQ(entity->get(), enemy->gameObject());
  EXPECT_FLOAT_EQ(enemy->mixHP, 100.0f);
  EXPECT_FLOAT_EQ(enemy->mixBalance, 100.0f);
  EXPECT_FLOAT_EQ(enemy->attackRange, 1.75f);
}

TEST_F(EnemyFixture, ATestEnemyNeitherAttacksNorDetects) {
  enemy = Enemy("Dummy", qf::Vec3(0.0f));
  // The flag has to be set before the first frame, in which the ranges become 0.
  enemy->testModle = true;
  StepFrames(1, kStep);
  EXPECT_FLOAT_EQ(enemy->attackRange, 0.0f);
  EXPECT_FLOAT_EQ(enemy->detectionRange, 0.0f);
}

TEST_F(EnemyFixture, ASwordContactIsToldToComradesAndToTheTree) {
  SetUpFight();
  // Both recorders are created after the fight is set up and go out of scope at the end of the
  // test body, before the fixture tears down the tree.
  HurtRecorder bus;
  TreeEventRecorder events(tree);
  // Here the hit comes from physics and not from a direct call: the window is opened and the
  // overlapping sword makes contact in the next frames. The attack of 10 times 1.5 takes 15, so
  // 100 becomes 85.
  Window(player, 1, 1.5f);
  StepFrames(2, kStep);
  ASSERT_FLOAT_EQ(enemy->HP, 85.0f);
  ASSERT_EQ(bus.hurt.size(), 1u);
  EXPECT_EQ(bus.hurt[0].get(), enemy);
  EXPECT_EQ(events.count, 1);
  EXPECT_TRUE(*tree->GetVariableValue<bool>("isListenEvent"));
  const qf::Vec3 pos = *tree->GetVariableValue<qf::Vec3>("AttackerPos");
  // The tree gets a mixed point: x and z from the sword, y from the enemy, so that the position
  // lies level with the enemy whatever the height of the blade.
  const qf::Vec3 sword = this->sword->transform().position();
  EXPECT_NEAR(pos.x, sword.x, 1e-4f);
  EXPECT_NEAR(pos.z, sword.z, 1e-4f);
  EXPECT_NEAR(pos.y, enemy->transform().position().y, 1e-4f) << "at the enemy's own height";
  EXPECT_FLOAT_EQ(*tree->GetVariableValue<float>("HP"), enemy->animator->GetFloat("HP"));
}

TEST_F(EnemyFixture, ABlockedOrArmouredHitIsNotToldToTheTree) {
  SetUpFight();
  TreeEventRecorder events(tree);
  enemy->characterState = CharacterState::batiAttack;
  Window(player, 1, 1.5f);
  StepFrames(2, kStep);
  // Asserted first to prove that the hit landed; otherwise a missed contact would also leave the
  // event count at 0.
  ASSERT_FLOAT_EQ(enemy->HP, 85.0f);
  EXPECT_EQ(events.count, 0);
}

// The distance runs along x from the hurt enemy at the origin. The cases at 14.9 and 15.5 enclose
// the limit of the alert, and the attacking one at 5 shows that being near is not enough.
struct ComradeCase {
  const char* name;
  float distance;
  CharacterState state;
  bool alerted;
};

class ComradeHurt : public EnemyFixture, public ::testing::WithParamInterface<ComradeCase> {};

TEST_P(ComradeHurt, AnIdleOrWatchfulEnemyNearbyTurnsToAHurtComrade) {
  const ComradeCase& c = GetParam();
  EnemyO* hurt = Enemy("Hurt", qf::Vec3(0.0f));
  EnemyO* watcher = Enemy("Watcher", qf::Vec3(c.distance, 0.0f, 0.0f));  // faces +z, comrade on its left
  StepFrames(1, kStep);
  watcher->characterState = c.state;
  // Announces a hurt without any damage, so the test depends only on how the listeners respond.
  hurt->OnHurt(qf::Vec3(0.0f));
  StepFrames(1, kStep);
  EXPECT_EQ(InState(watcher, "Vigilant"), c.alerted) << c.name;
  const qf::Vec3 f = watcher->transform().forward();
  if (c.alerted) {
    // The watcher starts facing +z and stands at positive x, so turning to the origin leaves it
    // facing -x.
    EXPECT_NEAR(f.x, -1.0f, 1e-4f) << "faces the comrade";
  } else {
    EXPECT_NEAR(f.z, 1.0f, 1e-4f);
  }
  // The hurt enemy listens to the same announcement and must leave itself out.
  EXPECT_FALSE(InState(hurt, "Vigilant")) << "not alerted by its own hurt";
}

INSTANTIATE_TEST_SUITE_P(Comrades, ComradeHurt,
                         ::testing::Values(ComradeCase{"idleNear", 10.0f, CharacterState::idle, true},
                                           ComradeCase{"vigilantNear", 14.9f, CharacterState::vigilant, true},
                                           ComradeCase{"idleFar", 15.5f, CharacterState::idle, false},
                                           ComradeCase{"attacking", 5.0f, CharacterState::attack, false}),
                         [](const ::testing::TestParamInfo<ComradeCase>& info) {
                           return std::string(info.param.name);
                         });

TEST_F(EnemyFixture, VigilanceWidensTheTreesViewAndCalmNarrowsIt) {
  enemy = Enemy("Bandit", qf::Vec3(0.0f));
  tree = TreeOn(enemy);
  StepFrames(1, kStep);
  // The radius is read back with no frame in between: both calls must write to the tree at once.
  enemy->EnterVigilantState();
  EXPECT_FLOAT_EQ(*tree->GetVariableValue<float>("ViewRadiu"), 15.0f);
  enemy->ExitVigilantState();
  EXPECT_FLOAT_EQ(*tree->GetVariableValue<float>("ViewRadiu"), 10.0f);
}

TEST_F(EnemyFixture, BalanceRecoversMoreAtFullHealthAndASixthIsLostWhenUnbalanceEnds) {
  enemy = Enemy("Bandit", qf::Vec3(0.0f));
  StepFrames(1, kStep);
  enemy->ChangeBalance(50.0f);
  enemy->HP = 50.0f;
  // One recovery at 50 hit points takes 0.7 x 50 = 35 off the meter, which goes from 50 to 15.
  enemy->RecoverBalance();
  EXPECT_NEAR(enemy->balance(), 50.0f - 0.7f * 50.0f, 1e-4f);
  enemy->ChangeBalance(100.0f);
  // The meter stood at 15 and must end at exactly 100, its maximum, which is what sets off the
  // unbalance.
  EXPECT_FLOAT_EQ(enemy->balance(), 100.0f);
  EXPECT_TRUE(EnemyEnters("Unbalance")) << "a full meter unbalances";
  enemy->ExitUnbalance();
  // A sixth of 100 is about 16.67, so roughly 83.33 is left.
  EXPECT_NEAR(enemy->balance(), 100.0f - 100.0f / 6.0f, 1e-3f);
}

TEST_F(EnemyFixture, ASprintAttackRushesAtMostThreeAndAHalfUnitsTowardsThePlayer) {
  player = Fighter("Player", "Player", qf::Vec3(0.0f));
  EnemyO* near = Enemy("Near", qf::Vec3(2.0f, 0.0f, 0.0f));
  EnemyO* far = Enemy("Far", qf::Vec3(0.0f, 0.0f, 10.0f));
  StepFrames(1, kStep);
  near->SprintAttack(0.5f);
  far->SprintAttack(0.5f);
  // The speed is the distance divided by the time. The near enemy covers its gap of 2 in 0.5 s,
  // which gives 4 towards -x; the far one has a gap of 10, cut to 3.5, which gives 7 towards -z.
  EXPECT_NEAR(near->rigidbody->velocity().x, -4.0f, 1e-3f);
  EXPECT_NEAR(far->rigidbody->velocity().z, -7.0f, 1e-3f);
  EXPECT_NEAR(far->transform().forward().z, -1.0f, 1e-4f);
  StepFrames(30, kStep);
  EXPECT_NEAR(far->rigidbody->velocity().z, 0.0f, 1e-4f) << "stopped after the given time";
}

TEST_F(EnemyFixture, AMovementBurstFirstTurnsTheEnemyToThePlayer) {
  player = Fighter("Player", "Player", qf::Vec3(0.0f));
  enemy = Enemy("Bandit", qf::Vec3(5.0f, 0.0f, 0.0f));
  StepFrames(1, kStep);
  enemy->AnimationMove("1,0.5,0");
  // Checked right after the call, without a frame: the enemy at x = 5 has turned from +z to face
  // the origin before the burst carries it anywhere.
  EXPECT_NEAR(enemy->transform().forward().x, -1.0f, 1e-4f);
}

TEST_F(EnemyFixture, AFallingPlayerCaughtByAnAttackFromBelowIsSeenThrough) {
  SetUpFight();
  player->animator->SetController(EnemyController());  // a controller that has "Detect"
  // The direct calls below would work without this entry; it is there so that the last check can
  // tell whether the handler took itself off.
  enemy->onCollisionStay.Add(Character::CollisionHandler(static_cast<EnemyC*>(enemy), &EnemyC::OnCollisionBelowAttack));
  qf::Collision touch;
  touch.gameObject = player->gameObject();
  touch.contacts.resize(1);
  enemy->OnCollisionBelowAttack(touch);
  EXPECT_TRUE(EnemyEnters("Idle")) << "a standing player is not caught";
  // The touch stays the same and only the player's state changes, so the state alone decides
  // whether the catch happens.
  player->characterState = CharacterState::strain;
  enemy->OnCollisionBelowAttack(touch);
  StepFrames(1, kStep);
  EXPECT_TRUE(InState(enemy, "BeDetect"));
  EXPECT_TRUE(InState(player, "Detect"));
  EXPECT_EQ(enemy->onCollisionStay.Count(), 0u) << "it removed itself";
}

TEST_F(EnemyFixture, DeathAnnouncesTheKillAndLeavesAShrunkenInertCorpse) {
  SetUpFight();
  KilledRecorder killed;
  // Filled a little beforehand, so that the zero expected below shows that death empties the
  // meter.
  enemy->ChangeBalance(30.0f);
  enemy->Dead();
  ASSERT_EQ(killed.killed.size(), 1u);
  EXPECT_EQ(killed.killed[0].get(), enemy);
  EXPECT_TRUE(enemy->isDead());
  EXPECT_FLOAT_EQ(enemy->myCollider->height, 0.0f);
  EXPECT_FLOAT_EQ(enemy->balance(), 0.0f);
  EXPECT_FALSE(enemy->enabled());
  // The window is open, so a result of none comes from the enemy being dead and not from a closed
  // switch.
  Window(player, 1, 1.5f);
  EXPECT_EQ(enemy->Hurt(sword), HurtType::none);
}

TEST_F(EnemyFixture, ADestroyedEnemyLeavesTheBus) {
  enemy = Enemy("Bandit", qf::Vec3(0.0f));
  StepFrames(1, kStep);
  // Taken after the enemy's first frame, so its own listeners are included; each count must later
  // fall by exactly one.
  const std::size_t hurtBefore = EventCenter::ListenerCount(EventName::hurt);
  const std::size_t killedBefore = EventCenter::ListenerCount(EventName::killed);
  scene().Destroy(enemy->gameObject());
  // The destruction needs this frame to take effect before the listeners are counted again.
  StepFrames(1, kStep);
  EXPECT_EQ(EventCenter::ListenerCount(EventName::hurt), hurtBefore - 1);
  EXPECT_EQ(EventCenter::ListenerCount(EventName::killed), killedBefore - 1);
}

}  // namespace
}  // namespace game::test
