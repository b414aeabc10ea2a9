// Thrown torches and kerosene pots: they come down once, and leave their ring of flames where they
// came down, owned by the thrower.

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Scene.h"
#include "engine/physics/Rigidbody.h"
#include "engine/resources/Template.h"
#include "game/combat/CirculaFlameEffectAttack.h"
#include "game/combat/TorchEffectAttack.h"
#include "game/core/PathData.h"
#include "tests/game_effects/EffectsFixture.h"

namespace game::test {
namespace {

// Lets a torch or pot fly under physics and then looks for the ring it left. The thrower stands at
// the origin and the hero 3 units in front of him, with a comrade close enough to the hero to be
// inside the same ring.
class TorchTest : public EffectsFixture {
 protected:
  void SetUp() override {
    thrower = Fighter(kFighterTemplate, "TorchMan", "Enemy", qf::Vec3(0.0f));
    hero = Target("Hero", "Player", qf::Vec3(0.0f, 0.0f, 3.0f));
    comrade = Target("Bandit", "Enemy", qf::Vec3(0.9f, 0.0f, 3.0f));
    StepFrames(2, kFrame);
  }

  // Thrown as the torch man throws: the torch template has its body and behaviour; the pot gets
  // them when it leaves his hand.
  TorchEffectAttack* Throw(int record, const qf::Vec3& from, const qf::Vec3& velocity) {
    // The record number also selects the template: 1 is the torch, 2 the pot.
    qf::GameObject* object = qf::Instantiate(PathData::EffectAttackArr[static_cast<size_t>(record)]);
    EXPECT_NE(object, nullptr);
    if (!object) return nullptr;
    object->transform().SetPosition(from);
    auto* body = object->GetComponent<qf::Rigidbody>();
    if (!body) body = object->AddComponent<qf::Rigidbody>();
    auto* torch = object->GetComponent<TorchEffectAttack>();
    if (!torch) torch = object->AddComponent<TorchEffectAttack>();
    // Init has to follow the lookup above, since a pot has no behaviour until one is added, and it
    // comes before the first frame so that the torch knows its thrower when it touches something.
    torch->Init(Record(record), thrower);
    body->SetVelocity(velocity);
    return torch;
  }

  std::vector<CirculaFlameEffectAttack*> Rings() { return scene().FindObjectsOfType<CirculaFlameEffectAttack>(); }

  // Steps until the torch is gone, keeping where it was last seen.
  qf::Vec3 FlyOut(TorchEffectAttack* torch) {
    // The torch is destroyed on landing, so the loop asks the Ref and never touches the raw
    // pointer again.
    qf::Ref<TorchEffectAttack> alive(torch);
    qf::Vec3 last = torch->transform().position();
    // The limit of 300 frames, 5 s, keeps a torch that never lands from hanging the test.
    for (int i = 0; i < 300 && alive; ++i) {
      // Read before the step, because after it the torch may be gone. The result can thus lag by
      // one frame of flight, about 0.13 units at a speed of 8, which the 0.2 tolerance in the test
      // below covers.
      last = alive->transform().position();
      StepFrames(1, kFrame);
    }
    EXPECT_FALSE(alive) << "the torch came down";
    return last;
  }

