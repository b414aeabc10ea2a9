// What every effect takes from its record and releaser, straight flights and arrows.

#include <gtest/gtest.h>

#include <string>

#include "engine/core/Scene.h"
#include "engine/resources/Template.h"
#include "game/combat/Arrow.h"
#include "game/combat/StraightFlightEffectAttack.h"
#include "game/core/PathData.h"
#include "tests/game_effects/EffectsFixture.h"

namespace game::test {
namespace {

// Puts real effect objects into a scene, gives them a record and a releaser through Init, and
// steps the engine to watch tags, hits, movement and lifetime. The flight tests share one helper
// that creates and places an effect; the arrow tests add an archer and a shot that calls Init and
// then Ejection. Effects are held in a qf::Ref wherever their end is expected, because the
// reference turns false once the object is destroyed. Elapsed time is therefore part of each
// check, and changing a step changes what the later lines prove.
class EffectAttackTest : public EffectsFixture {
 protected:
  template <class T>
  T* Effect(int templateIndex, const qf::Vec3& where) {
    // The index picks a template, not a record: the Init test below combines template 0 with
    // record 6.
    qf::GameObject* object = qf::Instantiate(PathData::EffectAttackArr[static_cast<size_t>(templateIndex)]);
    // EXPECT rather than ASSERT, since an ASSERT can only be used in a function returning void;
    // the null return leaves it to the caller to stop.
    EXPECT_NE(object, nullptr);
    if (!object) return nullptr;
    object->transform().SetPosition(where);
    T* effect = object->GetComponent<T>();
    EXPECT_NE(effect, nullptr);
    return effect;
  }
};

struct SideCase {
  const char* releaserTag;
  const char* opponentTag;
  const char* effectTag;
};

TEST_F(EffectAttackTest, InitTakesTheRecordTheReleasersAttackItsOpponentsAndItsSide) {
  for (const SideCase c : {SideCase{"Enemy", "Player", "EnemyAttack"}, SideCase{"Player", "Enemy", "PlayerAttack"},
                           SideCase{"Neutrality", "Enemy", "Untagged"}}) {
    SCOPED_TRACE(c.releaserTag);
    TrainingFighter* releaser = Fighter(kFighterTemplate, "Releaser", c.releaserTag, qf::Vec3(40.0f, 0.0f, 0.0f));
    TrainingFighter* a = Target("A", c.opponentTag, qf::Vec3(44.0f, 0.0f, 0.0f));
    TrainingFighter* b = Target("B", c.opponentTag, qf::Vec3(48.0f, 0.0f, 0.0f));
    StepFrames(1, kFrame);
    // A known attack makes the power predictable: a record with basicPow 10 and powCoefficient 2
    // would give 10 + 2 * 25 = 60.
    releaser->sumAttack = 25;
    // The opponents are handed over before Init, which opens one hurt switch for each; that is
    // where the expected size of 2 comes from.
    releaser->GetNearllyOppsizeCharacter({qf::Ref<Character>(a), qf::Ref<Character>(b)},
                                         Character::GetCharacterMethod::create);
    auto* effect = Effect<StraightFlightEffectAttack>(0, qf::Vec3(-40.0f, 1.0f, 0.0f));
    ASSERT_NE(effect, nullptr);
    const EffectAttackData& record = Record(6);
    effect->Init(record, releaser, qf::Vec3(0.0f, 0.0f, 1.0f));
    EXPECT_EQ(effect->character.get(), releaser);
    EXPECT_FLOAT_EQ(effect->power, record.basicPow + record.powCoefficient * 25.0f);
    // The object was made from template 0, so the 6 can only have come from the record.
    EXPECT_EQ(effect->effectIndex, 6);
    EXPECT_EQ(effect->damageEffect, record.damage);
    EXPECT_FLOAT_EQ(effect->destroyTime, record.destroyTime);
    EXPECT_FLOAT_EQ(effect->hurtRefreshTime, record.hurtRefreshTime);
    EXPECT_EQ(effect->isDisregardBlock, record.isDisregardBlock);
    ASSERT_EQ(effect->hurtSwitch.size(), 2u);
    EXPECT_TRUE(effect->IsHurtSwitchOpen(*a));
    EXPECT_TRUE(effect->IsHurtSwitchOpen(*b));
    EXPECT_EQ(effect->gameObject()->tag, c.effectTag);
    // Each round reuses the same object names, so the old objects are destroyed and a frame is
    // stepped before the next case.
    for (qf::GameObject* g : {releaser->gameObject(), a->gameObject(), b->gameObject(), effect->gameObject()})
      scene().Destroy(g);
    StepFrames(1, kFrame);
  }
}

TEST_F(EffectAttackTest, TheSwitchClosesOnAHitAndStaysClosedWithoutARefresh) {
  TrainingFighter* releaser = Fighter(kFighterTemplate, "Hero", "Player", qf::Vec3(0.0f));
  TrainingFighter* bandit = Target("Bandit", "Enemy", qf::Vec3(0.0f, 0.0f, 30.0f));
  StepFrames(1, kFrame);
  // Effect and target are 60 units apart. At 18 units/s the effect covers only 9 in the half
  // second below, so the only hits are those the test makes itself.
  auto* effect = Effect<StraightFlightEffectAttack>(0, qf::Vec3(0.0f, 1.0f, -30.0f));
  effect->Init(Record(0), releaser);
  EXPECT_TRUE(effect->ConsumeHurtSwitch(*bandit));
  EXPECT_FALSE(effect->ConsumeHurtSwitch(*bandit)) << "a closed entry is no hit";
  effect->OnHit(bandit);
  engine.RunFor(0.5f, kFrame);
  EXPECT_FALSE(effect->IsHurtSwitchOpen(*bandit));
  EXPECT_FALSE(effect->ConsumeHurtSwitch(*releaser)) << "the releaser is not its own opponent";
}

TEST_F(EffectAttackTest, SwordEnergyFliesStraightHitsEachOpponentOnceAndIsGoneAfterItsLifetime) {
  TrainingFighter* hero = Fighter(kFighterTemplate, "Hero", "Player", qf::Vec3(0.0f));
  TrainingFighter* near = Target("Near", "Enemy", qf::Vec3(0.0f, 0.0f, 4.0f));
  TrainingFighter* far = Target("Far", "Enemy", qf::Vec3(0.0f, 0.0f, 9.0f));
  StepFrames(1, 0.02f);
  qf::Ref<StraightFlightEffectAttack> energy = Effect<StraightFlightEffectAttack>(0, qf::Vec3(0.0f, 1.0f, 1.5f));
  ASSERT_TRUE(energy);
  energy->Init(Record(0), hero, qf::Vec3(0.0f, 0.0f, 1.0f));
  // One frame of 0.02 s is one physics step: 18 units/s × 0.02 s per step.
  StepFrames(10, 0.02f);
  ASSERT_TRUE(energy);
  // Ten steps of 0.36 units lead from 1.5 to 5.1, already beyond the nearer target at 4.
  EXPECT_NEAR(energy->transform().position().z, 1.5f + 10 * 0.02f * 18.0f, 1e-3f);
  EXPECT_NEAR(energy->transform().position().x, 0.0f, 1e-4f);
  // Another 7.2 units bring it to about 12.3, past the second target at 9, so both have been
  // crossed when the hits are counted.
  StepFrames(20, 0.02f);
  EXPECT_EQ(near->hitsTaken, 1);
  EXPECT_EQ(far->hitsTaken, 1);
  EXPECT_EQ(hero->hitsTaken, 0);
  EXPECT_FLOAT_EQ(near->HP, 1000.0f - energy->power);
  // 0.6 s have been flown so far; one more second makes 1.6 s, just over the lifetime.
  engine.RunFor(1.0f, 0.02f);
  EXPECT_FALSE(energy) << "gone 1.5 s after it started";
}

class ArrowTest : public EffectAttackTest {
 protected:
  void SetUp() override {
    archer = Fighter(kFighterTemplate, "Archer", "Enemy", qf::Vec3(0.0f));
    StepFrames(1, kFrame);
  }
  // Shot as the archer shoots: from his hand, 20 units ahead at chest height.
  Arrow* Shoot() {
    Arrow* arrow = Effect<Arrow>(5, qf::Vec3(0.0f, 1.0f, 0.6f));
    if (!arrow) return nullptr;
    arrow->Init(Record(5), archer);
    arrow->Ejection(qf::Vec3(0.0f, 1.0f, 20.0f), nullptr);
    return arrow;
  }
  TrainingFighter* archer = nullptr;
};

TEST_F(ArrowTest, FliesToItsPointInThreeSecondsAndIsGone) {
  qf::Ref<Arrow> arrow = Shoot();
  ASSERT_TRUE(arrow);
  EXPECT_EQ(LinesContaining("射出方向:"), 1u);
  engine.RunFor(1.5f, kFrame);
  ASSERT_TRUE(arrow);
  // Half of the three seconds covers half of the 19.4 units, so z should be near 10.3. The
  // tolerance of 0.3 is less than 0.05 s of flight.
  EXPECT_NEAR(arrow->transform().position().z, 0.6f + (20.0f - 0.6f) * 0.5f, 0.3f);
  // The two runs bracket the end: still there at 2.9 s, gone at 3.1 s.
  engine.RunFor(1.4f, kFrame);
  ASSERT_TRUE(arrow);
  engine.RunFor(0.2f, kFrame);
  EXPECT_FALSE(arrow);
}

TEST_F(ArrowTest, StickInItsVictimAndIsGoneOneSecondLater) {
  TrainingFighter* hero = Target("Hero", "Player", qf::Vec3(0.0f, 0.0f, 6.0f));
  StepFrames(1, kFrame);
  // Must precede the shot, because Init takes its hurt switches from the opponents the releaser
  // has at that moment.
  archer->GetNearllyOppsizeCharacter();
  qf::Ref<Arrow> arrow = Shoot();
  ASSERT_TRUE(arrow);
  const float power = arrow->power;
  // The cap keeps a miss from looping forever; the ASSERT after the loop then reports it.
  int frames = 0;
  while (hero->hitsTaken == 0 && frames++ < 120) StepFrames(1, kFrame);
  ASSERT_EQ(hero->hitsTaken, 1);
  EXPECT_FLOAT_EQ(hero->HP, 1000.0f - power);
  ASSERT_TRUE(arrow);
  EXPECT_EQ(arrow->transform().parent(), &hero->transform()) << "it sticks in the victim";
  // Taken relative to the victim, so it stays comparable even if the victim moves.
  const qf::Vec3 stuckAt = arrow->transform().localPosition();
  engine.RunFor(0.9f, kFrame);
  ASSERT_TRUE(arrow);
  EXPECT_NEAR(glm::distance(arrow->transform().localPosition(), stuckAt), 0.0f, 1e-3f) << "no more flight";
  EXPECT_EQ(hero->hitsTaken, 1);
  engine.RunFor(0.2f, kFrame);
  EXPECT_FALSE(arrow);
}

TEST_F(ArrowTest, SentBackByTheOtherSideItHitsItsShooterAndNotTheOneWhoSentIt) {
  TrainingFighter* hero = Target("Hero", "Player", qf::Vec3(0.0f, 0.0f, 6.0f));
  StepFrames(1, kFrame);
  archer->GetNearllyOppsizeCharacter();
  qf::Ref<Arrow> arrow = Shoot();
  ASSERT_TRUE(arrow);
  // At about 6.5 units/s the arrow has flown some 2 units and is near z = 2.5, well short of the
  // hero at 6.
  engine.RunFor(0.3f, kFrame);
  ASSERT_EQ(hero->hitsTaken, 0);
  // The parry: the arrow now belongs to the hero and flies back past the archer.
  arrow->Init(Record(5), hero);
  arrow->Ejection(qf::Vec3(0.0f, 1.0f, -20.0f), nullptr);
  EXPECT_EQ(arrow->gameObject()->tag, "PlayerAttack");
  int frames = 0;
  while (archer->hitsTaken == 0 && frames++ < 120) StepFrames(1, kFrame);
  EXPECT_EQ(archer->hitsTaken, 1);
  EXPECT_EQ(hero->hitsTaken, 0);
  ASSERT_TRUE(arrow);
  EXPECT_EQ(arrow->transform().parent(), &archer->transform());
}

TEST_F(ArrowTest, SentOffAgainItsFirstFlightEnds) {
  qf::Ref<Arrow> arrow = Shoot();
  ASSERT_TRUE(arrow);
  engine.RunFor(1.0f, kFrame);
  const qf::Vec3 turnedAt = arrow->transform().position();
  arrow->Ejection(turnedAt + qf::Vec3(20.0f, 0.0f, 0.0f), nullptr);
  // The first flight would have ended 3 s after the shot. This runs to 3.9 s, while the second
  // flight, started at 1 s, lasts until 4 s.
  engine.RunFor(2.9f, kFrame);
  ASSERT_TRUE(arrow) << "the first flight's end does not take the arrow away";
  EXPECT_NEAR(arrow->transform().position().z, turnedAt.z, 1e-3f) << "only the second flight moves it";
  // After 2.9 of 3 s the arrow has covered about 19.3 of the 20 units sideways.
  EXPECT_GT(arrow->transform().position().x, turnedAt.x + 18.0f);
  engine.RunFor(0.2f, kFrame);
  EXPECT_FALSE(arrow);
}

}  // namespace
}  // namespace game::test
