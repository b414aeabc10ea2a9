// Rings of flames: their layout, and how they hurt whoever stands in them.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/physics/Shapes.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/resources/Template.h"
#include "game/combat/CirculaFlameEffectAttack.h"
#include "game/core/PathData.h"
#include "tests/game_effects/EffectsFixture.h"

namespace game::test {
namespace {

// Names the three parts each ring test needs: an owner whose attack the ring carries, an opponent
// to be hurt and a comrade to be spared.
class FlameRingTest : public EffectsFixture {
 protected:
  // The torch man far outside the ring, the player in its middle and a comrade of the torch man
  // beside the player, all started.
  void SetUp() override {
    // At x = 12 the owner is beyond 10.7, the largest collider radius a ring around the hero
    // reaches.
    owner = Fighter(kFighterTemplate, "TorchMan", "Enemy", qf::Vec3(12.0f, 0.0f, 0.0f));
    hero = Target("Hero", "Player", qf::Vec3(0.0f));
    comrade = Target("Bandit", "Enemy", qf::Vec3(0.6f, 0.0f, 0.6f));
    StepFrames(2, kFrame);
    // One entry means that only the hero counts as an opponent; the comrade shares the owner's tag
    // and must not appear. The two frames before this let all three start.
    ASSERT_EQ(owner->hurtSwitch.size(), 1u) << "the torch man knows the player";
  }

  // Creates a ring the way a landing torch would leave one, with the record choosing its kind.
  // Init runs before any frame is stepped, so the ring already has its owner and power when it
  // first updates. Returns nullptr after a recorded failure.
  CirculaFlameEffectAttack* Ring(int record, Character* releaser, const qf::Vec3& where) {
    qf::GameObject* object = qf::Instantiate(PathData::EffectAttackArr[CirculaFlameEffectAttack::kExpandingIndex]);
    EXPECT_NE(object, nullptr);
    if (!object) return nullptr;
    auto* ring = object->GetComponent<CirculaFlameEffectAttack>();
    EXPECT_NE(ring, nullptr);
    if (!ring) return nullptr;
    ring->Init(Record(record), releaser);
    object->transform().SetPosition(where);
    return ring;
  }

  static int FlameCount(const CirculaFlameEffectAttack& ring) {
    int n = 0;
    // Only direct children with this name count; each comparison adds 0 or 1.
    for (qf::Transform* child : ring.transform().children()) n += child->gameObject()->name == "FireBasic";
    return n;
  }

