// The training fighter's clips: their windows hit once per swing, the thrust is under super
// armour, and a dummy falls, shows its damage numbers and stands up again.

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "engine/anim/Animator.h"
#include "engine/core/Scene.h"
#include "engine/physics/Shapes.h"
#include "game/combat/TrainingFighter.h"
#include "game/overlay/HurtValueText.h"
#include "tests/game_effects/EffectsFixture.h"

namespace game::test {
namespace {

// Two fighters 1.3 units apart and face to face. The dummy has only 100 HP instead of the usual
// 1000, so that a few swings bring it down.
class TrainingFighterTest : public EffectsFixture {
 protected:
  // The fighter within reach of the dummy, facing it; it swings only when told to.
  void SetUp() override {
    fighter = Fighter(kFighterTemplate, "Trainee", "Player", qf::Vec3(0.0f, 0.0f, 0.0f));
    dummy = Target("Dummy", "Enemy", qf::Vec3(0.0f, 0.0f, 1.3f), 100.0f);
    dummy->transform().SetEulerAngles(qf::Vec3(0.0f, 180.0f, 0.0f));
    StepFrames(2, kFrame);
  }
  // Asks about layer 0 only.
  bool InState(Character* c, const char* state) const {
    return c->animator->GetCurrentAnimatorStateInfo(0).IsName(state);
  }
  TrainingFighter* fighter = nullptr;
  TrainingFighter* dummy = nullptr;
};

// Drives both attacks by hand and checks the totals: the slash takes 1.0 * 20, leaving 80, and the
// thrust takes 1.5 * 20, leaving 50.
TEST_F(TrainingFighterTest, EachSwingHitsOnceForItsMultiplierAndTheThrustIsUnderSuperArmour) {
  ASSERT_EQ(fighter->characterState, CharacterState::idle);
  fighter->Attack(1);
  engine.RunFor(1.4f, kFrame);
  EXPECT_EQ(dummy->hitsTaken, 1) << "the slash's window hits once though the blade stays in the dummy";
  EXPECT_FLOAT_EQ(dummy->HP, 100.0f - 1.0f * 20.0f);

  fighter->Attack(2);
  bool armouredAtTheHit = false;
  bool sawThrust = false;
  // The 1.5 s are stepped singly because the armour is temporary: it must be read in the very
  // frame the hit is counted, and it is gone by the end.
  for (int i = 0; i < 90; ++i) {
    const int before = dummy->hitsTaken;
    StepFrames(1, kFrame);
    sawThrust = sawThrust || fighter->characterState == CharacterState::batiAttack;
    if (dummy->hitsTaken != before) armouredAtTheHit = fighter->isBati;
  }
  EXPECT_TRUE(sawThrust);
  EXPECT_EQ(dummy->hitsTaken, 2);
  EXPECT_FLOAT_EQ(dummy->HP, 100.0f - 20.0f - 1.5f * 20.0f);
  EXPECT_TRUE(armouredAtTheHit);
  EXPECT_FALSE(fighter->isBati) << "the armour ends with the thrust";
  EXPECT_EQ(fighter->hitsTaken, 0);
}

// Lets the fighter swing on its own until the dummy has fallen and risen. No hit takes more than
// 30, so 100 HP need at least four hits, which is the bound checked below.
TEST_F(TrainingFighterTest, ADummyFallsAtZeroShowsItsNumbersAndStandsUpAgain) {
  dummy->CreateLifebar();
  ASSERT_TRUE(dummy->hurtTextBox);
  fighter->attackInterval = 1.6f;
  size_t mostNumbers = 0;
  std::set<int> damages;
  float lastHP = dummy->HP;
  bool fell = false;
  bool stoodUp = false;
  // The limit is engine time, so a dummy that never rises ends the loop and fails the checks after
  // it.
  while (!stoodUp && engine.time().time < 14.0f) {
    StepFrames(1, kFrame);
    // The highest count is kept, as the numbers may be gone again by the time the loop ends.
    mostNumbers = std::max(mostNumbers, dummy->hurtTextBox->transform().children().size());
    // Only a drop counts as damage; the jump back to full HP on standing up is left out.
    if (dummy->HP < lastHP) damages.insert(static_cast<int>(lastHP - dummy->HP));
    fell = fell || dummy->isDie;
    // Needs an earlier fall, because a dummy that was never down also has isDie false.
    stoodUp = stoodUp || (fell && !dummy->isDie);
    lastHP = dummy->HP;
  }
  EXPECT_TRUE(fell);
  EXPECT_TRUE(stoodUp);
  EXPECT_EQ(LinesContaining("Dummy倒下"), 1u);
  EXPECT_EQ(LinesContaining("Dummy重新站起"), 1u);
  // The loop stops in the frame the dummy rises, so no new hit has lowered the restored HP yet.
  EXPECT_FLOAT_EQ(dummy->HP, dummy->mixHP);
  EXPECT_GE(LinesContaining("Dummy被Trainee击中"), 4u);
  EXPECT_GE(mostNumbers, 1u) << "damage numbers float over the dummy";
  EXPECT_EQ(damages, (std::set<int>{20, 30})) << "only the slash and the thrust hurt it";
  // Would fail if a collider changed for the fall were not restored.
  EXPECT_FLOAT_EQ(dummy->myCollider->height, dummy->characterHeight) << "standing at full height again";
}

// The floor ends 30 units from the origin, so at (40, -1, 40) there is nothing beneath the
// fighter. The place it must return to is the origin, where SetUp put it.
TEST_F(TrainingFighterTest, AFighterThatFallsOffTheFloorIsPutBackWhereItStarted) {
  // Nothing holds the fighter up here: pushed off, it falls until it is caught.
  fighter->transform().SetPosition(qf::Vec3(40.0f, -1.0f, 40.0f));
  // Stops as soon as the message appears, or after 10 s, so the position is read right after the
  // reset.
  for (int i = 0; i < 600 && !logs.Contains("Trainee掉出场地，回到原处"); ++i) StepFrames(1, kFrame);
  EXPECT_TRUE(logs.Contains(qf::LogLevel::Warning, "Trainee掉出场地，回到原处"));
  const qf::Vec3 back = fighter->transform().position();
  EXPECT_NEAR(back.x, 0.0f, 0.1f);
  EXPECT_NEAR(back.z, 0.0f, 0.1f);
  EXPECT_GT(back.y, -TrainingFighter::kFallResetDrop);
}

}  // namespace
}  // namespace game::test
