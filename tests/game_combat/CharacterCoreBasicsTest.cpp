// Initialisation, tags and the small base operations of a fighter.

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/resources/Template.h"
#include "tests/game_combat/CombatFixture.h"

namespace game::test {
namespace {

// Fighters get one frame after they are built so that their start-up values are in place before a
// test reads or overwrites them. Effects that go through physics or the animator are checked
// another frame later, while plain fields and animator parameters can be read at once.
class BasicsTest : public CombatFixture {};

struct TagCase {
  const char* tag;
  const char* initOpponent;  // GetInitInfo keys on "Enemy"
  const char* initWeapon;
  const char* infoOpponent;  // GetInformation keys on "Player"
  const char* infoWeapon;
};

// The neutral fighter tells the two rules apart. GetInitInfo treats whatever is not "Enemy" like a
// player, so its opponents are enemies; GetInformation treats whatever is not "Player" like an
// enemy, so the same fighter then opposes players.
TEST_F(BasicsTest, TheOwnTagDecidesOpponentsAndHarmfulWeapons) {
  for (const TagCase& c : {TagCase{"Enemy", "Player", "PlayerWeapons", "Player", "PlayerWeapons"},
                           TagCase{"Player", "Enemy", "EnemyWeapons", "Enemy", "EnemyWeapons"},
                           TagCase{"Neutrality", "Enemy", "EnemyWeapons", "Player", "PlayerWeapons"}}) {
    TestFighter* f = Fighter(std::string("F") + c.tag, c.tag, qf::Vec3(0.0f));
    StepFrames(1, kStep);
    EXPECT_EQ(f->myTag, c.tag);
    EXPECT_EQ(f->opposizeTag, c.initOpponent) << c.tag;
    EXPECT_EQ(f->oWeaponTag, c.initWeapon) << c.tag;
    f->GetInformation();
    EXPECT_EQ(f->opposizeTag, c.infoOpponent) << c.tag;
    EXPECT_EQ(f->oWeaponTag, c.infoWeapon) << c.tag;
  }
}

TEST_F(BasicsTest, MoveAdvancesByTheEffectiveSpeedPerPhysicsStep) {
  TestFighter* f = Fighter("Runner", "Enemy", qf::Vec3(0.0f));
  StepFrames(1, kStep);
  // The effective speed is set after the first frame because start-up gives it the value of
  // moveSpeed. One step of 0.02 s at speed 5 then moves the fighter 0.1.
  f->sumMoveSpeed = 5.0f;
  f->Move(qf::Vec3(1.0f, 0.0f, 0.0f));
  StepFrames(1, kStep);
  EXPECT_NEAR(f->transform().position().x, 0.1f, 1e-4f);
}

TEST_F(BasicsTest, AttackSetsTheAttackTriggerAndType) {
  TestFighter* f = Fighter("Hero", "Player", qf::Vec3(0.0f));
  StepFrames(1, kStep);
  f->Attack(4);
  EXPECT_EQ(f->animator->GetInteger("AttackType"), 4);
  StepFrames(1, kStep);
  EXPECT_TRUE(InState(f, "Attack"));
}

TEST_F(BasicsTest, TheFanTestLogsOnlyOpponentsInsideTheFan) {
  SetUpDuel();  // the victim stands 1.5 ahead of the attacker
  attacker->DamageDetermine(30.0f);
  EXPECT_EQ(logs.Count("打中"), 1u);
  victim->transform().SetPosition(qf::Vec3(0.0f, 0.0f, -1.5f));  // behind
  attacker->DamageDetermine(30.0f);
  // The count is still 1 from the first call, so the second call, with the victim behind, logged
  // nothing.
  EXPECT_EQ(logs.Count("打中"), 1u);
  EXPECT_FLOAT_EQ(victim->HP, 100.0f) << "a diagnostic only";
}

TEST_F(BasicsTest, TheFightersNumbersAreInspectableFields) {
  TestFighter* f = Fighter("Hero", "Player", qf::Vec3(0.0f), 80.0f);
  StepFrames(1, kStep);
  f->ChangeBalance(12.0f);
  f->characterState = CharacterState::block;
  const nlohmann::json fields = qf::InspectFields(*f);
  EXPECT_FLOAT_EQ(fields.at("HP").get<float>(), 80.0f);
  EXPECT_FLOAT_EQ(fields.at("balance").get<float>(), 12.0f);
  // The enum is reported as its number, and block is 6. Reordering CharacterState would change
  // what inspection shows.
  EXPECT_EQ(fields.at("characterState").get<int>(), 6);
}

}  // namespace
}  // namespace game::test