  TrainingFighter* owner = nullptr;
  TrainingFighter* hero = nullptr;
  TrainingFighter* comrade = nullptr;
};

struct RingCase {
  int record;
  float lifetime;
};

// Runs a whole ring lifetime frame by frame and notes the time of each hit, then checks the rhythm
// of those times. The second case reuses the same hero, so HP and hits are compared with values
// taken at the start of the case, not with fixed numbers.
TEST_F(FlameRingTest, HurtsTheOneStandingInItOncePerRefreshUntilItExpires) {
  for (const RingCase c : {RingCase{3, 4.0f}, RingCase{4, 3.0f}}) {
    SCOPED_TRACE(c.record);
    const float hpBefore = hero->HP;
    const int hitsBefore = hero->hitsTaken;
    // A Ref rather than a pointer, since the ring destroys itself during the loop and the Ref then
    // turns false.
    qf::Ref<CirculaFlameEffectAttack> ring = Ring(c.record, owner, hero->transform().position());
    ASSERT_TRUE(ring);
    ASSERT_FLOAT_EQ(ring->hurtRefreshTime, 0.5f);
    ASSERT_FLOAT_EQ(ring->destroyTime, c.lifetime);
    // Copied now because the ring no longer exists when the damage is added up.
    const float power = ring->power;
    const float created = engine.time().time;

    std::vector<float> hits;
    int seen = hitsBefore;
    // One second beyond the lifetime, so that a late hit from an expired ring would be caught too.
    while (engine.time().time < created + c.lifetime + 1.0f) {
      StepFrames(1, kFrame);
      if (hero->hitsTaken != seen) {
        EXPECT_EQ(hero->hitsTaken, seen + 1) << "one hit at a time";
        seen = hero->hitsTaken;
        hits.push_back(engine.time().time - created);
      }
    }
    ASSERT_FALSE(ring) << "the ring is gone after its lifetime";
    ASSERT_GE(hits.size(), 2u);
    EXPECT_LT(hits.front(), 0.1f) << "the first hit comes as soon as the ring stands";
    for (size_t i = 1; i < hits.size(); ++i) {
      const float gap = hits[i] - hits[i - 1];
      // The refresh is 0.5 s, but hits can land only on frames of 1/60 s. The lower bound forgives
      // rounding, and the upper one allows between three and four frames of delay.
      EXPECT_GE(gap, 0.5f - 1e-3f) << "hit " << i;
      EXPECT_LE(gap, 0.5f + 0.06f) << "hit " << i;
    }
    EXPECT_LE(hits.back(), c.lifetime) << "no hit after the ring expired";
    // With gaps of at most 0.56 s, a last hit earlier than this would mean that a further one was
    // missed. For a lifetime of 4 s it must come after 3.44 s.
    EXPECT_GT(hits.back(), c.lifetime - 0.56f) << "it kept hurting until it expired";
    EXPECT_FLOAT_EQ(hero->HP, hpBefore - power * static_cast<float>(hits.size()));
    EXPECT_EQ(comrade->hitsTaken, 0) << "the owner's comrades are not hurt";
  }
  EXPECT_EQ(owner->hitsTaken, 0);
}

// The attack is set before the ring is made, and no frame is stepped, so the checks see what Init
// alone produced: 2 + 0.2 * 40 = 10.
TEST_F(FlameRingTest, PowerComesFromTheRecordAndTheOwnersAttack) {
  owner->sumAttack = 40;
  CirculaFlameEffectAttack* ring = Ring(3, owner, qf::Vec3(20.0f, 0.0f, 0.0f));
  ASSERT_NE(ring, nullptr);
  EXPECT_FLOAT_EQ(ring->power, 2.0f + 0.2f * 40.0f);
  EXPECT_EQ(ring->effectIndex, 3);
  EXPECT_EQ(ring->damageEffect, 0);
  EXPECT_EQ(ring->gameObject()->tag, "EnemyAttack");
  EXPECT_EQ(ring->character.get(), owner);
}

TEST_F(FlameRingTest, AVictimDestroyedDuringTheRefreshIsSkipped) {
  qf::Ref<CirculaFlameEffectAttack> ring = Ring(4, owner, hero->transform().position());
  // Three frames are 0.05 s: enough for the first hit, and well inside the 0.5 s refresh that
  // follows it.
  StepFrames(3, kFrame);
  ASSERT_EQ(hero->hitsTaken, 1);
  // Taken before the destruction, because it is the key for finding the victim's entry afterwards.
  // The lookup below relies on a dead Ref still matching its own entry.
  const qf::Ref<Character> gone(hero);
  scene().Destroy(hero->gameObject());
  // One second takes the ring past the refresh at which the entry would have opened, yet leaves it
  // well short of its 3 s lifetime.
  StepFrames(60, kFrame);
  ASSERT_TRUE(ring);
  ASSERT_FALSE(gone);
  const auto entry = ring->hurtSwitch.find(gone);
  ASSERT_NE(entry, ring->hurtSwitch.end());
  EXPECT_FALSE(entry->second) << "the entry of a destroyed victim is not opened again";
}

// One ring of a layout, numbered from 1 at the centre, with the angle between neighbouring flames
// in whole degrees.
struct LayoutCase {
  bool expanding;
  int ring;
  int flames;
  float radius;
  float stepDegrees;
  float colliderRadius;
};

// In these cases an expanding ring n has n + 1 flames at radius 2.5n, an instant one 2n + 1 flames
// at radius 2n, and the collider reaches 0.7 beyond the flames. Steps drop the fraction of a
// degree: seven flames use 51, not 51.43, so the last stands at 306 and leaves a gap of 54 before
// the first.
TEST(FlameLayout, RingsHaveTheirFlameCountsRadiiAndWholeDegreeSteps) {
  for (const LayoutCase c : {LayoutCase{true, 1, 2, 2.5f, 180, 3.2f}, LayoutCase{true, 2, 3, 5.0f, 120, 5.7f},
                             LayoutCase{true, 4, 5, 10.0f, 72, 10.7f}, LayoutCase{false, 1, 3, 2.0f, 120, 2.7f},
                             LayoutCase{false, 3, 7, 6.0f, 51, 6.7f}, LayoutCase{false, 4, 9, 8.0f, 40, 8.7f}}) {
    SCOPED_TRACE(testing::Message() << (c.expanding ? "expanding" : "instant") << " ring " << c.ring);
    const std::vector<qf::Vec3> layout = CirculaFlameEffectAttack::FlameLayout(c.expanding, c.ring);
    ASSERT_EQ(static_cast<int>(layout.size()), c.flames);
    for (size_t k = 0; k < layout.size(); ++k) {
      // The angle starts at +z and turns towards +x. For radius 5 and 120 degrees, flame 0 is at
      // (0, 0, 5) and flame 1 near (4.33, 0, -2.5).
      const float theta = glm::radians(c.stepDegrees * static_cast<float>(k));
      EXPECT_NEAR(layout[k].x, c.radius * std::sin(theta), 1e-4f) << k;
      EXPECT_FLOAT_EQ(layout[k].y, 0.0f);
      EXPECT_NEAR(layout[k].z, c.radius * std::cos(theta), 1e-4f) << k;
    }
    EXPECT_FLOAT_EQ(CirculaFlameEffectAttack::ColliderRadius(c.expanding, c.ring), c.colliderRadius);
  }
}

// Both rings stand 30 units out, so that even at full size neither touches a fighter.
TEST_F(FlameRingTest, AnExpandingRingGrowsEvery0_3sAndAnInstantOneStandsAtOnce) {
  CirculaFlameEffectAttack* expanding = Ring(3, owner, qf::Vec3(30.0f, 0.0f, 0.0f));
  CirculaFlameEffectAttack* instant = Ring(4, owner, qf::Vec3(-30.0f, 0.0f, 0.0f));
  ASSERT_TRUE(expanding && instant);
  StepFrames(1, kFrame);
  auto* growing = dynamic_cast<qf::SphereCollider*>(expanding->myCollider.get());
  auto* full = dynamic_cast<qf::SphereCollider*>(instant->myCollider.get());
  ASSERT_TRUE(growing && full) << "both rings damage through their sphere";
  EXPECT_EQ(expanding->builtRings(), 1);
  EXPECT_EQ(FlameCount(*expanding), 2);
  EXPECT_FLOAT_EQ(growing->radius, 3.2f);
  EXPECT_EQ(instant->builtRings(), 4);
  EXPECT_EQ(FlameCount(*instant), 3 + 5 + 7 + 9);
  EXPECT_FLOAT_EQ(full->radius, 8.7f);

  // About 0.34 s have now passed, just over one growth step, so the second ring of flames has
  // joined the first.
  engine.RunFor(0.32f, kFrame);
  EXPECT_EQ(expanding->builtRings(), 2);
  EXPECT_EQ(FlameCount(*expanding), 2 + 3);
  // At about 1.04 s the steps at 0.6 and 0.9 s are over as well, which completes the four rings
  // with 14 flames.
  engine.RunFor(0.7f, kFrame);
  EXPECT_EQ(expanding->builtRings(), 4);
  EXPECT_EQ(FlameCount(*expanding), 2 + 3 + 4 + 5);
  EXPECT_FLOAT_EQ(growing->radius, 10.7f);
  EXPECT_EQ(LinesContaining("CirculaFlameEffectAttack 销毁时间：4"), 1u);
  EXPECT_EQ(LinesContaining("CirculaFlameEffectAttack 销毁时间：3"), 1u);
}

}  // namespace
}  // namespace game::test
