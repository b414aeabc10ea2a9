// Movement driven by attack clips: bursts, the lunge, the hit-stop, and falling and landing.

#include <gtest/gtest.h>

#include "engine/physics/PhysicsTypes.h"
#include "engine/tween/Tweens.h"
#include "game/combat/MovementBurst.h"
#include "game/core/GM.h"
#include "tests/game_combat/CombatFixture.h"

namespace game::test {
namespace {

// Fighters made by Started have already run Start, so TestFighter's own TakeHit handler is on
// onTriggerStay before a test acts. That is why the trigger counts below rest at 1 and not at 0.
class MovementTest : public CombatFixture {
 protected:
  // A started fighter turned by yaw degrees (yaw 90 faces +x).
  TestFighter* Started(float yaw = 0.0f, const qf::Vec3& at = qf::Vec3(0.0f)) {
    TestFighter* f = Fighter("Bandit" + std::to_string(count_++), "Enemy", at);
    f->transform().SetEulerAngles(qf::Vec3(0.0f, yaw, 0.0f));
    StepFrames(1, kStep);
    return f;
  }
  static void ExpectNear(const qf::Vec3& a, const qf::Vec3& b, const std::string& what) {
    EXPECT_NEAR(a.x, b.x, 1e-4f) << what;
    EXPECT_NEAR(a.y, b.y, 1e-4f) << what;
    EXPECT_NEAR(a.z, b.z, 1e-4f) << what;
  }
  // Numbers the fighters of one test from 0, which keeps their names distinct. The log test relies
  // on the first being Bandit0, and the code-zero test uses the number to space its fighters.
  int count_ = 0;
};

// The direction is a plain sum of axes and is not normalised, so a two-axis burst is faster than a
// straight one.
struct BurstCase {
  int code;
  qf::Vec3 direction;  // for a fighter facing +x: forward +x, right −z, left +z
};

TEST_F(MovementTest, EveryDirectionCodeMovesAlongItsVectorInTheFightersFrame) {
  const qf::Vec3 up(0, 1, 0), fwd(1, 0, 0), right(0, 0, -1);
  // A two-digit code joins two single ones: 13 is 1 (up) with 3 (forward). Pairs on the same axis,
  // such as 12 and 34, are not in the table and belong to the next test.
  for (const BurstCase& c :
       {BurstCase{1, up}, BurstCase{2, -up}, BurstCase{3, fwd}, BurstCase{4, -fwd}, BurstCase{5, -right},
        BurstCase{6, right}, BurstCase{13, up + fwd}, BurstCase{14, up - fwd}, BurstCase{15, up - right},
        BurstCase{16, up + right}, BurstCase{23, -up + fwd}, BurstCase{24, -up - fwd}, BurstCase{25, -up - right},
        BurstCase{26, -up + right}, BurstCase{35, fwd - right}, BurstCase{36, fwd + right}, BurstCase{45, -fwd - right},
        BurstCase{46, -fwd + right}}) {
    TestFighter* f = Started(90.0f);
    // Speed 2 is expected as 10 units per second, a factor of 5. The velocity is read before
    // another physics step, so the earlier fighters standing on the same spot cannot disturb it.
    f->AnimationMove("2," + std::string("0.5,") + std::to_string(c.code));
    ExpectNear(f->rigidbody->velocity(), c.direction * 10.0f, "code " + std::to_string(c.code));
  }
}

TEST_F(MovementTest, CodeZeroAndUnknownCodesMoveNothingForTheirDuration) {
  // Besides 0 these are a single digit outside the table, two opposing pairs, a fraction and a
  // negative number. 3.5 must not be cut down to 3, nor −3 read as 3.
  for (const std::string text : {"3,0.5,0", "3,0.5,7", "3,0.5,34", "3,0.5,12", "3,0.5,3.5", "3,0.5,-3"}) {
    // The argument is evaluated before Started raises count_, so the fighters stand at z = 0, 10,
    // 20 and so on, too far apart to push each other.
    TestFighter* f = Started(0.0f, qf::Vec3(0.0f, 0.0f, 10.0f * count_));
    const qf::Vec3 start = f->transform().position();
    f->AnimationMove(text);
    ExpectNear(f->rigidbody->velocity(), qf::Vec3(0.0f), text);
    engine.RunFor(0.3f, kStep);
    ExpectNear(f->transform().position(), start, text);
    // A running burst holds one handler on onCollisionEnter, so the count shows whether a burst is
    // active even when nothing moves.
    EXPECT_TRUE(f->onCollisionEnter.Count() == 1u) << text << ": the burst is under way";
  }
  EXPECT_TRUE(logs.lines().empty()) << "a code outside the table is not a parse error";
}

TEST_F(MovementTest, ABurstEndsAfterItsDuration) {
  TestFighter* f = Started();
  f->AnimationMove("1,0.3,3");
  EXPECT_NEAR(f->rigidbody->velocity().z, 5.0f, 1e-4f);
  engine.RunFor(0.2f, kStep);
  EXPECT_NEAR(f->rigidbody->velocity().z, 5.0f, 1e-3f);
  // At 0.4 s in total the burst of 0.3 s is over; its velocity and its collision handler must both
  // be gone.
  engine.RunFor(0.2f, kStep);
  ExpectNear(f->rigidbody->velocity(), qf::Vec3(0.0f), "after the burst");
  EXPECT_EQ(f->onCollisionEnter.Count(), 0u);
}

TEST_F(MovementTest, ABurstStartedDuringAnotherRunsItsWholeDurationAndLeavesNothingBehind) {
  TestFighter* f = Started();
  f->AnimationMove("1,0.3,3");
  engine.RunFor(0.2f, kStep);
  // The first burst would end at 0.3 s and the second, begun at 0.2 s, at 0.5 s. The check at 0.4
  // s falls between the two, where a leftover end of the first would stop the body; the one at 0.6
  // s is past both.
  f->AnimationMove("2,0.3,3");
  engine.RunFor(0.2f, kStep);  // past the end of the first burst
  EXPECT_NEAR(f->rigidbody->velocity().z, 10.0f, 1e-3f) << "the second burst is not cut short";
  EXPECT_EQ(f->onCollisionEnter.Count(), 1u);
  engine.RunFor(0.2f, kStep);
  ExpectNear(f->rigidbody->velocity(), qf::Vec3(0.0f), "after the second burst");
  EXPECT_EQ(f->onCollisionEnter.Count(), 0u) << "no collision handler outlives the bursts";
}

TEST_F(MovementTest, AnUnparsablePartLogsTheFightersNameAndTheAnimationLength) {
  TestFighter* f = Started();
  f->AnimationMove("1,0.3,x");
  ASSERT_EQ(logs.lines().size(), 1u);
  EXPECT_EQ(logs.lines()[0].level, qf::LogLevel::Error);
  // The 1 is the length of the Still clip, which the fighter plays in Idle.
  EXPECT_EQ(logs.lines()[0].text, "Bandit0 动画长度 1");
  ExpectNear(f->rigidbody->velocity(), qf::Vec3(0.0f), "a bad direction means no movement");
  EXPECT_EQ(f->onCollisionEnter.Count(), 1u) << "but the burst still runs its duration";
}

// Unlike a bad direction, which still runs its time without movement, a missing or unreadable
// speed or duration must not start a burst at all. The texts "1" and "" cover parts that are
// absent.
TEST_F(MovementTest, ABadSpeedOrDurationCancelsTheBurst) {
  for (const std::string text : {"fast,0.3,3", "1,soon,3", "1", ""}) {
    logs.Clear();
    TestFighter* f = Started();
    f->AnimationMove(text);
    EXPECT_FALSE(logs.lines().empty()) << text;
    for (const auto& line : logs.lines()) EXPECT_EQ(line.level, qf::LogLevel::Error) << text;
    EXPECT_EQ(f->onCollisionEnter.Count(), 0u) << text << ": no burst";
    ExpectNear(f->rigidbody->velocity(), qf::Vec3(0.0f), text);
  }
}

TEST(MovementBurstTest, TheTextSplitsIntoThreeNumbers) {
  // Spaces around a number are accepted.
  const auto parts = ParseMovementBurst(" 2.5 ,0.25,36");
  ASSERT_EQ(parts.size(), 3u);
  EXPECT_FLOAT_EQ(*parts[0], 2.5f);
  EXPECT_FLOAT_EQ(*parts[1], 0.25f);
  EXPECT_FLOAT_EQ(*parts[2], 36.0f);
  // The result keeps three slots however short the text is, so callers can index it without
  // checking its size; absent parts are empty optionals.
  const auto missing = ParseMovementBurst("2,");
  EXPECT_TRUE(missing[0].has_value());
  EXPECT_FALSE(missing[1].has_value());
  EXPECT_FALSE(missing[2].has_value());
  EXPECT_FALSE(ParseMovementBurst("1e999,1,1")[0].has_value()) << "not a finite number";
}

TEST_F(MovementTest, BumpingIntoAFighterDuringABurstStopsBothBodies) {
  TestFighter* runner = Started(0.0f, qf::Vec3(0.0f));
  TestFighter* other = Started(0.0f, qf::Vec3(0.0f, 0.0f, 3.0f));
  // At 10 units per second the capsules, each 0.5 in radius, meet when the runner reaches z = 2,
  // after about 0.2 s. The burst lasts 2 s, so at 0.5 s only the contact can have stopped it;
  // unhindered, the runner would be at z = 5.
  runner->AnimationMove("2,2,3");
  engine.RunFor(0.5f, kStep);
  EXPECT_NEAR(glm::length(runner->rigidbody->velocity()), 0.0f, 0.05f);
  EXPECT_NEAR(glm::length(other->rigidbody->velocity()), 0.0f, 0.05f);
  EXPECT_LT(runner->transform().position().z, 2.5f);
}

TEST_F(MovementTest, TheLungeMovesForwardOverAFifthOfASecondUnderItsId) {
  TestFighter* f = Started(90.0f);
  f->StartAttack(2.0f);
  EXPECT_TRUE(qf::tween::IsTweening("frontMove"));
  // One handler is TestFighter's TakeHit, the other belongs to the lunge.
  EXPECT_EQ(f->onTriggerStay.Count(), 2u) << "the lunge watches the next trigger contact";
  engine.RunFor(0.3f, kStep);
  EXPECT_NEAR(f->transform().position().x, 2.0f, 1e-3f);
  EXPECT_FALSE(qf::tween::IsTweening("frontMove"));
}

TEST_F(MovementTest, TouchingAnOpponentEndsOnlyThisFightersLunge) {
  // Both lunges run under the same tween id "frontMove", so ending them by id alone would stop the
  // bystander as well.
  TestFighter* f = Started();
  TestFighter* bystander = Started(0.0f, qf::Vec3(10.0f, 0.0f, 0.0f));
  TestFighter* opponent = Fighter("Hero", "Player", qf::Vec3(0.0f, 0.0f, 5.0f));
  StepFrames(1, kStep);
  f->StartAttack(2.0f);
  bystander->StartAttack(2.0f);
  // This is 0.06 s into a lunge of 0.2 s, so it is still moving. The opponent at z = 5 is out of
  // its reach, which leaves the contact passed in by hand as the only one.
  engine.RunFor(0.06f, kStep);
  f->OnTriggerStay(opponent->myCollider.get());  // the body's contact, as the physics step reports it
  const float stoppedAt = f->transform().position().z;
  engine.RunFor(0.3f, kStep);
  EXPECT_NEAR(f->transform().position().z, stoppedAt, 1e-4f);
  EXPECT_LT(stoppedAt, 2.0f);
  EXPECT_NEAR(bystander->transform().position().z, 2.0f, 1e-3f) << "another fighter's lunge goes on";
  EXPECT_EQ(f->onTriggerStay.Count(), 1u);
}

TEST_F(MovementTest, OnlyTheFirstContactAfterTheStartIsExamined) {
  TestFighter* f = Started();
  TestFighter* friendly = Started(0.0f, qf::Vec3(3.0f, 0.0f, 0.0f));
  TestFighter* opponent = Fighter("Hero", "Player", qf::Vec3(0.0f, 0.0f, 5.0f));
  StepFrames(1, kStep);
  f->StartAttack(2.0f);
  // The first contact uses up the watch whoever it is. The friendly fighter has the same Enemy
  // tag, so the lunge continues, and the later contact with a real opponent finds no watcher: the
  // full 2 units are covered.
  f->OnTriggerStay(friendly->myCollider.get());  // not an opponent: the lunge goes on
  f->OnTriggerStay(opponent->myCollider.get());  // no longer watched
  engine.RunFor(0.3f, kStep);
  EXPECT_NEAR(f->transform().position().z, 2.0f, 1e-3f);
}

TEST_F(MovementTest, TheHitStopSlowsTheAnimationFor65Milliseconds) {
  TestFighter* f = Started();
  f->FreezeAnimation();
  EXPECT_FLOAT_EQ(f->animator->speed, 0.3f);
  // The checks at 0.05 s and 0.08 s lie on either side of the 65 ms limit.
  engine.RunFor(0.05f, 0.01f);
  EXPECT_FLOAT_EQ(f->animator->speed, 0.3f);
  engine.RunFor(0.03f, 0.01f);
  EXPECT_FLOAT_EQ(f->animator->speed, 1.0f);
}

TEST_F(MovementTest, TheHitStopEndsEvenWhenTheFightersRoutinesAreCancelled) {
  TestFighter* f = Started();
  f->FreezeAnimation();
  // Restoring the speed must not depend on anything that Dead stops, or the animator would stay at
  // 0.3.
  f->Dead();
  engine.RunFor(0.1f, 0.01f);
  EXPECT_FLOAT_EQ(f->animator->speed, 1.0f);
}

TEST_F(MovementTest, LeavingTheLastContactStartsTheFallAndTouchingAgainLands) {
  TestFighter* f = Started();
  qf::GameObject* ground = scene().CreateObject("Ground");
  auto* a = ground->AddComponent<qf::BoxCollider>();
  auto* b = ground->AddComponent<qf::BoxCollider>();
  qf::Collision onA;
  onA.collider = a;
  qf::Collision onB;
  onB.collider = b;
  f->animator->SetBool("Jump", true);
  // StopStraining records a touched collider and StartStranining drops one; Straining becomes true
  // only when the last is gone. Both colliders sit on one object, so contacts have to be told
  // apart by collider.
  f->StopStraining(onA);
  f->StopStraining(onB);
  EXPECT_FALSE(f->animator->GetBool("Jump"));
  f->StartStranining(onA);
  EXPECT_FALSE(f->animator->GetBool("Straining")) << "still standing on b";
  f->StartStranining(onB);
  EXPECT_TRUE(f->animator->GetBool("Straining"));
  f->StopStraining(onA);
  EXPECT_FALSE(f->animator->GetBool("Straining"));
  EXPECT_EQ(f->groundColliders.size(), 1u);
}

TEST_F(MovementTest, HurtResistanceKnocksBackOnlyEnemiesWithinOneUnit) {
  TestFighter* hero = Fighter("Hero", "Player", qf::Vec3(0.0f));
  // On the ground plane this is √(0.36 + 0.36) ≈ 0.85 from the hero, inside the limit; the other,
  // at √(1 + 0.04) ≈ 1.02, is just outside.
  TestFighter* near = Started(0.0f, qf::Vec3(0.6f, 5.0f, 0.6f));  // height does not count
  TestFighter* far = Started(0.0f, qf::Vec3(1.0f, 0.0f, 0.2f));
  GM::Instance()->enemyCharacterList = {qf::Ref<Character>(near), qf::Ref<Character>(far)};
  StepFrames(1, kStep);
  hero->HurtResistance();
  // The animator needs a frame to turn the Flick trigger into the state being checked.
  StepFrames(1, kStep);
  EXPECT_TRUE(InState(near, "Flick"));
  EXPECT_FALSE(InState(far, "Flick"));
}

TEST_F(MovementTest, TheKinematicSwitchStopsTheBody) {
  TestFighter* f = Started();
  f->rigidbody->SetVelocity(qf::Vec3(1.0f, 0.0f, 0.0f));
  f->ChangeRigidbodyIsKinematic(1);
  EXPECT_TRUE(f->rigidbody->isKinematic);
  EXPECT_NEAR(glm::length(f->rigidbody->velocity()), 0.0f, 1e-6f);
  f->ChangeRigidbodyIsKinematic(0);
  EXPECT_FALSE(f->rigidbody->isKinematic);
}

}  // namespace
}  // namespace game::test