  TrainingFighter* thrower = nullptr;
  TrainingFighter* hero = nullptr;
  TrainingFighter* comrade = nullptr;
};

// One throw and the record of the ring it must leave: torches lead to record 3, pots to record 4.
struct ThrowCase {
  const char* what;
  int record;
  bool atTheHero;
  int ringRecord;
};

// The three throws share one scene and one hero, so each case clears old rings and compares with
// the hero's state just before its own throw.
TEST_F(TorchTest, LeavesItsRingWhereItCameDownOwnedByTheThrower) {
  for (const ThrowCase c : {ThrowCase{"torch at the hero", 1, true, 3}, ThrowCase{"pot at the hero", 2, true, 4},
                            ThrowCase{"torch on the ground", 1, false, 3}}) {
    SCOPED_TRACE(c.what);
    // A leftover ring would spoil both the count of rings and the hero's hits. DestroyImmediate
    // removes it now instead of leaving it in the scene for the next search.
    for (CirculaFlameEffectAttack* old : Rings()) scene().DestroyImmediate(old->gameObject());
    const int heroHits = hero->hitsTaken;
    const float heroHP = hero->HP;
    // At the hero: straight at his chest; on the ground: off to the side, to fall short.
    const qf::Vec3 velocity = c.atTheHero ? qf::Vec3(0.0f, 0.0f, 8.0f) : qf::Vec3(-3.0f, 0.0f, 0.0f);
    TorchEffectAttack* torch = Throw(c.record, qf::Vec3(0.0f, 1.2f, 1.0f), velocity);
    ASSERT_NE(torch, nullptr);
    // Read while the torch still exists; FlyOut returns only once it is gone.
    const float torchPower = torch->power;
    const qf::Vec3 cameDown = FlyOut(torch);

    const std::vector<CirculaFlameEffectAttack*> rings = Rings();
    ASSERT_EQ(rings.size(), 1u) << "one ring for one torch";
    const CirculaFlameEffectAttack& ring = *rings.front();
    EXPECT_EQ(ring.effectIndex, c.ringRecord);
    EXPECT_EQ(ring.character.get(), thrower);
    EXPECT_EQ(ring.gameObject()->tag, "EnemyAttack");
    const qf::Vec3 at = ring.transform().position();
    // The ring is laid on the ground at y = 0 even when the torch struck the hero's body higher
    // up; only x and z follow the torch.
    EXPECT_FLOAT_EQ(at.y, 0.0f);
    EXPECT_NEAR(at.x, cameDown.x, 0.2f);
    EXPECT_NEAR(at.z, cameDown.z, 0.2f);
    if (c.atTheHero) {
      // Exactly one hit: FlyOut stops in the frame the torch vanishes, before the new ring has
      // hurt anybody.
      EXPECT_EQ(hero->hitsTaken, heroHits + 1) << "the torch itself hit the hero";
      EXPECT_FLOAT_EQ(hero->HP, heroHP - torchPower);
      EXPECT_LT(glm::distance(qf::Vec2(at.x, at.z), qf::Vec2(0.0f, 3.0f)), 0.7f) << "the ring is where it hit";
    } else {
      EXPECT_EQ(hero->hitsTaken, heroHits);
      // At 3 units per second sideways, passing -0.5 takes about 0.17 s of flight, so a torch that
      // burst in the hand would fail here.
      EXPECT_LT(at.x, -0.5f) << "it flew off to the side before it came down";
    }
  }
}

// The comrade is 0.9 from the hero and so within the ring's first radius of 3.2. Hits on the hero
// alone therefore show that sides decide, not distance.
TEST_F(TorchTest, ItsRingHurtsTheThrowersOpponentsAndNotHisComrades) {
  TorchEffectAttack* torch = Throw(1, qf::Vec3(0.0f, 1.2f, 1.0f), qf::Vec3(0.0f, 0.0f, 8.0f));
  ASSERT_NE(torch, nullptr);
  FlyOut(torch);
  const int afterTorch = hero->hitsTaken;
  ASSERT_EQ(afterTorch, 1);
  // With a refresh of 0.5 s, 1.2 s has room for hits near 0, 0.5 and 1.0 s; two are enough to show
  // that the ring repeats.
  engine.RunFor(1.2f, kFrame);
  EXPECT_GE(hero->hitsTaken, afterTorch + 2) << "the ring burns the hero";
  EXPECT_EQ(comrade->hitsTaken, 0) << "the comrade stands in the ring unhurt";
  EXPECT_EQ(thrower->hitsTaken, 0);
}

// Set up by hand because Throw always passes the thrower. With a null owner no opponents are
// listed and the power is the record's basic value with no share of an attack, although the torch
// flies the same path that hits the hero in the other tests.
TEST_F(TorchTest, ThrownByNobodyItHitsNobody) {
  const float heroHP = hero->HP;
  qf::GameObject* object = qf::Instantiate(PathData::EffectAttackArr[1]);
  ASSERT_NE(object, nullptr);
  object->transform().SetPosition(qf::Vec3(0.0f, 1.2f, 1.0f));
  auto* torch = object->GetComponent<TorchEffectAttack>();
  ASSERT_NE(torch, nullptr);
  torch->Init(Record(1), nullptr);
  object->GetComponent<qf::Rigidbody>()->SetVelocity(qf::Vec3(0.0f, 0.0f, 8.0f));
  EXPECT_TRUE(torch->hurtSwitch.empty());
  EXPECT_FLOAT_EQ(torch->power, Record(1).basicPow);
  engine.RunFor(2.0f, kFrame);
  EXPECT_FLOAT_EQ(hero->HP, heroHP);
}

}  // namespace
}  // namespace game::test