namespace game::test {
namespace {

// Here the physics step finds the contact itself, through a real blade, where the tests above pass
// the collider in by hand.
class LungeContactTest : public CombatFixture {};

TEST_F(LungeContactTest, ALungeStopsWhenTheBladeReachesTheOpponent) {
  TestFighter* hero = Fighter("Hero", "Player", qf::Vec3(0.0f, 0.0f, -3.0f));
  TestFighter* bandit = Fighter("Bandit", "Enemy", qf::Vec3(0.0f, 0.0f, 1.5f));
  Blade(hero, "PlayerWeapons");
  StepFrames(2, kStep);
  // Four units in a fifth of a second average 0.4 per step, so the hero may overshoot the point of
  // contact; the checks below therefore accept a range.
  hero->StartAttack(4.0f);
  engine.RunFor(0.5f, kStep);
  // The blade's tip (1.7 ahead) meets the body (from z = 1) once the hero passes z = −0.7.
  const float z = hero->transform().position().z;
  EXPECT_GT(z, -1.2f);
  EXPECT_LT(z, 0.0f) << "the lunge of 4 would have ended at z = 1";
  EXPECT_FLOAT_EQ(bandit->HP, 100.0f) << "touching is not hitting: no window was open";
}

}  // namespace
}  // namespace game::test
